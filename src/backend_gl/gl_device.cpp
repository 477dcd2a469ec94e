/*
 * Queues the renderer's triangles for a frame and sends them to OpenGL in few calls. Sprites and
 * text lines are packed onto shared atlas pages, and a texture id is an index into regions_, where
 * id 0 is a white block. Between beginFrame and endFrame, drawTriangles only stages items; flush
 * then sweeps them from the top down to find what is covered, emits what shows from the bottom up
 * into one vertex and one index buffer, and submit draws runs that share a page. Colours are
 * premultiplied by alpha throughout, in uploads, shaders and blending alike.
 */
#include "backend_gl/gl_device.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#ifndef __EMSCRIPTEN__
#define GL_GLES_PROTOTYPES 0  // looked up by name: the desktop's GL library is the context's own
#endif
#include <GLES2/gl2.h>

#include "backend_gl/convex_clip.h"
#include "backend_gl/sprite_outline.h"
#include "platform/util/log.h"

namespace backend_gl {

using namespace platform;

// The ES 2 entry points we use, looked up by name (desktop GL 2.1 has them all) or, in a browser,
// linked in.
#define DRESSUP_GL_FUNCTIONS(X)                                                                        \
    X(PFNGLGETSTRINGPROC, GetString)                                                                   \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                               \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                             \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                               \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                     \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                           \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                             \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                 \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                               \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                             \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                 \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                   \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                   \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                 \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                 \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                 \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                               \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                         \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                               \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                           \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                           \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                 \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                           \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                               \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                 \
    X(PFNGLCLEARPROC, Clear)                                                                           \
    X(PFNGLENABLEPROC, Enable)                                                                         \
    X(PFNGLDISABLEPROC, Disable)                                                                       \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                                   \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                             \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                 \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                       \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                       \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                         \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                     \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                               \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                     \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                               \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                       \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                   \
    X(PFNGLDEPTHMASKPROC, DepthMask)

// One pointer per entry of the list, filled in list order. load() stops at the first name it
// cannot find, so the later pointers stay null; the device's destructor depends on that.
struct GlFunctions {
#define DRESSUP_GL_MEMBER(type, name) type name = nullptr;
    DRESSUP_GL_FUNCTIONS(DRESSUP_GL_MEMBER)
#undef DRESSUP_GL_MEMBER
    // False with the first missing name.
    bool load(void* (*procAddress)(const char*), std::string& missing) {
#ifdef __EMSCRIPTEN__
        (void)procAddress;
#define DRESSUP_GL_FIND(name) gl##name
#else
        if (!procAddress) {
            // The caller logs this after "the context has no ", so it is worded to finish that
            // sentence.
            missing = "way to look up its functions";
            return false;
        }
#define DRESSUP_GL_FIND(name) reinterpret_cast<void*>(procAddress("gl" #name))
#endif
#define DRESSUP_GL_LOAD(type, name)                                                   \
    name = reinterpret_cast<type>(DRESSUP_GL_FIND(name));                             \
    if (!name) {                                                                      \
        missing = "gl" #name;                                                         \
        return false;                                                                 \
    }
        DRESSUP_GL_FUNCTIONS(DRESSUP_GL_LOAD)
#undef DRESSUP_GL_LOAD
#undef DRESSUP_GL_FIND
        return true;
    }
};

namespace {

constexpr std::uint64_t kTextKeepFrames = 120;  // as the SDL device keeps its text textures
constexpr int kTextPages = 2;                   // text pages before the text is packed again
// place() adds it on both sides, so a 30 x 20 image takes 32 x 22 on its page and neighbours never
// touch.
constexpr int kPad = 1;                         // clear texels around each image
// Local corner arrays are sized by it, so shape() must not store a longer outline.
constexpr std::uint32_t kMaxOutline = 16;       // corners of a sprite's outline that are drawn
// Corners of a shape (an outline cut to eight sides around where it shows) and of a piece (a shape
// cut to a box): each cut by a line adds at most one.
constexpr std::uint32_t kMaxShape = kMaxOutline + 8, kMaxPiece = kMaxShape + 4;
// How far, in texels, a picture's samples are moved so that one on the line between two texels
// lands on the same one in every triangle: far more than rounding moves them, far less than shows.
constexpr float kTieShift = 1.f / 64;
// How many times over a frame's pictures must cover it before it is swept: the sweep's work on
// the main thread pays only where they lie deep (measured on Mesa's software rasteriser with its
// fifteen threads: a loss at 2.4 deep, a quarter of the frame at 24).
constexpr float kDeepEnough = 4;
// Hidden tiles an item must have in one box before it is drawn around the box.
constexpr int kWorthCutting = 6;

// Takes positions in pixels with y down. uScale is 2 / frame size, so in a frame 1280 wide x =
// 1280 gives 2 - 1 = 1, the right edge, and y = 0 gives 1, the top. The colour is multiplied by
// its alpha here because the texels already are and the blending expects it.
const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScale;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4(aPosition.x * uScale.x - 1.0, 1.0 - aPosition.y * uScale.y, 0.0, 1.0);
}
)";

// Put before each fragment shader: ES needs a float precision there, desktop GL 2.1 takes none.
const char* kFragmentPrecision = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
)";

// Both factors are premultiplied, so their product is too: a half-clear texel under a half-clear
// tint comes out with alpha 0.25 and its colour scaled to match.
const char* kFragmentShader = R"(
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// For runs of quads drawn white and opaque, most sprites: no colour to carry or multiply.
const char* kPlainVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
uniform vec2 uScale;
varying vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.x * uScale.x - 1.0, 1.0 - aPosition.y * uScale.y, 0.0, 1.0);
}
)";

