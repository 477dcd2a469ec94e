#include "backend_gl/gl_device.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#ifndef __EMSCRIPTEN__
#define GL_GLES_PROTOTYPES 0  // looked up by name: the desktop's GL library is the context's own
#endif
#include <GLES2/gl2.h>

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
constexpr int kPad = 1;                         // clear texels around each image
constexpr std::uint32_t kMaxOutline = 16;       // corners of a sprite's outline that are drawn
// Depth steps between one drawn item and the next, four of a 16-bit depth buffer's so rounding
// never makes two the same; the depth buffer is cleared again after this many items.
constexpr int kDepthSteps = 16383;
// How many times over the sprites of a frame must cover the screen before their interiors are
// drawn apart: the depth test costs every covered pixel, and pays only where they lie deep
// (measured on Mesa's software rasteriser: a loss at 2.4 deep, a third less at 24).
constexpr float kDeepEnough = 4;

const char* kVertexShader = R"(
attribute vec3 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScale;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = vec4(aColor.rgb * aColor.a, aColor.a);
    gl_Position = vec4(aPosition.x * uScale.x - 1.0, 1.0 - aPosition.y * uScale.y, aPosition.z, 1.0);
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
attribute vec3 aPosition;
attribute vec2 aUv;
uniform vec2 uScale;
varying vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.x * uScale.x - 1.0, 1.0 - aPosition.y * uScale.y, aPosition.z, 1.0);
}
)";

const char* kPlainFragmentShader = R"(
uniform sampler2D uTexture;
varying vec2 vUv;
void main() {
    gl_FragColor = texture2D(uTexture, vUv);
}
)";

std::uint8_t toByte(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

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

unsigned link(GlFunctions& gl, const char* vertex, const char* fragment, int& scaleLocation) {
    const GLuint vs = compile(gl, GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(gl, GL_FRAGMENT_SHADER, fragment);
    if (!vs || !fs) return 0;
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.BindAttribLocation(program, 0, "aPosition");
    gl.BindAttribLocation(program, 1, "aUv");
    gl.BindAttribLocation(program, 2, "aColor");
    gl.LinkProgram(program);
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
    gl.UseProgram(program);
    gl.Uniform1i(gl.GetUniformLocation(program, "uTexture"), 0);
    scaleLocation = gl.GetUniformLocation(program, "uScale");
    return program;
}

}  // namespace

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
    maxTexture_ = std::min(maxTexture_, 2048);

    programs_[0] = link(gl, kVertexShader, kFragmentShader, scaleLocations_[0]);
    programs_[1] = link(gl, kPlainVertexShader, kPlainFragmentShader, scaleLocations_[1]);
    if (!programs_[0] || !programs_[1]) return;
    gl.GenBuffers(1, &vertexBuffer_);
    gl.GenBuffers(1, &indexBuffer_);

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
        gl.GenRenderbuffers(1, &depthBuffer_);
        gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, int(offscreenSize_.x), int(offscreenSize_.y));
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
        if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            logError("GL: cannot draw into an offscreen framebuffer");
            return;
        }
    }

    // Without depth bits every quad is blended back to front.
    GLint depthBits = 0;
    gl.GetIntegerv(GL_DEPTH_BITS, &depthBits);
    depth_ = depthBits >= 16;

    // Page 0 starts with a white block: plain quads sample it, so they batch with sprites.
    regions_.push_back({});
    std::uint32_t page = 0;
    int x = 0, y = 0;
    constexpr int kWhite = 4;
    if (!place(kWhite, kWhite, false, page, x, y)) return;
    pixels_.assign(kWhite * kWhite * 4, 255);
    gl.BindTexture(GL_TEXTURE_2D, pages_[page].texture);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    const float pw = float(pages_[page].width), ph = float(pages_[page].height);
    regions_[0] = {page, {(float(x) + kWhite / 2.f) / pw, (float(y) + kWhite / 2.f) / ph}, {}};

    vertices_.reserve(8192);
    indices_.reserve(12288);
    draws_.reserve(256);
    opaqueIndices_.reserve(12288);
    opaqueDraws_.reserve(256);
    ok_ = true;
    logInfo(std::string("drawing through OpenGL: ") + reinterpret_cast<const char*>(gl.GetString(GL_VERSION)) +
            ", " + reinterpret_cast<const char*>(gl.GetString(GL_RENDERER)));
}

