/*
 * Finds a picture's size from the start of its file, without decoding pixels. Sprite::load is the
 * way in: it hands a file with the .svg extension to the SVG reader and treats everything else as
 * a PNG. Both paths end alike, with a new Sprite that holds the file, size and resource path, or
 * with one added error and a null pointer.
 */
#include "platform/assets/sprite.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/compat/number_chars.h"
#include "platform/util/atomic_file.h"

namespace platform {

namespace {

// The number in attribute `name` of the tag `tag` ("700" or "700px"), or -1.
float svgLength(std::string_view tag, std::string_view name) {
    // The leading space stops a match inside a longer name: stroke-width="2" does not count as
    // width.
    const std::string key = " " + std::string(name) + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string_view::npos) return -1;
    float value = -1;
    const char* begin = tag.data() + at + key.size();
    const auto [end, ec] = chars::from_chars(begin, tag.data() + tag.size(), value);
    // Parsing stops at the first character outside the number, so "700px" gives 700. Zero and
    // negative values also become -1, so the caller need only test for below zero.
    return ec == std::errc() && end != begin && value > 0 ? value : -1;
}

// rsvg-convert cooks an SVG at its own width and height.
std::shared_ptr<Sprite> loadSvgSize(const std::filesystem::path& file, std::string resourcePath,
                                    ContentErrors& errors) {
    std::string head;
    readRegularFile(file, head, {4096, true, true});
    const std::size_t open = head.find("<svg");
    const std::size_t close = open == std::string::npos ? open : head.find('>', open);
    if (close == std::string::npos) {
        errors.push_back({file.string(), "", "", "not an SVG image"});
        return nullptr;
    }
    std::string tag = head.substr(open, close - open);
    // svgLength wants a space before the name, so an attribute that starts its own line is found
    // only after this.
    for (char& c : tag)
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    const float w = svgLength(tag, "width"), h = svgLength(tag, "height");
    if (w < 0 || h < 0) {
        errors.push_back({file.string(), "", "svg", "needs a width and a height to cook at"});
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->file = file;
    sprite->size = {w, h};
    sprite->setResourcePath(std::move(resourcePath));
    return sprite;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::load(const std::filesystem::path& file, std::string resourcePath,
                                     ContentErrors& errors) {
    if (file.extension() == ".svg") return loadSvgSize(file, std::move(resourcePath), errors);
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    std::string headText;
    readRegularFile(file, headText, {24, true, true});
    std::array<unsigned char, 24> head{};
    // The array holds 24 bytes, so headText must be no longer; a shorter one is rejected by the
    // length test below.
    std::copy(headText.begin(), headText.end(), head.begin());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (headText.size() < head.size() || !std::equal(std::begin(kSignature), std::end(kSignature), head.begin()) ||
        std::string_view(reinterpret_cast<const char*>(head.data() + 12), 4) != "IHDR") {
        errors.push_back({file.string(), "", "", "not a PNG image"});
        return nullptr;
    }
    auto be32 = [&](std::size_t at) {
        // Big-endian: bytes 00 00 02 BC give 2 * 256 + 188 = 700. Each byte is widened first,
        // since 0x80 or more shifted by 24 would overflow an int.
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