// The same result as the tinting shader gives for a colour of all ones, without the
// multiplication.
const char* kPlainFragmentShader = R"(
uniform sampler2D uTexture;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv);
}
)";

// Clamped, then rounded to the nearest step: 0.999 becomes 255 and counts as opaque, 0.997 becomes
// 254 and does not. The sweep and the vertices both go through here, so they agree on what is
// opaque.
std::uint8_t toByte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

// Returns 0 after logging when the source does not compile. The two strings are joined by GL into
// one source; a vertex shader gets an empty first one.
unsigned compile(GlFunctions& gl, GLenum kind, const char* source) {
    const GLuint shader = gl.CreateShader(kind);
    const char* sources[] = {kind == GL_FRAGMENT_SHADER ? kFragmentPrecision : "", source};
    gl.ShaderSource(shader, 2, sources, nullptr);
    gl.CompileShader(shader);
    GLint done = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &done);
    if (!done) {
        char info[512] = {};
        gl.GetShaderInfoLog(shader, sizeof info, nullptr, info);
        logError(std::string("GL: a shader does not compile: ") + info);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

// Builds one program and reports where its uScale is, since bindFrameState sets that each frame.
// Returns 0 after logging on failure, which leaves the device unusable.
unsigned link(GlFunctions& gl, const char* vertex, const char* fragment, int& scaleLocation) {
    const GLuint vs = compile(gl, GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    // Locations take effect only at the link that follows. Fixing them at 0, 1 and 2 lets both
    // programs share the attribute set-up of bindFrameState; naming aColor is harmless in the
    // plain program, which has none.
    gl.BindAttribLocation(program, 0, "aPosition");
    gl.BindAttribLocation(program, 1, "aUv");
    gl.BindAttribLocation(program, 2, "aColor");
    gl.LinkProgram(program);
    // Attached shaders are only marked here; GL frees them when the program goes.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint linked = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char info[512] = {};
        gl.GetProgramInfoLog(program, sizeof info, nullptr, info);
        logError(std::string("GL: the shaders do not link: ") + info);
        gl.DeleteProgram(program);
        return 0;
    }
    // A uniform is set on the program in use, so this must come before Uniform1i. The sampler
    // reads unit 0, the one bindFrameState makes active.
    gl.UseProgram(program);
    gl.Uniform1i(gl.GetUniformLocation(program, "uTexture"), 0);
    scaleLocation = gl.GetUniformLocation(program, "uScale");
    return program;
}

}  // namespace

// Needs a current GL context. Each early return leaves ok_ unset, and the drawing and texture
// methods then do nothing, so a failed set-up costs the picture but not the run.
GlDevice::GlDevice(GlSetup setup)
    : gl_(std::make_unique<GlFunctions>()), setup_(std::move(setup)), offscreenSize_(setup_.offscreenSize) {
    GlFunctions& gl = *gl_;
    std::string missing;
    if (!setup_.text || !setup_.decode || !setup_.drawableSize) {
        logError("GL: the device was set up without text, pictures or a drawable");
        return;
    }
    if (!gl.load(setup_.procAddress, missing)) {
        logError("GL: the context has no " + missing);
        return;
    }
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture_);
    // A page is as wide as this, so the cap also bounds what one page costs: 2048 x 2048 texels at
    // 4 bytes are 16 MB.
    maxTexture_ = std::min(maxTexture_, 2048);

    // The index is a run's plain flag: 0 tints, 1 does not. submit() picks the program by it.
    programs_[0] = link(gl, kVertexShader, kFragmentShader, scaleLocations_[0]);
    programs_[1] = link(gl, kPlainVertexShader, kPlainFragmentShader, scaleLocations_[1]);
    if (!programs_[0] || !programs_[1]) return;
    gl.GenBuffers(1, &vertexBuffer_);
    gl.GenBuffers(1, &indexBuffer_);

    // With an offscreen size the frame goes to a texture of the device's own. From here on a
    // framebuffer_ other than 0 is what tells pixelSize and the binds to use it.
    if (offscreenSize_.x > 0 && offscreenSize_.y > 0) {
        gl.GenTextures(1, &colorTexture_);
        gl.BindTexture(GL_TEXTURE_2D, colorTexture_);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, int(offscreenSize_.x), int(offscreenSize_.y), 0, GL_RGBA,
                      GL_UNSIGNED_BYTE, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.GenFramebuffers(1, &framebuffer_);
        gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            logError("GL: cannot draw into an offscreen framebuffer");
            return;
        }
    }

    // Page 0 starts with a white block: plain quads sample it, so they batch with sprites.
    regions_.push_back({});
    // The entry just pushed is id 0, so it has to exist before any image is added: failed images
    // and unknown ids come back as 0 and draw from this block.
    std::uint32_t page = 0;
    int x = 0, y = 0;
    constexpr int kWhite = 4;
    if (!place(kWhite, kWhite, false, page, x, y)) return;
    pixels_.assign(kWhite * kWhite * 4, 255);
    gl.BindTexture(GL_TEXTURE_2D, pages_[page].texture);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const float pw = float(pages_[page].width), ph = float(pages_[page].height);
    // Its uv points at the block's middle and its uv size is zero, so whatever uv a vertex carries
    // lands there. Placed at texel 1 after the padding and 4 wide, the middle is texel 3.
    regions_[0] = {page, {(float(x) + kWhite / 2.f) / pw, (float(y) + kWhite / 2.f) / ph}, {}};

    vertices_.reserve(8192);
    indices_.reserve(12288);
    draws_.reserve(256);
    items_.reserve(1024);
    staged_.reserve(4096);
    stagedIndices_.reserve(4096);
    pieces_.reserve(4096);
    shapes_.reserve(8192);
    // Reached only when every step above worked.
    ok_ = true;
    logInfo(std::string("drawing through OpenGL: ") + reinterpret_cast<const char*>(gl.GetString(GL_VERSION)) +
            ", " + reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
}