GlDevice::~GlDevice() {
    GlFunctions& gl = *gl_;
    if (!gl.DeleteTextures) return;
    for (const Page& p : pages_) gl.DeleteTextures(1, &p.texture);
    if (colorTexture_) gl.DeleteTextures(1, &colorTexture_);
    if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
    if (depthBuffer_) gl.DeleteRenderbuffers(1, &depthBuffer_);
    if (vertexBuffer_) gl.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl.DeleteBuffers(1, &indexBuffer_);
    for (unsigned p : programs_)
        if (p) gl.DeleteProgram(p);
}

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
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Elsewhere a fresh texture's texels are undefined.
    const std::uint8_t* clear = nullptr;
    if (!setup_.texturesStartClear) {
        pixels_.assign(std::size_t(w) * std::size_t(h) * 4, 0);
        clear = pixels_.data();
    }
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    pages_.push_back(p);
    return std::uint32_t(pages_.size() - 1);
}

bool GlDevice::place(int w, int h, bool text, std::uint32_t& page, int& x, int& y) {
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    if (pw > maxTexture_ || ph > maxTexture_) {
        logError("GL: an image of " + std::to_string(w) + "x" + std::to_string(h) + " is larger than a texture");
        return false;
    }
    auto fits = [&](Page& p) {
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
    for (std::uint32_t i = 0; i < pages_.size(); ++i)
        if (pages_[i].text == text && fits(pages_[i])) {
            page = i;
            return true;
        }
    int textPages = 0;
    for (const Page& p : pages_) textPages += p.text;
    if (text && textPages >= kTextPages) textPagesFull_ = true;  // packed again next frame
    const int side = maxTexture_;
    page = newPage(side, text ? std::max(side / 2, ph) : side, text);
    return fits(pages_[page]);
}

void GlDevice::upload(std::uint32_t page, int x, int y, const RgbaImage& image) {
    const int w = image.width, h = image.height;
    pixels_.resize(std::size_t(w) * std::size_t(h) * 4);
    for (int row = 0; row < h; ++row) {
        const std::uint8_t* src = image.pixels.data() + std::size_t(row) * std::size_t(w) * 4;
        std::uint8_t* dst = pixels_.data() + std::size_t(row) * std::size_t(w) * 4;
        for (int i = 0; i < w; ++i, src += 4, dst += 4) {
            const unsigned a = src[3];
            for (int c = 0; c < 3; ++c) dst[c] = std::uint8_t((src[c] * a + 127) / 255);
            dst[3] = std::uint8_t(a);
        }
    }
    GlFunctions& gl = *gl_;
    gl.BindTexture(GL_TEXTURE_2D, pages_[page].texture);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
}

std::uint32_t GlDevice::replaceImage(std::uint32_t id, const RgbaImage& image) {
    Region& r = regions_[id];
    const Page& p = pages_[r.page];
    upload(r.page, int(std::lround(r.uvMin.x * float(p.width))), int(std::lround(r.uvMin.y * float(p.height))), image);
    const std::vector<Vec2> outline = spriteOutline(image);
    r.outlineFirst = std::uint32_t(outlines_.size());
    r.outlineCount = std::uint32_t(outline.size());
    outlines_.insert(outlines_.end(), outline.begin(), outline.end());
    return id;
}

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
        if (!text) {  // text regions come and go; sprites stay, and so do their outlines
            const std::vector<Vec2> outline = spriteOutline(image);
            r.outlineFirst = std::uint32_t(outlines_.size());
            r.outlineCount = std::uint32_t(outline.size());
            outlines_.insert(outlines_.end(), outline.begin(), outline.end());
            if (depth_) {
                const SpriteSplit split = spriteSplit(image);
                if (!split.empty()) {
                    r.splitCorners = std::uint32_t(outlines_.size());
                    outlines_.insert(outlines_.end(), split.corners.begin(), split.corners.end());
                    r.interiorFirst = std::uint32_t(splitIndices_.size());
                    r.interiorCount = std::uint32_t(split.interior.size());
                    splitIndices_.insert(splitIndices_.end(), split.interior.begin(), split.interior.end());
                    r.rimFirst = std::uint32_t(splitIndices_.size());
                    r.rimCount = std::uint32_t(split.rim.size());
                    splitIndices_.insert(splitIndices_.end(), split.rim.begin(), split.rim.end());
                }
            }
        }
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
        if (old.id && old.size == platform::Vec2{float(image.width), float(image.height)})
            info = {replaceImage(old.id, image), old.size};
        else if (std::uint32_t id = addImage(image, false))
            info = {id, {float(image.width), float(image.height)}};
    } else {
        logError("cannot read sprite " + key + ": " + error);
    }
    info.stamp = sprite.stamp;
    sprites_[key] = info;
    return info;
}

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
    texts_[key] = {info, frame_};
    return info;
}

