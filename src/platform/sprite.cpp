/*
 * Learns a PNG's width and height from its first 24 bytes, without decoding pixels; a file that
 * fails the check adds an entry to errors and gives null.
 */
#include "platform/sprite.h"

#include <array>
#include <cstdint>
#include <fstream>

namespace platform {

std::shared_ptr<Sprite> Sprite::load(const std::filesystem::path& file, std::string resourcePath,
                                     ContentErrors& errors) {
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A missing file or one under 24 bytes fails the read, so the stream test covers both.
    if (!in || !std::equal(std::begin(kSignature), std::end(kSignature), head.begin()) ||
        std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR") {
        errors.push_back({file.string(), "", "", "not a PNG image"});
        return nullptr;
    }
    auto be32 = [&](std::size_t at) {
        // PNG stores numbers high byte first: 0, 0, 1, 0 reads as 256. The casts keep a high byte
        // from being shifted into the sign bit of an int.
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    auto sprite = std::make_shared<Sprite>();
    sprite->file = file;
    sprite->size = {float(be32(16)), float(be32(20))};
    sprite->setResourcePath(std::move(resourcePath));
    return sprite;
}

}  // namespace platform