GlDevice::~GlDevice() {
    GlFunctions& gl = *gl_;
    // Null when loading stopped before it, in which case nothing was created. The names tested
    // below are made only after the whole list has loaded, so their delete functions are there.
    if (!gl.DeleteTextures) return;
    for (const Page& p : pages_) gl.DeleteTextures(1, &p.texture);
    if (colorTexture_) gl.DeleteTextures(1, &colorTexture_);
    if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
    if (vertexBuffer_) gl.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl.DeleteBuffers(1, &indexBuffer_);
    for (unsigned p : programs_)
        if (p) gl.DeleteProgram(p);
}

// Offscreen the size is fixed; on a window it is asked for anew, so a resize is picked up by the
// next beginFrame.
Vec2 GlDevice::pixelSize() const {
    if (framebuffer_) return offscreenSize_;
    return setup_.drawableSize();
}

// ---- atlas pages ----

std::uint32_t GlDevice::newPage(int w, int h, bool text) {
    GlFunctions& gl = *gl_;
    Page p;
    p.width = w;
    p.height = h;
    p.text = text;
    gl.GenTextures(1, &p.texture);
    gl.BindTexture(GL_TEXTURE_2D, p.texture);
    // Nearest texels, as SDL's renderer samples by default: the same pictures.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // ES 2 samples a texture whose sides are not powers of two only when it is clamped, and a text
    // page made for one tall line can have such a height.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Elsewhere a fresh texture's texels are undefined.
    const std::uint8_t* clear = nullptr;
    // The clear padding around images relies on the page starting at zero, so the zeros are sent
    // unless the setup promises them.
    if (!setup_.texturesStartClear) {
        pixels_.assign(std::size_t(w) * std::size_t(h) * 4, 0);
        clear = pixels_.data();
    }
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    pages_.push_back(p);
    return std::uint32_t(pages_.size() - 1);
}

// Packs images on shelves, left to right and then down, and returns the page and the texel of the
// image's own corner, inside its padding. It tries the existing pages of the same kind first and
// opens a new one when none has room. False means the image with its padding exceeds a whole
// texture.
bool GlDevice::place(int w, int h, bool text, std::uint32_t& page, int& x, int& y) {
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    if (pw > maxTexture_ || ph > maxTexture_) {
        logError("GL: an image of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than a texture");
        return false;
    }
    auto fits = [&](Page& p) {
        // With shelfX at 2000 on a page 2048 wide, an image 60 wide needs 62 and would end at
        // 2062, so it opens a shelf below the tallest image of this one. The shelf left behind is
        // not returned to.
        if (p.shelfX + pw > p.width) {  // a new shelf
            p.shelfY += p.shelfHeight;
            p.shelfX = 0;
            p.shelfHeight = 0;
        }
        if (p.shelfX + pw > p.width || p.shelfY + ph > p.height) return false;
        x = p.shelfX + kPad;
        y = p.shelfY + kPad;
        p.shelfX += pw;
        p.shelfHeight = std::max(p.shelfHeight, ph);
        return true;
    };
    // Text and sprites never share a page, which lets dropText empty the text pages without losing
    // a sprite.
    for (std::uint32_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].text == text && fits(pages_[i])) {
            page = i;
            return true;
        }
    int textPages = 0;
    for (const Page& p : pages_) textPages += p.text;
    // The count is taken before the new page is made, so the third text page sets the flag. This
    // frame still gets its page, because items already queued refer to regions on the others.
    if (text && textPages >= kTextPages) textPagesFull_ = true;  // packed again next frame
    const int side = maxTexture_;
    // Text pages are half as high, unless a single line is taller than that: ph of 1100 on a side
    // of 2048 gives 1100.
    page = newPage(side, text ? std::max(side / 2, ph) : side, text);
    return fits(pages_[page]);
}

