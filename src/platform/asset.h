// Authored assets (sprites, sounds, skeletons, tables, templates, data) as loaded from content.
// Components hold them by shared pointer, so cloning a template shares them; Resources releases
// an asset once nothing but its own cache holds it.
#pragma once

#include <memory>
#include <string>

namespace platform {

class Asset {
public:
    virtual ~Asset() = default;
    // The resource path it was loaded by ("Sound/EngConversation/hello"), without extension.
    const std::string& resourcePath() const { return resourcePath_; }
    void setResourcePath(std::string path) { resourcePath_ = std::move(path); }

private:
    std::string resourcePath_;
};

template <class T>
using AssetRef = std::shared_ptr<const T>;

}  // namespace platform
