// An engine with resources over a scratch content folder that the test writes files into.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/resources.h"
#include "support/engine_fixture.h"

namespace testing_support {

// A mono 8 kHz 8-bit WAV file `seconds` long.
inline std::string wavBytes(double seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * 8000);
    auto le = [](std::uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xff);
        return s;
    };
    std::string b = "RIFF" + le(36 + samples, 4) + "WAVE";
    b += "fmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(8000, 4) + le(1, 2) + le(8, 2);
    b += "data" + le(samples, 4) + std::string(samples, '\x80');
    return b;
}

class ContentTest : public EngineTest {
protected:
    ContentTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-content-XXXXXX").string();
        root = mkdtemp(pattern.data());
        resources = std::make_unique<platform::Resources>(engine, root);
    }
    ~ContentTest() override {
        resources.reset();
        std::filesystem::remove_all(root);
    }

    void write(const std::string& relative, const std::string& text) {
        auto file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A PNG whose header says w x h (enough for the loader, which reads no pixels).
    void writePng(const std::string& relative, unsigned w, unsigned h) {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
        for (unsigned v : {w, h})
            for (int shift : {24, 16, 8, 0}) bytes += char((v >> shift) & 0xff);
        bytes += std::string("\x08\x06\0\0\0", 5);
        write(relative, bytes);
    }

    // A mono 8 kHz 8-bit WAV file `seconds` long at <relative>.wav.
    void writeWav(const std::string& relative, double seconds) { write(relative + ".wav", wavBytes(seconds)); }

    std::filesystem::path root;
    std::unique_ptr<platform::Resources> resources;
};

}  // namespace testing_support