float GlDevice::textWidth(std::string_view text, const TextStyle& style, float pixelSize, const Font* font) {
    return setup_.text->textWidth(text, style, pixelSize, font);
}

float GlDevice::lineHeight(const TextStyle& style, float pixelSize, const Font* font) {
    return setup_.text->lineHeight(style, pixelSize, font);
}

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
    GlFunctions& gl = *gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.Viewport(0, 0, int(framePixels_.x), int(framePixels_.y));
    for (int i : {1, 0}) {  // the tinting one stays in use
        gl.UseProgram(programs_[i]);
        gl.Uniform2f(scaleLocations_[i], 2 / framePixels_.x, 2 / framePixels_.y);
    }
    currentProgram_ = programs_[0];
    gl.Disable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // premultiplied
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl.EnableVertexAttribArray(0);
    gl.EnableVertexAttribArray(1);
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                           reinterpret_cast<void*>(offsetof(Vertex, r)));
}

void GlDevice::beginFrame(Color clear) {
    ++frame_;
    callsThisFrame_ = 0;
    // Judged by the frame before, which a frame is much like; either way it looks the same.
    const Vec2 screen = pixelSize();
    splitting_ = depth_ && screen.x > 0 && screen.y > 0 && covered_ >= kDeepEnough * screen.x * screen.y;
    covered_ = 0;
    depthItems_ = 0;
    depthCleared_ = false;
    if (!ok_) return;
    if (textPagesFull_) dropText();
    framePixels_ = pixelSize();
    bindFrameState();
    GlFunctions& gl = *gl_;
    gl.ClearColor(toByte(clear.r) / 255.f, toByte(clear.g) / 255.f, toByte(clear.b) / 255.f, toByte(clear.a) / 255.f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::drawTriangles(std::uint32_t texture, std::span<const DrawVertex> vertices,
                                   std::span<const int> indices) {
    if (!ok_ || vertices.empty()) return;
    if (vertices.size() > 0xFFFF) return;  // more than one call's worth: the renderer never sends that
    const Region& r = texture < regions_.size() ? regions_[texture] : regions_[0];
    // The renderer's quads come four corners and two triangles each.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    bool quads = (r.outlineCount || r.interiorCount) && vertices.size() % 4 == 0 &&
                 indices.size() == vertices.size() / 4 * 6;
    for (std::size_t i = 0; quads && i < indices.size(); ++i)
        quads = indices[i] == int(i / 6 * 4) + kQuad[i % 6];
    if (!quads) return append(r, vertices, indices, nextDepth());
    for (std::size_t q = 0; q < vertices.size(); q += 4) {
        const auto quad = vertices.subspan(q, 4);
        if (!appendOutlined(r, quad)) append(r, quad, kQuad, nextDepth());
    }
}

namespace {
constexpr int kQuadFan[6] = {0, 1, 2, 0, 2, 3};
constexpr std::uint32_t kSplitCorners = 16;  // as spriteSplit makes them
}

float GlDevice::nextDepth() {
    if (!splitting_) return 0;  // nothing tests depth this frame
    if (depthItems_ == kDepthSteps) {  // out of steps: what is queued is drawn, and depth starts again
        flush();
        depthItems_ = 0;
        depthCleared_ = false;
    }
    ++depthItems_;
    // Later items nearer, so a depth test of less lets an item hide those drawn before it.
    return 1.f - 2.f * float(depthItems_) / float(kDepthSteps + 1);
}

bool GlDevice::appendOutlined(const Region& r, std::span<const DrawVertex> quad) {
    // The whole picture, in one colour, on a parallelogram (any affine placing of it).
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        const DrawVertex& v = quad[std::size_t(i)];
        if (v.uv.x != uvs[i].x || v.uv.y != uvs[i].y) return false;
        const Color& c = quad[0].color;
        if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
    }
    const Vec2 origin = quad[0].position, across = quad[1].position - origin, down = quad[3].position - origin;
    const Vec2 far = quad[2].position - (origin + across + down);
    if (std::abs(far.x) > 0.01f || std::abs(far.y) > 0.01f) return false;
    const float z = nextDepth();
    DrawVertex corners[kSplitCorners > kMaxOutline ? kSplitCorners : kMaxOutline];
    int fan[(kMaxOutline - 2) * 3];
    for (std::uint32_t i = 0; i + 2 < kMaxOutline; ++i) fan[i * 3] = 0, fan[i * 3 + 1] = int(i + 1), fan[i * 3 + 2] = int(i + 2);
    auto polygon = [&](std::uint32_t first, std::uint32_t count) {
        for (std::uint32_t i = 0; i < count; ++i) {
            const Vec2 uv = outlines_[first + i];
            corners[i] = {origin + across * uv.x + down * uv.y, uv, quad[0].color};
        }
        return std::span(corners, count);
    };
    covered_ += std::abs(across.x * down.y - across.y * down.x);
    // In an opaque colour the interior shows as the picture has it: drawn apart, unblended, and
    // the rim around it blended with the rest.
    if (splitting_ && r.interiorCount && toByte(quad[0].color.a) == 255) {
        if (vertices_.size() + kSplitCorners > 0xFFFF) flush();
        bool plain = true;
        const std::size_t base = addVertices(r, polygon(r.splitCorners, kSplitCorners), z, plain);
        const std::span<const std::uint8_t> split(splitIndices_);
        addTriangles(r, base, split.subspan(r.interiorFirst, r.interiorCount), plain, true);
        addTriangles(r, base, split.subspan(r.rimFirst, r.rimCount), plain, false);
    } else if (r.outlineCount)
        append(r, polygon(r.outlineFirst, r.outlineCount), std::span(fan, (r.outlineCount - 2) * 3), z);
    else
        append(r, quad, kQuadFan, z);
    return true;
}

void GlDevice::append(const Region& r, std::span<const DrawVertex> vertices, std::span<const int> indices, float z) {
    if (vertices_.size() + vertices.size() > 0xFFFF) flush();  // 16-bit indices, as ES 2 has them
    bool plain = true;
    const std::size_t base = addVertices(r, vertices, z, plain);
    addTriangles(r, base, indices, plain, false);
}

std::size_t GlDevice::addVertices(const Region& r, std::span<const DrawVertex> vertices, float z, bool& plain) {
    const std::size_t base = vertices_.size();
    for (const DrawVertex& v : vertices) {
        const Vertex out{v.position.x, v.position.y, z, r.uvMin.x + v.uv.x * r.uvSize.x,
                         r.uvMin.y + v.uv.y * r.uvSize.y, toByte(v.color.r), toByte(v.color.g),
                         toByte(v.color.b), toByte(v.color.a)};
        plain = plain && (out.r & out.g & out.b & out.a) == 255;
        vertices_.push_back(out);
    }
    return base;
}

template <class Index>
void GlDevice::addTriangles(const Region& r, std::size_t base, std::span<const Index> indices, bool plain,
                            bool opaque) {
    std::vector<std::uint16_t>& list = opaque ? opaqueIndices_ : indices_;
    std::vector<Draw>& draws = opaque ? opaqueDraws_ : draws_;
    const int first = int(list.size());
    for (Index i : indices) list.push_back(std::uint16_t(base + std::size_t(i)));
    const int count = int(indices.size());
    // A run with any tint in it draws with the tinting program, which shows the plain ones as they are.
    if (!draws.empty() && draws.back().page == r.page && draws.back().first + draws.back().count == first) {
        draws.back().count += count;
        draws.back().plain = draws.back().plain && plain;
    } else
        draws.push_back({r.page, first, count, plain});
}

void GlDevice::flush() {
    if (indices_.empty() && opaqueIndices_.empty()) return;
    GlFunctions& gl = *gl_;
    // The opaque interiors go after the blended triangles, nearest first (triangles reversed), so
    // each pixel is filled once by the nearest and the depth test turns the others away early.
    for (auto d = opaqueDraws_.rbegin(); d != opaqueDraws_.rend(); ++d) {
        const int first = int(indices_.size());
        for (int t = d->first + d->count - 3; t >= d->first; t -= 3)
            indices_.insert(indices_.end(), opaqueIndices_.begin() + t, opaqueIndices_.begin() + t + 3);
        d->first = first;
    }
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(std::uint16_t)), indices_.data(),
                  GL_STREAM_DRAW);
    auto draw = [&](const Draw& d) {
        if (programs_[d.plain] != currentProgram_) {
            currentProgram_ = programs_[d.plain];
            gl.UseProgram(currentProgram_);
        }
        gl.BindTexture(GL_TEXTURE_2D, pages_[d.page].texture);
        gl.DrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_SHORT,
                        reinterpret_cast<void*>(std::size_t(d.first) * sizeof(std::uint16_t)));
        ++callsThisFrame_;
    };
    if (!opaqueDraws_.empty()) {
        if (!depthCleared_) {
            gl.DepthMask(GL_TRUE);
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            depthCleared_ = true;
        }
        gl.Enable(GL_DEPTH_TEST);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
        for (auto d = opaqueDraws_.rbegin(); d != opaqueDraws_.rend(); ++d) draw(*d);
        gl.DepthMask(GL_FALSE);
        gl.Enable(GL_BLEND);
    }
    // The rest back to front, blended, behind any interior drawn nearer (when one was).
    if (depthCleared_) gl.Enable(GL_DEPTH_TEST);
    for (const Draw& d : draws_) draw(d);
    gl.Disable(GL_DEPTH_TEST);
    vertices_.clear();
    indices_.clear();
    draws_.clear();
    opaqueIndices_.clear();
    opaqueDraws_.clear();
}

void GlDevice::endFrame() {
    if (ok_) flush();
    drawCalls_ = callsThisFrame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.info.id) freeRegions_.push_back(it->second.info.id);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

RgbaImage GlDevice::readFrame() const {
    RgbaImage frame;
    if (!ok_) return frame;
    const int w = int(pixelSize().x), h = int(pixelSize().y);
    if (w <= 0 || h <= 0) return frame;
    GlFunctions& gl = *gl_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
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
