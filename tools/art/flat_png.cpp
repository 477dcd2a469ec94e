// dressup-flatpng FILE...: rewrites each PNG with every row stored unfiltered, the same pixels in
// the same format. rsvg-convert's adaptive filters (Paeth mostly) make a picture a few percent
// smaller and three times slower to decode, and the first frame waits for its largest picture.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One decoded PNG with what is needed to write it again in the same format: header values, packed
// rows, palette and transparency.
struct Picture {
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
    std::vector<png_byte> pixels;
    std::size_t rowBytes = 0;
    std::vector<png_color> palette;
    std::vector<png_byte> alphas;  // tRNS of a palette
    bool hasTrns = false;
    // The single transparent colour that grey and RGB pictures use in place of a list of alphas.
    png_color_16 trnsColor{};
};

bool read(const char* file, Picture& p) {
    std::FILE* f = std::fopen(file, "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // No error handlers were given, so libpng jumps back here when a later call fails, and this
    // branch closes the file and frees its structures. The caller must then ignore p, which may be
    // half filled.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &p.width, &p.height, &p.bitDepth, &p.colorType, &interlace, nullptr, nullptr);
    // Has to come before png_read_update_info. The passes are merged into whole rows, and write
    // stores the picture without interlacing.
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // No conversion was asked for, so samples stay packed as stored: a row of 10 pixels at 4 bits
    // each takes 5 bytes.
    p.rowBytes = png_get_rowbytes(png, info);
    p.pixels.resize(p.rowBytes * p.height);
    std::vector<png_bytep> rows(p.height);
    for (png_uint_32 y = 0; y < p.height; ++y) rows[y] = p.pixels.data() + y * p.rowBytes;
    png_read_image(png, rows.data());
    png_colorp palette = nullptr;
    int colors = 0;
    // The palette belongs to libpng and goes with the read structure, so it is copied out here, as
    // the transparency is below.
    if (png_get_PLTE(png, info, &palette, &colors)) p.palette.assign(palette, palette + colors);
    png_bytep alphas = nullptr;
    int count = 0;
    png_color_16p color = nullptr;
    if (png_get_tRNS(png, info, &alphas, &count, &color)) {
        p.hasTrns = true;
        if (alphas && count > 0) p.alphas.assign(alphas, alphas + count);
        if (color) p.trnsColor = *color;
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

// Writes to a temporary file beside the original and renames it at the end, so a failure on the
// way leaves the original as it was.
bool write(const char* file, const Picture& p) {
    const std::string temporary = std::string(file) + ".flat";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        std::remove(temporary.c_str());
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty()) png_set_PLTE(png, info, p.palette.data(), int(p.palette.size()));
    if (p.hasTrns)
        png_set_tRNS(png, info, p.alphas.empty() ? nullptr : p.alphas.data(), int(p.alphas.size()), &p.trnsColor);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // The highest level costs time here, when packing, and hardly affects how fast the picture
    // unpacks.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    std::vector<png_bytep> rows(p.height);
    for (png_uint_32 y = 0; y < p.height; ++y) rows[y] = const_cast<png_bytep>(p.pixels.data() + y * p.rowBytes);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail to reach the disk as late as the close, so its result decides
    // whether the original is replaced.
    const bool closed = std::fclose(f) == 0;
    return closed && std::rename(temporary.c_str(), file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        Picture p;
        // A file that cannot be read is not written. The loop goes on to the remaining files, and
        // one failure is enough to make the exit status 1.
        if (!read(argv[i], p) || !write(argv[i], p)) {
            std::fprintf(stderr, "dressup-flatpng: cannot rewrite %s\n", argv[i]);
            status = 1;
        }
    }
    return status;
}