// Copies the image into pixels_ with its colours multiplied by alpha, then writes it at (x, y) on
// the page. The caller has reserved the place.
void GlDevice::upload(std::uint32_t page, int x, int y, const RgbaImage& image) {
    const int w = image.width, h = image.height;
    pixels_.resize(std::size_t(w) * std::size_t(h) * 4);
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = image.pixels.data() + std::size_t(row) * std::size_t(w) * 4;
        std::uint8_t* dst = pixels_.data() + std::size_t(row) * std::size_t(w) * 4;
        for (int i = 0; i < w; ++i, src += 4, dst += 4) {
            const unsigned a = src[3];
            // Adding 127 rounds the division to the nearest: 200 at alpha 128 is 25727 / 255 =
            // 100, and at alpha 255 a channel comes back unchanged.
            for (int c = 0; c < 3; ++c) dst[c] = std::uint8_t((src[c] * a + 127) / 255);
            dst[3] = std::uint8_t(a);
        }
    }
    GlFunctions& gl = *gl_;
    gl.BindTexture(GL_TEXTURE_2D, pages_[page].texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

// Writes new pixels over an old image and keeps its id, so textures already handed out show the
// new picture. The new image must have the old one's size, which spriteTexture checks. The texel
// corner is recovered from the stored uv, where rounding undoes the float division.
std::uint32_t GlDevice::replaceImage(std::uint32_t id, const RgbaImage& image) {
    Region& r = regions_[id];
    const Page& p = pages_[r.page];
    upload(r.page, int(std::lround(r.uvMin.x * float(p.width))), int(std::lround(r.uvMin.y * float(p.height))), image);
    shape(r, image);  // the new pixels' own: what was opaque may not be now
    return id;
}

void GlDevice::shape(Region& r, const RgbaImage& image) {
    // Eight sides make at most twelve corners; more would be a fault, and the picture is drawn whole.
    auto keep = [&](const std::vector<Vec2>& corners, std::uint32_t& first, std::uint32_t& count) {
        // Regions keep an index range rather than a pointer, because outlines_ moves when it
        // grows. A count of 0 makes onScreen use the whole quad as the outline and no interior at
        // all.
        first = std::uint32_t(outlines_.size());
        count = corners.size() <= kMaxOutline ? std::uint32_t(corners.size()) : 0;
        outlines_.insert(outlines_.end(), corners.begin(), corners.begin() + count);
    };
    keep(spriteOutline(image), r.outlineFirst, r.outlineCount);
    keep(spriteInterior(image), r.interiorFirst, r.interiorCount);
}

// Puts an image on the atlas and returns its region id, or 0, the white block, when it is empty,
// has fewer pixels than its size claims, or does not fit a texture.
std::uint32_t GlDevice::addImage(const RgbaImage& image, bool text) {
    if (image.empty() || image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4) return 0;
    const int w = image.width, h = image.height;
    std::uint32_t page = 0;
    int x = 0, y = 0;
    std::uint32_t id = 0;
    if (place(w, h, text, page, x, y)) {
        upload(page, x, y, image);
        const float pw = float(pages_[page].width), ph = float(pages_[page].height);
        Region r{page, {float(x) / pw, float(y) / ph}, {float(w) / pw, float(h) / ph}};
        if (!text) shape(r, image);  // text regions come and go; sprites stay, and so do their shapes
        // Ids given back by text are used again, for sprites as well; the whole region is
        // overwritten, so nothing of the old one remains.
        if (!freeRegions_.empty()) {
            id = freeRegions_.back();
            freeRegions_.pop_back();
            regions_[id] = r;
        } else {
            regions_.push_back(r);
            id = std::uint32_t(regions_.size() - 1);
        }
    }
    return id;
}

// Cached by path and checked by stamp: the file is decoded again only when the sprite arrives with
// another stamp.
TextureInfo GlDevice::spriteTexture(const Sprite& sprite) {
    const std::string& key = sprite.file.native();
    const auto it = sprites_.find(key);
    if (it != sprites_.end() && it->second.stamp == sprite.stamp) return it->second;
    TextureInfo info;
    if (!ok_) return info;
    std::string error;
    const RgbaImage image = setup_.decode(sprite.file, error);
    if (!image.empty()) {
        // A file written again at its old size takes its old place on the atlas.
        const TextureInfo old = it != sprites_.end() ? it->second : TextureInfo{};
        // Same size and a real id: the pixels are replaced in place and the id stays. Otherwise
        // the image gets a place and an id of its own.
        if (old.id && old.size == platform::Vec2{float(image.width), float(image.height)})
            info = {replaceImage(old.id, image), old.size};
        else if (std::uint32_t id = addImage(image, false))
            info = {id, {float(image.width), float(image.height)}};
    } else {
        logError("cannot read sprite " + key + ": " + error);
    }
    // A failure is stored with its stamp too, so an unreadable file is decoded and logged once,
    // not at every frame that asks for it.
    info.stamp = sprite.stamp;
    sprites_[key] = info;
    return info;
}

// Renders a line of text the first time its key of text, style, size and font is seen, and serves
// it from the cache afterwards. Each use stamps the entry with the current frame, which keeps
// endFrame from dropping it.
TextureInfo GlDevice::textTexture(std::string_view text, const TextStyle& style, float pixelSize,
                                        const Font* font) {
    if (text.empty() || !ok_) return {};
    const std::string key = textKey(text, style, pixelSize, font);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return it->second.info;
    }
    TextureInfo info;
    const RgbaImage line = setup_.text->render(text, style, pixelSize, font);
    if (std::uint32_t id = addImage(line, true)) info = {id, {float(line.width), float(line.height)}};
    // Stored even when the line got no region, so it is not rendered again while it stays in use.
    texts_[key] = {info, frame_};
    return info;
}

float GlDevice::textWidth(std::string_view text, const TextStyle& style, float pixelSize, const Font* font) {
    return setup_.text->textWidth(text, style, pixelSize, font);
}

float GlDevice::lineHeight(const TextStyle& style, float pixelSize, const Font* font) {
    return setup_.text->lineHeight(style, pixelSize, font);
}

// Forgets every cached line and rewinds the text pages, whose textures are kept and filled again.
// Ids handed out for text are invalid afterwards, so it runs at the start of a frame, before
// anything is queued.
void GlDevice::dropText() {
    for (auto& [key, cached] : texts_)
        if (cached.info.id) freeRegions_.push_back(cached.info.id);
    texts_.clear();
    for (Page& p : pages_)
        if (p.text) p.shelfX = p.shelfY = p.shelfHeight = 0;
    textPagesFull_ = false;
}

// ---- the frame ----

