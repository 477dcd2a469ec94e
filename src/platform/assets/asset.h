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
    // The last part of the resource path, what authors call the asset ("Sound/EngDiary/d01" ->
    // "d01"); game code looks sprites, clips and templates up by it.
    std::string name() const {
        const auto slash = resourcePath_.rfind('/');
        return slash == std::string::npos ? resourcePath_ : resourcePath_.substr(slash + 1);
    }

private:
    std::string resourcePath_;
};

template <class T>
using AssetRef = std::shared_ptr<const T>;

}  // namespace platform
