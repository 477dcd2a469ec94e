// The desktop's photo album: a photo is the scene drawn offscreen at the screen's full size by
// SDL's software renderer, saved as PNG in the user's pictures folder, in "Dress-Up Stories".
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/photo_album.h"
#include "platform/render/renderer.h"

namespace platform {
class Engine;
class Resources;
}  // namespace platform

namespace backend_sdl {

class OffscreenTarget;
class SdlRenderDevice;

// XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs), with
// $HOME expanded, else ~/Pictures; then "Dress-Up Stories" in it.
std::filesystem::path photoFolder();
// A name for a photo taken at `unixSeconds` in the local zone that sorts by date and is not taken
// in `folder`: "2026-12-31 18-40-05.png", else with " 2", " 3", ... before the extension.
std::filesystem::path freePhotoName(const std::filesystem::path& folder, long long unixSeconds);

class DesktopPhotoAlbum final : public platform::PhotoAlbum {
public:
    // Draws `engine`'s scenes with `font` for labels that name none; saves into `folder`.
    DesktopPhotoAlbum(platform::Engine& engine, platform::Resources* resources, std::filesystem::path font,
                      std::filesystem::path folder = photoFolder());
    ~DesktopPhotoAlbum();

    platform::PhotoSaved takePhoto() override;
    const std::filesystem::path& folder() const { return folder_; }

private:
    platform::Engine& engine_;
    platform::Resources* resources_;
    std::filesystem::path font_, folder_;
    // Made on the first photo and kept, so later ones decode no picture again.
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<SdlRenderDevice> device_;
    std::unique_ptr<platform::Renderer> renderer_;
    platform::Vec2 size_{};
};

}  // namespace backend_sdl