void GlDevice::bindFrameState() {
    // Sets all the state that drawing depends on rather than trusting what an earlier frame left
    // bound. submit() relies on the two buffers bound here.
    GlFunctions& gl = *gl_;
    // Name 0, when there is no offscreen target, is the context's default framebuffer.
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.Viewport(0, 0, int(framePixels_.x), int(framePixels_.y));
    for (int i : {1, 0}) {  // the tinting one stays in use
        gl.UseProgram(programs_[i]);
        // Uniforms belong to a program, so both need the scale. In a frame 1280 x 720 it is 2/1280
        // and 2/720.
        gl.Uniform2f(scaleLocations_[i], 2 / framePixels_.x, 2 / framePixels_.y);
    }
    currentProgram_ = programs_[0];
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    gl.ActiveTexture(GL_TEXTURE0);
    // VertexAttribPointer records the array buffer bound at the time, so this has to come before
    // the pointers below.
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Normalised, so byte 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, r)));
}

// Starts a frame. Text is repacked first, while no item refers to it; the size is read before
// bindFrameState, which uses it for the viewport and the scale.
void GlDevice::beginFrame(Color clear) {
    ++frame_;
    callsThisFrame_ = 0;
    hiddenItems_ = 0;
    if (!ok_) return;
    if (textPagesFull_) dropText();
    framePixels_ = pixelSize();
    bindFrameState();
    GlFunctions& gl = *gl_;
    // Rounded to bytes as vertex colours are, so a clear and a quad of one colour match.
    gl.ClearColor(toByte(clear.r) / 255.f, toByte(clear.g) / 255.f, toByte(clear.b) / 255.f, toByte(clear.a) / 255.f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

// Only stages the triangles: they are judged and sent at flush, in the order they came. Indices
// count from the start of this call's vertices. Quads of a sprite are split into an item each, so
// that each can be hidden or cut on its own.
void GlDevice::drawTriangles(std::uint32_t texture, std::span<const DrawVertex> vertices,
                                   std::span<const int> indices) {
    if (!ok_ || vertices.empty()) return;
    if (vertices.size() > 0xFFFF) return;  // more than one call's worth: the renderer never sends that
    if (texture >= regions_.size()) texture = 0;
    const Region& r = regions_[texture];
    auto stage = [&](std::span<const DrawVertex> corners, std::span<const int> triangles) {
        // Offsets, not pointers, because the staging arrays move as they grow.
        items_.push_back({texture, std::uint32_t(staged_.size()), std::uint32_t(corners.size()),
                          std::uint32_t(stagedIndices_.size()), std::uint32_t(triangles.size())});
        staged_.insert(staged_.end(), corners.begin(), corners.end());
        stagedIndices_.insert(stagedIndices_.end(), triangles.begin(), triangles.end());
    };
    // The renderer's quads come four corners and two triangles each.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    // Splitting is worth it only for regions with a shape of their own. The index list must then
    // be the exact quad pattern: for eight vertices, 0 1 2 0 2 3 and 4 5 6 4 6 7.
    bool quads = (r.outlineCount || r.interiorCount) && vertices.size() % 4 == 0 &&
                 indices.size() == vertices.size() / 4 * 6;
    for (std::size_t i = 0; quads && i < indices.size(); ++i)
        quads = indices[i] == int(i / 6 * 4) + kQuad[i % 6];
    if (!quads) return stage(vertices, indices);
    for (std::size_t q = 0; q < vertices.size(); q += 4) {
        const auto quad = vertices.subspan(q, 4);
        // A whole picture is staged without indices, since emit builds its triangles from the
        // outline; a quad showing part of a picture, or of uneven colour, keeps its two triangles.
        if (wholePicture(quad))
            stage(quad, {});
        else
            stage(quad, kQuad);
    }
}

// Whether a quad shows the full image, corners in the expected order, in one colour. Only then do
// the outline and interior, which are stored relative to the image, apply to it.
bool GlDevice::wholePicture(std::span<const DrawVertex> quad) {
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Color& c = quad[0].color;
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = quad[std::size_t(i)];
        if (v.uv.x != uvs[i].x || v.uv.y != uvs[i].y) return false;
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
    }
    // The placing must carry (1, 1) to the quad's third corner within a hundredth of a pixel. A
    // bent quad fails this and is drawn as ordinary triangles, because one placing cannot describe
    // it.
    const Vec2 far = quad[2].position - placing(quad.data()).at({1, 1});
    return std::abs(far.x) <= 0.01f && std::abs(far.y) <= 0.01f;
}

// Maps the picture's stored outline or interior to pixels by the quad's placing. `out` needs room
// for kMaxOutline corners, and the result points into it, so it lives no longer than that array.
std::span<const Vec2> GlDevice::onScreen(const Item& item, bool interior, Vec2* out) const {
    const Region& r = regions_[item.texture];
    const DrawVertex* quad = staged_.data() + item.first;
    const std::uint32_t first = interior ? r.interiorFirst : r.outlineFirst;
    const std::uint32_t count = interior ? r.interiorCount : r.outlineCount;
    if (count == 0) {
        // An unknown interior must hide nothing, whereas an unknown outline falls back to the
        // whole quad, which is the cautious answer in both cases.
        if (interior) return {};
        for (int i = 0; i < 4; ++i) out[i] = quad[i].position;
        return {out, 4};
    }
    const Placing place = placing(quad);
    for (std::uint32_t i = 0; i < count; ++i) out[i] = place.at(outlines_[first + i]);
    return {out, count};
}

// Decides how each item shows, before any is emitted. It runs from the last item to the first
// because later items lie on top: when an item is judged, the grid holds just what covers it. When
// the last frame was shallow, items are not tested and show whole.
void GlDevice::sweep() {
    pieces_.clear();
    shapes_.clear();
    // Judged by the frame before, which a frame is much like; either way it looks the same.
    const bool sweeping = hideCovered_ && covered_ >= kDeepEnough * framePixels_.x * framePixels_.y;
    // Summed anew for the next decision. With kDeepEnough at 4, a frame of 1280 x 720 pixels is
    // swept after pictures totalling 3,686,400 pixels.
    covered_ = 0;
    if (sweeping) cover_.reset(int(framePixels_.x), int(framePixels_.y));
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        Item& item = *it;
        // The placing's determinant is the area of the picture in pixels, and its sign only tells
        // a mirrored one. Parts off the frame count as well.
        if (item.picture()) covered_ += std::abs(placing(staged_.data() + item.first).det());
        if (!sweeping) {
            item.show = Item::Show::Whole;
            if (item.picture()) {
                Vec2 corners[kMaxOutline];
                // Even unswept, a picture is drawn by its outline and not its quad, which spares
                // filling its clear margins.
                keepShape(item, onScreen(item, false, corners));
            }
        } else if (item.picture()) {
            sweepPicture(item);
        } else {
            // Any other triangles show whole unless every tile of their box is hidden; they hide nothing.
            Vec2 low = staged_[item.first].position, high = low;
            for (std::uint32_t i = 1; i < item.count; ++i) {
                const Vec2 p = staged_[item.first + i].position;
                low = {std::min(low.x, p.x), std::min(low.y, p.y)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            }
            const Vec2 box[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
            // Hidden until a row proves otherwise, so a box wholly off the frame, which has no
            // rows, stays hidden.
            item.show = Item::Show::Hidden;
            for (const CoverGrid::Row& row : cover_.rows(box))
                if (!cover_.hidden(row.row, row.outer0, row.outer1)) {
                    item.show = Item::Show::Whole;
                    break;
                }
        }
        hiddenItems_ += item.show == Item::Show::Hidden;
    }
}

// Copies the corners into shapes_, as those given live in the caller's local array. The range
// stays good until the next sweep clears shapes_.
void GlDevice::keepShape(Item& item, std::span<const Vec2> shape) {
    item.shapeFirst = std::uint32_t(shapes_.size());
    item.shapeCount = std::uint32_t(shape.size());
    shapes_.insert(shapes_.end(), shape.begin(), shape.end());
}

// Judges one picture against what lies above it: hidden, whole within a tightened outline, or in
// four pieces around a covered box. Only then does it add its own interior to the grid, for the
// items below it.
void GlDevice::sweepPicture(Item& item) {
    const Region& r = regions_[item.texture];
    const DrawVertex* quad = staged_.data() + item.first;
    Vec2 corners[kMaxOutline];
    const std::span<const CoverGrid::Row> rows = cover_.rows(onScreen(item, false, corners));
    CoverGrid::Count under;
    for (const CoverGrid::Row& row : rows) {
        const CoverGrid::Count n = cover_.count(row.row, row.outer0, row.outer1);
        under.tiles += n.tiles, under.hidden += n.hidden;
    }
    if (under.hidden == under.tiles) {  // every tile, or none on the frame
        item.show = Item::Show::Hidden;
        return;
    }
    item.show = Item::Show::Whole;
    Vec2 shape[kMaxShape], spare[kMaxShape];
    // The same fallback as onScreen: no outline means the quad's four corners.
    int n = int(r.outlineCount ? r.outlineCount : 4);
    std::copy(corners, corners + n, shape);
    // A picture with next to no area gives cuts nothing to work on, so it skips both kinds of
    // cutting.
    const bool flat = std::abs(placing(quad).det()) < 1e-6f;
    // Where it shows lies within eight sides around the tiles it shows in: its outline cut to
    // them costs no more triangles and leaves out hidden edges. With nothing hidden under it, it
    // is drawn whole at once.
    if (!flat && under.hidden > 0) {
        // How far the visible tiles extend in each of the eight directions, starting below any
        // value so that the first visible row sets it.
        float reach[kSides];
        std::fill(std::begin(reach), std::end(reach), -std::numeric_limits<float>::infinity());
        for (const CoverGrid::Row& row : rows) {
            float a = 0, b = 0;
            bool any = false;
            cover_.shown(row.row, row.outer0, row.outer1, [&](float x0, float x1) {
                // The first run sets the left end and the last one the right, so covered gaps
                // between runs stay inside the reach.
                if (!any) a = x0;
                b = x1;
                any = true;
            });
            if (!any) continue;
            for (int k = 0; k < kSides; ++k) {
                const Vec2 n = kSideNormals[k];
                // The farthest corner of this row's visible stretch along n. A direction pointing
                // right and down takes (b, y1); one pointing left and up takes (a, y0).
                reach[k] = std::max(reach[k], n.x * (n.x >= 0 ? b : a) + n.y * (n.y >= 0 ? row.y1 : row.y0));
            }
        }
        for (int k = 0; k < kSides && n >= 3; ++k) {
            const Vec2 d = kSideNormals[k];
            float extent = -std::numeric_limits<float>::infinity();
            // How far the shape as cut so far extends this way, so a side already trimmed by an
            // earlier cut is not cut again for nothing.
            for (int i = 0; i < n; ++i) extent = std::max(extent, d.x * shape[i].x + d.y * shape[i].y);
            if (reach[k] >= extent - 1) continue;  // cuts off too little to be worth a corner
            // The cut reads its input while it writes, so it goes to a second array and is copied
            // back.
            n = clipConvex(shape, n, spare, kSideNormals[k], reach[k]);
            std::copy(spare, spare + n, shape);
        }
    }
    // Less than a triangle is left, so there is nothing to draw.
    if (n < 3) {
        item.show = Item::Show::Hidden;
        return;
    }
    // Kept for both ways of showing: emit cuts the four pieces out of this same shape.
    keepShape(item, std::span(shape, std::size_t(n)));
    // Where enough of it is hidden in one box, it is drawn around the box: each piece costs the
    // rasteriser a few triangles to set up, worth a few tiles of fill.
    const CoverGrid::TileBox box =
        under.hidden >= kWorthCutting && !flat ? cover_.largestHidden(rows) : CoverGrid::TileBox{};
    if (box.reached >= kWorthCutting) {
        constexpr float kFar = 1e9f;
        // Tiles to pixels, with the last tile included: columns 2 to 4 and rows 3 to 5 leave out x
        // from 16 to 40 and y from 24 to 48.
        const float x0 = float(box.column0 * CoverGrid::kTile), x1 = float((box.column1 + 1) * CoverGrid::kTile);
        const float y0 = float(box.row0 * CoverGrid::kTile), y1 = float((box.row1 + 1) * CoverGrid::kTile);
        item.show = Item::Show::Pieces;
        item.pieceFirst = std::uint32_t(pieces_.size());
        // Above, left, right and below the covered box. The outer sides lie far beyond any frame,
        // so the pieces together cover the shape except for the box, without overlapping.
        pieces_.insert(pieces_.end(), {{-kFar, -kFar, kFar, y0}, {-kFar, y0, x0, y1}, {x1, y0, kFar, y1},
                                       {-kFar, y1, kFar, kFar}});
        item.pieceCount = 4;
    }
    // In an opaque colour its interior hides what lies under it.
    if (r.interiorCount && toByte(quad[0].color.a) == 255) {
        Vec2 inner[kMaxOutline];
        // This call overwrites the rows held in `rows`, so it must stay after their last use.
        // Coming after the picture's own test, it also keeps the picture from hiding itself.
        for (const CoverGrid::Row& row : cover_.rows(onScreen(item, true, inner)))
            if (row.inner0 < row.inner1) cover_.hide(row.row, row.inner0, row.inner1);
    }
}

// Turns a swept item into vertices and indices. Items that are not pictures pass through with
// their own triangles; a picture becomes one polygon, or up to four when a box is left out. The
// sweep must have set its shape and pieces.
void GlDevice::emit(const Item& item) {
    const Region& r = regions_[item.texture];
    const std::span<const DrawVertex> staged(staged_.data() + item.first, item.count);
    if (!item.picture())
        return emitTriangles(r, staged, std::span<const int>(stagedIndices_.data() + item.indexFirst, item.indexCount));
    const Color color = staged[0].color;
    const std::span<const Vec2> shape(shapes_.data() + item.shapeFirst, item.shapeCount);
    const Placing place = placing(staged.data());
    DrawVertex out[kMaxPiece];
    // Its texels are where the whole picture puts them. A pixel whose middle falls on the line
    // between two texels (every pixel, at half size) takes the one after it, whatever triangle it
    // is in: a piece's corners are worked out anew, and rounding must not pick one texel in one
    // piece and its neighbour in the next.
    const Page& page = pages_[r.page];
    // uvSize times the page width is the image's width in texels, so this is 1/64 texel as a share
    // of the picture: about 0.00012 for one 128 wide.
    const Vec2 tie{kTieShift / (r.uvSize.x * float(page.width)), kTieShift / (r.uvSize.y * float(page.height))};
    auto polygon = [&](const Vec2* corners, int n) {
        // The uv is worked out back from the pixel position, which keeps a texel on its pixel
        // however the outline was cut.
        for (int k = 0; k < n; ++k) out[k] = {corners[k], place.unit(corners[k]) + tie, color};
        emitPolygon(r, std::span(out, std::size_t(n)));
    };
    if (item.show == Item::Show::Whole) {
        // Without area, a pixel cannot be traced back to a uv, so the quad's own corners and uvs
        // are used.
        if (place.det() == 0 || shape.empty()) return emitPolygon(r, staged);  // a picture with no area
        return polygon(shape.data(), int(shape.size()));
    }
    for (std::uint32_t i = 0; i < item.pieceCount; ++i) {
        const Box& box = pieces_[item.pieceFirst + i];
        Vec2 a[kMaxPiece], b[kMaxPiece];
        std::copy(shape.begin(), shape.end(), a);
        int n = int(shape.size());
        // A lower bound is written as an upper one: x >= x0 is -x <= -x0. The four cuts swap the
        // two arrays back and forth and so end in `a`.
        n = clipConvex(a, n, b, {-1, 0}, -box.x0);
        n = clipConvex(b, n, a, {1, 0}, box.x1);
        n = clipConvex(a, n, b, {0, -1}, -box.y0);
        n = clipConvex(b, n, a, {0, 1}, box.y1);
        // A piece the shape does not reach is cut away to nothing and skipped.
        if (n >= 3) polygon(a, n);
    }
}

// Sends a convex polygon as a fan from its first corner: five corners give the triangles 0 1 2, 0
// 2 3 and 0 3 4. Convexity is what keeps the fan inside the outline.
void GlDevice::emitPolygon(const Region& r, std::span<const DrawVertex> corners) {
    if (vertices_.size() + corners.size() > 0xFFFF) submit();  // 16-bit indices, as ES 2 has them
    bool plain = true;
    const std::size_t base = addVertices(r, corners, plain);
    // Taken after the possible submit, which empties the arrays and starts the counts again at 0.
    const int first = int(indices_.size());
    for (std::size_t i = 1; i + 1 < corners.size(); ++i)
        indices_.insert(indices_.end(), {std::uint16_t(base), std::uint16_t(base + i), std::uint16_t(base + i + 1)});
    addDraw(r, first, int(indices_.size()) - first, plain);
}

void GlDevice::emitTriangles(const Region& r, std::span<const DrawVertex> vertices, std::span<const int> indices) {
    // A single call always fits an emptied buffer, since drawTriangles refuses more than 0xFFFF
    // vertices.
    if (vertices_.size() + vertices.size() > 0xFFFF) submit();
    bool plain = true;
    const std::size_t base = addVertices(r, vertices, plain);
    const int first = int(indices_.size());
    // Indices counted from the item's first vertex; base moves them to where the vertices landed
    // in the shared buffer.
    for (int i : indices) indices_.push_back(std::uint16_t(base + std::size_t(i)));
    addDraw(r, first, int(indices.size()), plain);
}

// Appends the vertices with their uv moved from the picture's 0 to 1 range into its rectangle on
// the page, and returns the index of the first. `plain` is only ever cleared here, so the caller
// starts it at true.
std::size_t GlDevice::addVertices(const Region& r, std::span<const DrawVertex> vertices, bool& plain) {
    const std::size_t base = vertices_.size();
    for (const DrawVertex& v : vertices) {
        const Vertex out{v.position.x, v.position.y, r.uvMin.x + v.uv.x * r.uvSize.x, r.uvMin.y + v.uv.y * r.uvSize.y,
                         toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)};
        // The four bytes and-ed together give 255 only when each is 255, that is white and opaque.
        plain = plain && (out.r & out.g & out.b & out.a) == 255;
        vertices_.push_back(out);
    }
    return base;
}

// Extends the last run when the new indices follow it on the same page, and opens another
// otherwise. Only neighbours are joined, so drawing order is kept: pages 0, 0, 1, 0 make three
// runs.
void GlDevice::addDraw(const Region& r, int first, int count, bool plain) {
    // A run with any tint in it draws with the tinting program, which shows the plain ones as they are.
    if (!draws_.empty() && draws_.back().page == r.page && draws_.back().first + draws_.back().count == first) {
        draws_.back().count += count;
        draws_.back().plain = draws_.back().plain && plain;
    } else {
        draws_.push_back({r.page, first, count, plain});
    }
}

// Sweeps, emits and submits what is queued. The order is fixed: emit reads what the sweep decided,
// and the staging arrays are cleared only after the last item has been read from them.
void GlDevice::flush() {
    if (items_.empty()) return;
    sweep();
    for (const Item& item : items_)
        if (item.show != Item::Show::Hidden) emit(item);
    submit();
    items_.clear();
    staged_.clear();
    stagedIndices_.clear();
    pieces_.clear();
}

void GlDevice::submit() {
    // Nothing to draw, yet vertices may have been added without indices; they are dropped so that
    // the next batch starts at 0.
    if (indices_.empty()) {
        vertices_.clear();
        draws_.clear();
        return;
    }
    GlFunctions& gl = *gl_;
    // Replaces the whole contents of both bound buffers, so a batch never reads what an earlier
    // one left.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint16_t)), indices_.data(),
                  GL_STREAM_DRAW);
    for (const Draw& d : draws_) {
        // The program changes only between runs that differ in tint; both share the buffers and
        // attribute locations, so nothing else needs setting again.
        if (programs_[d.plain] != currentProgram_) {
            currentProgram_ = programs_[d.plain];
            gl.UseProgram(currentProgram_);
        }
        gl.BindTexture(GL_TEXTURE_2D, pages_[d.page].texture);
        gl.DrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_SHORT,
                        reinterpret_cast<void*>(std::size_t(d.first) * sizeof(std::uint16_t)));
        ++callsThisFrame_;
    }
    vertices_.clear();
    indices_.clear();
    draws_.clear();
}

