// The browser's photo album: a photo is the scene drawn into the page's canvas and read back at
// once as PNG, then offered to the Web Share API where the browser has it for files, else
// downloaded under a name that sorts by date.
#pragma once

#include <string>

#include "platform/device/photo_album.h"
#include "platform/render/renderer.h"

namespace backend_web {

class WebPhotoAlbum final : public platform::PhotoAlbum {
public:
    // Draws with `renderer` into the canvas that `selector` names ("#canvas").
    WebPhotoAlbum(platform::Renderer& renderer, std::string selector)
        : renderer_(renderer), selector_(std::move(selector)) {}

    platform::PhotoSaved takePhoto() override;

private:
    platform::Renderer& renderer_;
    std::string selector_;
};

}  // namespace backend_web
