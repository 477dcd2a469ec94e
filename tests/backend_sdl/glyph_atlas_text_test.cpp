// The browser draws text from the glyph atlas dressup-glyphs cooks: its lines must come out as
// the desktop's SDL_ttf lines do, in size, ink and place.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "backend_gl/glyph_atlas_text.h"
#include "backend_sdl/font_cache.h"
#include "backend_sdl/gl_render_device.h"
#include "backend_sdl/sdl_render_device.h"

using namespace platform;

namespace {

// The desktop side draws with this font, so the comparison holds only for an atlas cooked from the
// same one.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value. A
// caller that needs a working atlas checks ok() itself.
std::unique_ptr<backend_gl::GlyphAtlasText> cookedAtlas() {
    std::ifstream in(std::string(DRESSUP_TEST_GLYPHS) + ".json", std::ios::binary);
    std::stringstream metrics;
    metrics << in.rdbuf();
    // Read as the browser reads it: an 8-bit grey picture whose grey is the coverage.
    SDL_Surface* picture = IMG_Load((std::string(DRESSUP_TEST_GLYPHS) + ".png").c_str());
    EXPECT_TRUE(picture && picture->format->BitsPerPixel == 8) << "the atlas is not 8-bit grey";
    const backend_gl::RgbaImage grey = backend_sdl::toRgba(picture);
    if (picture) SDL_FreeSurface(picture);
    backend_gl::CoverageImage atlas{grey.width, grey.height, {}};
    // In a grey picture red, green and blue are equal, so the first byte of each group of four is
    // the coverage, giving one value per texel.
    for (std::size_t i = 0; i < grey.pixels.size(); i += 4) atlas.values.push_back(grey.pixels[i]);
    std::string error;
    auto text = std::make_unique<backend_gl::GlyphAtlasText>(metrics.str(), std::move(atlas), error);
    EXPECT_TRUE(text->ok()) << error;
    return text;
}

// The sum of coverage and its weighted centre: two full texels at x 2 and 4 give a total of 2 and
// a centreX of 3.
struct Ink {
    double total = 0, centreX = 0, centreY = 0;
};
Ink inkOf(const backend_gl::RgbaImage& line) {
    Ink ink;
    for (int y = 0; y < line.height; ++y)
        for (int x = 0; x < line.width; ++x) {
            const double a = line.pixels[(std::size_t(y) * std::size_t(line.width) + std::size_t(x)) * 4 + 3] / 255.0;
            ink.total += a;
            ink.centreX += a * x;
            ink.centreY += a * y;
        }
    // A line without ink keeps its centre at 0; dividing by zero would make it NaN, which no
    // comparison accepts.
    if (ink.total > 0) {
        ink.centreX /= ink.total;
        ink.centreY /= ink.total;
    }
    return ink;
}

}  // namespace

TEST(GlyphAtlasText, LinesComeOutAsTheDesktopDrawsThem) {
    // Declared before the font cache so that it is destroyed after it: fonts must be closed while
    // the library is still running.
    backend_sdl::SdlLibraries sdl{false};
    backend_sdl::FontCache desktop(kFont);
    auto atlas = cookedAtlas();
    ASSERT_TRUE(atlas->ok());
    const std::string line = "Dear diary, a sunny picnic!";
    for (float size : {18.f, 32.f, 48.f, 80.f})
        for (bool bold : {false, true}) {
            SCOPED_TRACE(testing::Message() << size << " px" << (bold ? " bold" : ""));
            TextStyle style;
            style.bold = bold;
            SDL_Surface* s = desktop.render(line, style, size, nullptr);
            ASSERT_NE(s, nullptr);
            const backend_gl::RgbaImage theirs = backend_sdl::toRgba(s);
            // The pixels have been copied into theirs by now, so the surface can go before the
            // comparisons.
            SDL_FreeSurface(s);
            const backend_gl::RgbaImage ours = atlas->render(line, style, size, nullptr);
            ASSERT_FALSE(ours.empty());

            EXPECT_NEAR(atlas->lineHeight(style, size, nullptr), desktop.lineHeight(style, size, nullptr), 1.5);
            EXPECT_NEAR(atlas->textWidth(line, style, size, nullptr), desktop.textWidth(line, style, size, nullptr),
                        0.04 * theirs.width);
            // Widths may differ by a share of the line, since small differences per letter add up
            // along it: 16 texels on a line of 400. Heights don't grow with the text, so their
            // limit is a fixed 2.
            EXPECT_NEAR(ours.width, theirs.width, 0.04 * theirs.width);
            EXPECT_NEAR(ours.height, theirs.height, 2);
            const Ink a = inkOf(ours), b = inkOf(theirs);
            // Hinted at its own size, a small bold line has thinner strokes than the atlas scaled down.
            EXPECT_NEAR(a.total, b.total, 0.15 * b.total) << "as much ink";
            // Catches letters that are badly spaced within a line whose total width still agrees.
            EXPECT_NEAR(a.centreX, b.centreX, 0.03 * theirs.width) << "in the same place along the line";
            EXPECT_NEAR(a.centreY, b.centreY, 0.06 * theirs.height) << "on the same baseline";
        }
}

