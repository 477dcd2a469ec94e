// dressup-glyphs FONT SIZE OUT: cooks a glyph atlas of the game's font for back ends without a
// font rasteriser (the browser). SDL_ttf draws each glyph as the desktop draws it, regular and
// bold, into OUT.png and writes their places and metrics to OUT.json, so the browser draws the
// same letters. The letters are white, so the picture holds only their coverage, as 8-bit grey: a
// third of the bytes of white with coverage in alpha, for a file fetched before the first frame.
#include <png.h>
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Printable ASCII, Latin-1 and the punctuation the texts use.
std::vector<Uint32> codepoints() {
    std::vector<Uint32> all;
    for (Uint32 c = 32; c < 127; ++c) all.push_back(c);
    for (Uint32 c = 160; c < 256; ++c) all.push_back(c);
    for (Uint32 c : {0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u, 0x2022u, 0x20ACu}) all.push_back(c);
    return all;
}

std::string utf8(Uint32 c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

// The surface's alpha (ABGR8888) as an 8-bit grey PNG, packed as tightly as libpng can.
bool saveCoverage(SDL_Surface* surface, const std::string& file) {
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(std::size_t(surface->w));
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(surface->w), png_uint_32(surface->h), 8, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface->h; ++y) {
        const auto* pixels = static_cast<const Uint8*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
        for (int x = 0; x < surface->w; ++x) row[std::size_t(x)] = pixels[4 * x + 3];
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: dressup-glyphs FONT SIZE OUT\n");
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 8 || size > 256) {
        std::fprintf(stderr, "dressup-glyphs: a size of 8 to 256 pixels\n");
        return 2;
    }
    const std::string out = argv[3];
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "dressup-glyphs: %s\n", SDL_GetError());
        return 1;
    }
    constexpr int kWidth = 1024, kPad = 2;
    const std::vector<Uint32> chars = codepoints();
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, kWidth, 2048, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(atlas, nullptr, 0);
    int x = 0, y = 0, shelf = 0;
    std::string json = "{\"size\": " + std::to_string(size) + ", \"styles\": [";
    const char* styles[] = {"regular", "bold"};
    for (int bold = 0; bold < 2; ++bold) {
        TTF_Font* font = TTF_OpenFont(argv[1], size);
        if (!font) {
            std::fprintf(stderr, "dressup-glyphs: %s: %s\n", argv[1], TTF_GetError());
            return 1;
        }
        TTF_SetFontStyle(font, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        // SDL_ttf's bold glyphs report a wider advance than its bold lines move the pen by (the
        // regular one): the pen is measured on the regular font.
        TTF_Font* pen = TTF_OpenFont(argv[1], size);
        if (!pen) {
            std::fprintf(stderr, "dressup-glyphs: %s: %s\n", argv[1], TTF_GetError());
            return 1;
        }
        json += std::string(bold ? ", " : "") + "{\"name\": \"" + styles[bold] +
                "\", \"height\": " + std::to_string(TTF_FontHeight(font)) +
                ", \"lineSkip\": " + std::to_string(TTF_FontLineSkip(font)) + ", \"glyphs\": [";
        bool first = true;
        for (Uint32 c : chars) {
            if (!TTF_GlyphIsProvided32(font, c)) continue;
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance);
            int penMinx = 0, penMaxx = 0, penMiny = 0, penMaxy = 0;
            TTF_GlyphMetrics32(pen, c, &penMinx, &penMaxx, &penMiny, &penMaxy, &advance);
            // The glyph as a one-letter line, as the desktop draws lines: its box starts at the
            // pen, or left of it for a glyph that reaches back.
            SDL_Surface* g = TTF_RenderUTF8_Blended(font, utf8(c).c_str(), SDL_Color{255, 255, 255, 255});
            int w = 0, h = 0;
            if (g) {
                w = g->w;
                h = g->h;
                if (x + w + kPad > kWidth) {
                    x = 0;
                    y += shelf + kPad;
                    shelf = 0;
                }
                if (y + h > atlas->h) {
                    std::fprintf(stderr, "dressup-glyphs: the glyphs do not fit a 1024 x 2048 atlas\n");
                    return 1;
                }
                SDL_Rect to{x, y, w, h};
                SDL_SetSurfaceBlendMode(g, SDL_BLENDMODE_NONE);
                SDL_BlitSurface(g, nullptr, atlas, &to);
                SDL_FreeSurface(g);
            }
            json += std::string(first ? "" : ", ") + "[" + std::to_string(c) + ", " + std::to_string(x) + ", " +
                    std::to_string(y) + ", " + std::to_string(w) + ", " + std::to_string(h) + ", " +
                    std::to_string(advance) + ", " + std::to_string(minx < 0 ? minx : 0) + "]";
            first = false;
            x += w + kPad;
            shelf = std::max(shelf, h);
        }
        json += "]}";
        TTF_CloseFont(pen);
        TTF_CloseFont(font);
    }
    json += "]}\n";
    // Only the rows used.
    SDL_Rect used{0, 0, kWidth, y + shelf};
    SDL_Surface* trimmed = SDL_CreateRGBSurfaceWithFormat(0, kWidth, used.h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_SetSurfaceBlendMode(atlas, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(atlas, &used, trimmed, nullptr);
    if (!saveCoverage(trimmed, out + ".png")) {
        std::fprintf(stderr, "dressup-glyphs: cannot write %s.png\n", out.c_str());
        return 1;
    }
    std::ofstream(out + ".json") << json;
    SDL_FreeSurface(trimmed);
    SDL_FreeSurface(atlas);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