// Sends what is still queued, then ages the text cache. Flushing comes first because the queued
// items look up their regions by id, and the loop below hands ids back for use by other images.
void GlDevice::endFrame() {
    if (ok_) flush();
    drawCalls_ = callsThisFrame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Lines not asked for in more than kTextKeepFrames frames are forgotten. Their ids can be
        // used again at once, but the space on the page is regained only when dropText rewinds the
        // pages.
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.info.id) freeRegions_.push_back(it->second.info.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads the target back with the top row first. It holds what has been submitted; items still
// staged are not in it. Empty when the device is not usable or has no area.
RgbaImage GlDevice::readFrame() const {
    RgbaImage frame;
    if (!ok_) return frame;
    const int w = int(pixelSize().x), h = int(pixelSize().y);
    if (w <= 0 || h <= 0) return frame;
    GlFunctions& gl = *gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // Rows of four-byte pixels are always a multiple of 4 long, so GL adds no padding and the
    // buffer size below is exact.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<std::uint8_t> rows(std::size_t(w) * std::size_t(h) * 4);
    gl.ReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    frame.width = w;
    frame.height = h;
    frame.pixels.resize(rows.size());
    for (int y = 0; y < h; ++y)  // GL's rows go bottom up
        std::copy_n(rows.data() + std::size_t(h - 1 - y) * std::size_t(w) * 4, std::size_t(w) * 4,
                    frame.pixels.data() + std::size_t(y) * std::size_t(w) * 4);
    return frame;
}

}  // namespace backend_gl
