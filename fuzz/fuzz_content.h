// What the fuzz targets share: one engine for the process, with the game's component types, and a
// scratch content folder in front of the shipped content, so that an input can place the shipped
// templates and sprites. Each input is written there under one resource path and loaded through a
// fresh Resources, as the game loads it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "app/game_components.h"
#include "platform/scene/engine.h"
#include "platform/util/log.h"
#include "platform/assets/resources.h"

namespace fuzzing {

inline const std::filesystem::path& scratchFolder() {
    // Never destroyed, so the exit handler that removes it can still read it.
    static const std::filesystem::path* folder = [] {
        const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string pattern = (base / "dressup-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* made = new std::filesystem::path(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratchFolder(), ec);
        });
        return made;
    }();
    return *folder;
}

inline platform::Engine& engine() {
    // Quiet: the targets meet a bad input on almost every run. One past the highest level.
    static bool once = (platform::setConsoleLogLevel(platform::LogLevel(int(platform::LogLevel::Error) + 1)),
                        app::registerGameComponents(), true);
    (void)once;
    static platform::Engine e;
    return e;
}

// Writes `data` as the file of resource path "Fuzz/Input" with `extension` and loads it as a T.
template <class T>
void loadAs(const std::uint8_t* data, std::size_t size, std::string_view extension) {
    platform::Engine& e = engine();
    const std::filesystem::path root = scratchFolder() / "content";
    std::filesystem::create_directories(root / "Fuzz");
    {
        std::ofstream out(root / ("Fuzz/Input" + std::string(extension)), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    platform::Resources resources(e, std::vector<std::filesystem::path>{root, DRESSUP_CONTENT_DIR, DRESSUP_COOKED_DIR});
    platform::ContentErrors errors;
    resources.load<T>("Fuzz/Input", &errors);
    for (const platform::ContentError& error : errors) (void)error.describe();
}

}  // namespace fuzzing
