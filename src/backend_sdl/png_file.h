// Saving a surface as a PNG so that every failure is seen: SDL_image writes through stdio and
// drops the errors of the last buffered write and of closing, so a full disk looked like success.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace backend_sdl {

// Encodes `surface` in memory, then writes it to `file` checking every write and the close.
// False with `error` naming the file and the reason.
bool writePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace backend_sdl
