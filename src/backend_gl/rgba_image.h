// A decoded picture as the GL device takes it: rows top down, four bytes a pixel in R, G, B, A
// order, alpha not premultiplied.
#pragma once

#include <cstdint>
#include <vector>

namespace backend_gl {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    bool empty() const { return width <= 0 || height <= 0; }
};

}  // namespace backend_gl
