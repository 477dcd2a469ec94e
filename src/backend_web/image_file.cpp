/*
 * Decodes PNG files into 8-bit images with stb_image, whose implementation is compiled here. Both
 * readers copy the decoded pixels into the image's vector and then free stb's block.
 */
#include "backend_web/image_file.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WRITE
// Third-party code, not held to our warnings.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb/stb_image.h>
#pragma clang diagnostic pop

namespace backend_web {

backend_gl::RgbaImage readImageFile(const std::filesystem::path& file, std::string& error) {
    backend_gl::RgbaImage image;
    int w = 0, h = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which the size of the copy
    // below relies on.
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG";
        return image;
    }
    image.width = w;
    image.height = h;
    image.pixels.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

backend_gl::CoverageImage readCoverageFile(const std::filesystem::path& file, std::string& error) {
    backend_gl::CoverageImage image;
    int w = 0, h = 0, channels = 0;
    // The header is read first to choose the layout: grey expanded to four channels would get an
    // alpha of 255 everywhere and lose the coverage.
    const bool grey = stbi_info(file.c_str(), &w, &h, &channels) && channels == 1;
    stbi_uc* pixels = stbi_load(file.c_str(), &w, &h, &channels, grey ? 1 : 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a PNG";
        return image;
    }
    image.width = w;
    image.height = h;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    if (grey) {
        image.values.assign(pixels, pixels + count);
    } else {
        image.values.resize(count);
        // Alpha is the fourth byte of each pixel, so pixel 2 takes byte 11.
        for (std::size_t i = 0; i < count; ++i) image.values[i] = pixels[i * 4 + 3];
    }
    stbi_image_free(pixels);
    return image;
}

}  // namespace backend_web
