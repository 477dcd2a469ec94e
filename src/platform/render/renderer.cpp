/*
 * Turns the engine's draw list into batched textured quads, one frame at a time. For a drawable
 * item it builds a matrix from local units to screen pixels; the image, text or skeleton code then
 * works out rectangles in local units, and quad() appends their corners to a pending batch that
 * flush() hands to the device. The batch vectors, the batch's texture and the sprite lists are
 * members reused from frame to frame. When the list has been rebuilt its sprites are prepared
 * before drawing, the visible ones at once and the rest at the start of the next frame.
 */
#include "platform/render/renderer.h"
#include "platform/render/text_layout.h"

#include <cmath>

#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/assets/resources.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/widgets.h"

namespace platform {

Renderer::Renderer(Engine& engine, RenderDevice& device, Resources* resources)
    : engine_(engine), device_(device), resources_(resources) {
    // Room for 1024 quads at 4 vertices and 6 indices each. Bigger batches still work, since the
    // vectors grow, and clear() in flush() keeps the capacity for later frames.
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

void Renderer::render(Color clear) {
    stats_ = {};
    device_.beginFrame(clear);
    // Has to run before prepareSprites(), which may append to later_ again. later_ is cleared only
    // after the device call, because toPrepare_ holds bare pointers to sprites that later_ keeps
    // alive.
    if (!later_.empty()) {
        toPrepare_.clear();
        for (const auto& s : later_) toPrepare_.push_back(s.get());
        device_.prepareSprites(toPrepare_);
        later_.clear();
    }
    const std::vector<DrawItem>& items = drawList_.get(engine_);
    // Sprites are gathered once per build, not every frame. Drawing doesn't depend on it:
    // spriteTexture() makes a texture that isn't there yet.
    if (drawList_.builds() != preparedBuild_) {
        preparedBuild_ = drawList_.builds();
        prepareSprites(items);
    }
    for (const DrawItem& item : items) {
        // Skipped before toScreen(), so no matrix is worked out for it. The casts below are static
        // and rely on kind matching the graphic's real type.
        if (item.kind == DrawItem::Kind::Other) continue;
        const Affine m = toScreen(item);
        switch (item.kind) {
            case DrawItem::Kind::Image: drawImage(static_cast<const Image&>(*item.graphic), m); break;
            case DrawItem::Kind::Text: drawText(static_cast<const Text&>(*item.graphic), m); break;
            case DrawItem::Kind::Skeleton:
                drawSkeleton(static_cast<const SkeletonView&>(*item.graphic), m);
                break;
            case DrawItem::Kind::Other: break;
        }
    }
    // quad() flushes only when the texture changes, so the last batch is still pending here and
    // would miss the frame without this call.
    flush();
    device_.endFrame();
}

namespace {
// Engine screen points (bottom-left origin) to device pixels (top-left origin).
Affine flipY(float height) {
    // Maps y to height - y: on a screen 600 pixels high, y 100 becomes 500.
    Affine f;
    f.ay = {0, -1, 0};
    f.t = {0, height, 0};
    return f;
}
Affine scaleAndShift(float scale, Vec2 shift) {
    Affine a;
    a.ax = {scale, 0, 0};
    a.ay = {0, scale, 0};
    a.t = {shift.x, shift.y, 0};
    return a;
}
}  // namespace

Affine Renderer::toScreen(const DrawItem& item) const {
    const Vec2 screen = engine_.screenSize();
    const Canvas* canvas = item.canvas;
    Affine worldToScreen;
    if (canvas && canvas->mode == Canvas::Mode::Overlay) {
        worldToScreen = scaleAndShift(canvas->scaleFactor(), {});
    } else if (const Camera* cam = engine_.mainCamera()) {
        // orthographicSize is half the height the camera sees: size 3 on a screen 600 pixels high
        // gives 600 / 6 = 100 pixels a unit. Zero or less falls back to one pixel a unit, which
        // avoids a division by zero.
        const float k = cam->orthographicSize > 0 ? screen.y / (2 * cam->orthographicSize) : 1;
        const Vec3 c = cam->object().position();
        // Puts the camera's position at the middle of the screen: with k 100, a camera at x 2 and
        // a width of 800, the shift is 400 - 200 = 200, and world x 2 lands on 200 + 200 = 400.
        worldToScreen = scaleAndShift(k, {screen.x / 2 - c.x * k, screen.y / 2 - c.y * k});
    }
    return flipY(screen.y) * worldToScreen * item.graphic->object().worldMatrix();
}

// Tests the box around all four transformed corners, because under a rotation any of them can be
// the extreme one. That box can be larger than the turned rectangle, so true may come back for
// something just off the screen, which costs only a needless read.
bool Renderer::shows(const Affine& m, Rect local, Color color) const {
    if (color.a <= 0) return false;
    const Vec2 lo = local.min, hi = local.max();
    Vec2 least{INFINITY, INFINITY}, most{-INFINITY, -INFINITY};
    for (const Vec2 corner : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        const Vec2 p = m.point(Vec3(corner)).xy();
        least = {std::min(least.x, p.x), std::min(least.y, p.y)};
        most = {std::max(most.x, p.x), std::max(most.y, p.y)};
    }
    // A pixel of margin: a quad that stops short of the screen's edge by less still counts.
    const Vec2 screen = engine_.screenSize();
    return most.x >= -1 && most.y >= -1 && least.x <= screen.x + 1 && least.y <= screen.y + 1;
}

Rect Renderer::imageRect(const Image& image, Vec2 size) {
    const Object& o = image.object();
    return o.hasRect() ? o.localRect() : Rect{-(size * 0.5f), size.x > 0 ? size : Vec2{100, 100}};
}

void Renderer::quad(TextureInfo texture, const Affine& m, Rect local, Rect uv, Color color) {
    // Returning before the texture check keeps an invisible quad from splitting the batch around
    // it.
    if (color.a <= 0) return;
    // The flush must come before batchTexture_ changes, since it draws the pending triangles with
    // the texture named there.
    if (texture.id != batchTexture_) flush();
    batchTexture_ = texture.id;
    // Taken after the flush, which empties vertices_. Indices count from the batch's start, so its
    // second quad has base 4 and adds 4, 5, 6 and 4, 6, 7.
    const int base = int(vertices_.size());
    const Vec2 lo = local.min, hi = local.max();
    // Clockwise from the top left in local units, where y points up, so the top is hi.y. The uvs
    // keep the same order with v growing downwards.
    const Vec2 corners[4] = {{lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}, {lo.x, lo.y}};
    const Vec2 uvs[4] = {
        {uv.min.x, uv.min.y}, {uv.max().x, uv.min.y}, {uv.max().x, uv.max().y}, {uv.min.x, uv.max().y}};
    for (int i = 0; i < 4; ++i) vertices_.push_back({m.point(Vec3(corners[i])).xy(), uvs[i], color});
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    ++stats_.quads;
}

void Renderer::flush() {
    if (indices_.empty()) return;
    device_.drawTriangles(batchTexture_, vertices_, indices_);
    ++stats_.drawCalls;
    vertices_.clear();
    indices_.clear();
}

// Splits a new list's sprites into those its first frame shows, prepared now, and the others, left
// in later_ for the next render(). Duplicates stay in: a sprite shared by two images is passed
// twice.
void Renderer::prepareSprites(const std::vector<DrawItem>& items) {
    toPrepare_.clear();
    preparedHeld_.clear();
    static thread_local std::vector<DrawnAttachment> attachments;
    ContentErrors quiet;
    for (const DrawItem& item : items) {
        if (item.kind == DrawItem::Kind::Image) {
            const Image& image = static_cast<const Image&>(*item.graphic);
            if (!image.sprite) continue;
            // The visible list needs only a bare pointer for this call. later_ takes a share in
            // the sprite, because the image may have let go of it by the next frame.
            if (shows(toScreen(item), imageRect(image, image.sprite->size), image.color))
                toPrepare_.push_back(image.sprite.get());
            else
                later_.push_back(image.sprite);
        } else if (item.kind == DrawItem::Kind::Skeleton && resources_) {
            const SkeletonView& view = static_cast<const SkeletonView&>(*item.graphic);
            const Affine worldToScreen = toScreen(item) * view.object().worldMatrix().inverse();
            attachments.clear();
            view.collectAttachments(attachments);
            for (const DrawnAttachment& a : attachments)
                if (auto sprite = resources_->load<Sprite>(a.image, &quiet)) {  // drawing reports it
                    if (shows(worldToScreen * a.transform, {-(a.size * 0.5f), a.size}, a.color)) {
                        // get() has to come before the move on the next line, which leaves the
                        // local pointer empty.
                        toPrepare_.push_back(sprite.get());
                        preparedHeld_.push_back(std::move(sprite));
                    } else {
                        later_.push_back(std::move(sprite));
                    }
                }
        }
    }
    device_.prepareSprites(toPrepare_);
    preparedHeld_.clear();
}

void Renderer::drawImage(const Image& image, const Affine& m) {
    // What it does not show needs no picture read; a fitted picture stays inside its rect.
    if (image.sprite && !shows(m, imageRect(image, image.sprite->size), image.color)) return;
    TextureInfo tex = image.sprite ? device_.spriteTexture(*image.sprite) : TextureInfo{};
    Rect r = imageRect(image, tex.size);
    if (image.preserveAspect && tex.size.x > 0 && tex.size.y > 0 && r.size.x > 0 && r.size.y > 0) {
        // The smaller ratio fits both sides: a 50 x 50 picture in a 200 x 100 rect gets min(4, 2)
        // = 2 and is drawn 100 x 100 around the rect's centre.
        const float fit = std::min(r.size.x / tex.size.x, r.size.y / tex.size.y);
        const Vec2 size = tex.size * fit;
        r = {r.center() - size * 0.5f, size};
    }
    quad(tex, m, r, {{0, 0}, {1, 1}}, image.color);
}

void Renderer::drawSkeleton(const SkeletonView& view, const Affine& m) {
    if (!resources_) return;
    // Attachments come placed in the world; undo the view's own matrix to reuse m's mapping.
    const Affine worldToScreen = m * view.object().worldMatrix().inverse();
    static thread_local std::vector<DrawnAttachment> attachments;
    attachments.clear();
    view.collectAttachments(attachments);
    for (const DrawnAttachment& a : attachments) {
        auto sprite = resources_->load<Sprite>(a.image);
        // A picture that can't be loaded drops only its own attachment.
        if (!sprite) continue;
        const Affine placed = worldToScreen * a.transform;
        const Rect local{-(a.size * 0.5f), a.size};
        if (!shows(placed, local, a.color)) continue;
        quad(device_.spriteTexture(*sprite), placed, local, {{0, 0}, {1, 1}}, a.color);
    }
}

void Renderer::drawText(const Text& text, const Affine& m) {
    if (text.text.empty()) return;
    const Object& o = text.object();
    // The length of the transformed x axis, so it holds under rotation: ax (0, 2) is a quarter
    // turn at scale 2. Zero has to return early because positions are divided by k further down.
    const float k = std::hypot(m.ax.x, m.ax.y);  // pixels per local unit
    if (k <= 0) return;
    const Rect box = o.hasRect() ? o.localRect() : Rect{{-500, -50}, {1000, 100}};
    const float widthPx = box.size.x * k;
    const Font* font = text.font.get();
    TextStyle base;
    base.color = text.color;
    base.size = text.fontSize;
    // The laid words point into runs_, so it must stay unchanged until the last word is drawn.
    splitRichText(text.text, base, text.richText, runs_);

    // Words are measured at the layout's own size (one pixel a unit) and scaled: hinting and
    // rounding make a small size's words relatively wider, so measured at the screen's size a
    // line would break in other places on a small screen, or on a back end that draws text
    // another way, and a box sized for its text would no longer hold it.
    std::vector<LaidLine> lines = layOutLines(
        runs_, widthPx,
        [&](const std::string& word, const TextRun& run) {
            return device_.textWidth(word, run.style, run.style.size, font) * k;
        },
        [&](const TextRun& run) { return device_.lineHeight(run.style, run.style.size * k, font); });
    float total = 0;
    for (LaidLine& l : lines) {
        // A line without words takes the base style's height, so that a blank line still fills its
        // space.
        if (l.height == 0) l.height = device_.lineHeight(base, base.size * k, font);
        total += l.height;
    }
    // A box of 100 units at k 2 is 200 pixels high, so two lines of 60 start (200 - 120) / 2 = 40
    // below its top. Text taller than the box makes this negative and spills evenly above and
    // below.
    float y = (box.size.y * k - total) / 2;  // centred vertically
    for (const LaidLine& l : lines) {
        // With 300 pixels of box and 200 of line the slack is 100, so x0 is 0 for left, 100 for
        // right and 50 for centre. A single word wider than the box makes it negative.
        const float slack = widthPx - l.width;
        const float x0 = text.align == TextAlign::Left    ? 0
                         : text.align == TextAlign::Right ? slack
                                                          : slack / 2;
        for (const LaidWord& p : l.words) {
            const TextStyle& style = p.run->style;
            const float px = style.size * k;
            TextureInfo tex = device_.textTexture(p.text, style, px, font);
            // Skipping a word moves no other, since p.x comes from the layout. The rectangle below
            // starts at the line's bottom edge: with the box's top at 50, k 2, y 40 and height 60,
            // that is 50 - 100 / 2 = 0.
            if (!tex.id) continue;
            // Back to local units: x right, y up from the box's top.
            const Rect local{{box.min.x + (x0 + p.x) / k, box.max().y - (y + l.height) / k},
                             {tex.size.x / k, tex.size.y / k}};
            Color c = style.color;
            c.a *= text.color.a;
            quad(tex, m, local, {{0, 0}, {1, 1}}, c);
        }
        y += l.height;
    }
}

}  // namespace platform