TEST(GlyphAtlasText, LettersItHasNotAndBrokenTextDrawAsAQuestionMark) {
    auto atlas = cookedAtlas();
    const TextStyle plain;
    const float question = atlas->textWidth("?", plain, 64, nullptr);
    // Without this, an atlas that measured everything as 0 would pass the comparisons below.
    EXPECT_GT(question, 0);
    // Three bytes but one letter, so it must measure as one question mark, not three.
    EXPECT_EQ(atlas->textWidth("\xE2\x98\x83", plain, 64, nullptr), question) << "a snowman is not in the atlas";
    EXPECT_EQ(atlas->textWidth("\xFF", plain, 64, nullptr), question) << "a byte that starts no letter";
    EXPECT_EQ(atlas->textWidth("\xC3", plain, 64, nullptr), question) << "a letter cut short";
    // C3 A9 carries the bits 3 and 29 (hex), and 3 * 40 + 29 gives E9; E2 80 99 carries 2, 0 and
    // 19, giving 2019.
    EXPECT_EQ(backend_gl::decodeUtf8("caf\xC3\xA9 \xE2\x80\x99"), U"caf\u00E9 \u2019");
    EXPECT_TRUE(atlas->render("", plain, 64, nullptr).empty());
}

TEST(GlyphAtlasText, AnAtlasThatDoesNotReadDrawsNothingAndSaysWhy) {
    // Glyph 63 is the question mark that the loop tries to draw. In the third case it starts at 3
    // and is 2 wide, reaching 5 in a picture 4 wide; others lack the picture, cut the glyph's
    // entry short or give a size of 0.
    backend_gl::CoverageImage picture{4, 4, std::vector<std::uint8_t>(16, 255)};
    const struct {
        const char* metrics;
        bool withPicture;
    } cases[] = {
        {"{\"size\": 64, \"styles\": [", true},                                                    // cut short
        {"{\"size\": 64, \"styles\": [{\"height\": 4, \"lineSkip\": 4, \"glyphs\": [[63, 0, 0, 2, 2, 2, 0]]}]}", false},
        {"{\"size\": 64, \"styles\": [{\"height\": 4, \"lineSkip\": 4, \"glyphs\": [[63, 3, 0, 2, 2, 2, 0]]}]}", true},
        {"{\"size\": 64, \"styles\": [{\"height\": 4, \"lineSkip\": 4, \"glyphs\": [[63, 0]]}]}", true},
        {"{\"size\": 0, \"styles\": [{\"height\": 4, \"lineSkip\": 4, \"glyphs\": [[63, 0, 0, 2, 2, 2, 0]]}]}", true},
        {"[]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.metrics);
        std::string error;
        // The conditional makes a copy of the picture, so it is still there for the later cases
        // and the final check.
        backend_gl::GlyphAtlasText text(c.metrics, c.withPicture ? picture : backend_gl::CoverageImage{}, error);
        EXPECT_FALSE(text.ok());
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(text.render("?", {}, 32, nullptr).empty());
        // With no usable metrics, the height falls back to the size asked for, 32.
        EXPECT_EQ(text.lineHeight({}, 32, nullptr), 32) << "a line still takes its room";
    }
    // The same picture with sound metrics does load, so the cases above were refused for their own
    // faults and not for something they share.
    std::string error;
    EXPECT_TRUE(backend_gl::GlyphAtlasText(
                    "{\"size\": 64, \"styles\": [{\"height\": 4, \"lineSkip\": 4, \"glyphs\": [[63, 0, 0, 2, 2, 2, 0]]}]}",
                    picture, error)
                    .ok())
        << error;
}
