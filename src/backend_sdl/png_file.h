// Saving a surface as a PNG so that every failure is seen: SDL_image writes through stdio and
// drops the errors of the last buffered write and of closing, so a full disk looked like success.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <cstdint>
#include <string>
#include <vector>

namespace backend_sdl {

// An 8-bit RGBA or RGB PNG decoded straight into the layout its texture takes (ABGR8888, the bytes
// as stored; RGB888, opaque), without the zlib checksum, which the chunks' CRCs make redundant for
// the cooked art. Any other PNG, or one that does not decode, gives nullptr: IMG_Load reads it.
SDL_Surface* readPngForTexture(const std::filesystem::path& file);

// Decodes a PNG into 8-bit RGBA rows from the top; false when it cannot.
bool readPngRgba(const std::filesystem::path& file, int& width, int& height, std::vector<std::uint8_t>& rgba);

// Encodes `surface` as PNG into `bytes`; false with `error` saying why.
bool encodePng(SDL_Surface* surface, std::string& bytes, std::string& error);

// Encodes `surface` in memory, then writes it to `file` checking every write and the close.
// False with `error` naming the file and the reason.
bool writePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace backend_sdl
