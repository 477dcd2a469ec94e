/*
 * Draws the engine's scene offscreen, encodes it as PNG in memory and then writes it to the
 * album's folder, so a failed drawing or encoding leaves no file behind. The target, device and
 * renderer are kept between photos and rebuilt together when the screen size changes. Failures
 * travel back as text in the result, with saved set after the file is written.
 */
#include "backend_sdl/photo_album.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <system_error>

#include "backend_sdl/png_file.h"
#include "backend_sdl/sdl_render_device.h"
#include "platform/scene/engine.h"
#include "platform/util/atomic_file.h"

namespace backend_sdl {

namespace {

const platform::Color kPaper{0.99f, 0.95f, 0.96f, 1};

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The value of XDG_PICTURES_DIR in a user-dirs.dirs file: `XDG_PICTURES_DIR="$HOME/Pictures"`.
std::string picturesEntry(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        // Matches at the start of the line only, so a commented-out entry is passed over; the
        // first match wins.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        return value;
    }
    return {};
}

}  // namespace

std::filesystem::path photoFolder() {
    const std::string home = env("HOME");
    std::filesystem::path config = env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset, so the result doesn't depend on the working
    // directory.
    if (config.empty() || config.is_relative()) config = std::filesystem::path(home) / ".config";
    std::string pictures = picturesEntry(config / "user-dirs.dirs");
    // The 5 is the length of "$HOME": with home /home/me, "$HOME/Pictures" becomes
    // /home/me/Pictures.
    if (pictures.rfind("$HOME", 0) == 0) pictures = home + pictures.substr(5);
    // A relative or empty entry is no folder the desktop would show; the usual one then.
    std::filesystem::path folder = pictures;
    if (folder.empty() || folder.is_relative()) folder = std::filesystem::path(home) / "Pictures";
    return folder / "Dress-Up Stories";
}

std::filesystem::path freePhotoName(const std::filesystem::path& folder, long long unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M-%S", &local);
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::string name = std::string(stamp) + (n == 1 ? "" : " " + std::to_string(n)) + ".png";
        // With an error code, exists doesn't throw and returns false when the check itself fails,
        // so the loop ends and the later write reports the trouble.
        if (!std::filesystem::exists(folder / name, ec)) return folder / name;
    }
}

DesktopPhotoAlbum::DesktopPhotoAlbum(platform::Engine& engine, platform::Resources* resources,
                                     std::filesystem::path font, std::filesystem::path folder)
    : engine_(engine), resources_(resources), font_(std::move(font)), folder_(std::move(folder)) {}

// Defined here because the header only forward-declares the types its unique_ptrs delete.
DesktopPhotoAlbum::~DesktopPhotoAlbum() = default;

platform::PhotoSaved DesktopPhotoAlbum::takePhoto() {
    platform::PhotoSaved result;
    const platform::Vec2 size = engine_.screenSize();
    if (!target_ || size.x != size_.x || size.y != size_.y) {
        // Torn down from the user to the used: the renderer refers to the device, and the device
        // draws with the target's SDL renderer. The members are declared in the opposite order, so
        // destruction follows the same rule.
        renderer_.reset();
        device_.reset();
        target_ = std::make_unique<OffscreenTarget>(size);
        if (!target_->renderer()) {
            // Dropping the failed target makes the next photo try again from the start.
            target_.reset();
            result.error = "no picture could be drawn";
            return result;
        }
        device_ = std::make_unique<SdlRenderDevice>(target_->renderer(), font_);
        renderer_ = std::make_unique<platform::Renderer>(engine_, *device_, resources_);
        size_ = size;
    }
    renderer_->render(kPaper);
    std::string bytes;
    if (!encodePng(target_->surface(), bytes, result.error)) return result;

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        result.error = "cannot make " + folder_.string() + ": " + ec.message();
        return result;
    }
    using namespace std::chrono;
    const auto now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    const std::filesystem::path file = freePhotoName(folder_, now);
    if (!platform::writeFileAtomically(file, bytes, result.error)) return result;
    result.saved = true;
    result.where = file.string();
    return result;
}

}  // namespace backend_sdl
