/*
 * Works out which screen rectangles the drawing objects cover, without drawing anything.
 * ownScreenBoxes() walks a fresh draw list, maps each graphic's rectangle or attachments to pixels
 * and stores one box per object; drawnBox() then joins those boxes over an object's subtree. The
 * map between them is a snapshot keyed by object address, so it can answer for many objects but
 * has to be built again once the scene changes.
 */
#include "platform/render/screen_boxes.h"

#include "platform/scene/draw_list.h"

#include <algorithm>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/engine.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/widgets.h"

namespace platform {

namespace {

// The renderer's mapping: local units of `o` to screen pixels, y down.
Affine toScreen(const Engine& engine, const Object& o) {
    // Does in one matrix what the renderer does by scale, shift and flip, so a change to either
    // mapping belongs in both. With a height of 600, orthographicSize 3 and the camera at y 0, k
    // is 100 and m.t.y is 600 - 300 = 300, which puts world y 1 at pixel 200.
    const Vec2 screen = engine.screenSize();
    const Canvas* canvas = o.getComponentInParent<Canvas>();
    float k = 1;
    Vec2 shift;
    if (canvas && canvas->mode == Canvas::Mode::Overlay) {
        k = canvas->scaleFactor();
    } else if (const Camera* cam = engine.mainCamera()) {
        k = cam->orthographicSize > 0 ? screen.y / (2 * cam->orthographicSize) : 1;
        const Vec3 c = cam->object().position();
        shift = {screen.x / 2 - c.x * k, screen.y / 2 - c.y * k};
    }
    Affine m;
    m.ax = {k, 0, 0};
    m.ay = {0, -k, 0};
    m.t = {shift.x, screen.y - shift.y, 0};
    return m * o.worldMatrix();
}

void grow(ScreenBox& box, bool& any, const Affine& m, Vec2 lo, Vec2 hi) {
    for (Vec2 c : {lo, hi, Vec2{lo.x, hi.y}, Vec2{hi.x, lo.y}}) {
        const Vec2 p = m.point(Vec3(c)).xy();
        // The first corner replaces whatever box held. Joining it to an unset box would let that
        // box's position count as a drawn point.
        if (!any) {
            box = {p, {0, 0}};
            any = true;
            continue;
        }
        const Vec2 mn{std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
        const Vec2 mx{std::max(box.max().x, p.x), std::max(box.max().y, p.y)};
        box = {mn, mx - mn};
    }
}

}  // namespace

void joinBox(ScreenBox& box, bool& any, const ScreenBox& other) {
    if (!any) {
        box = other;
        any = true;
        return;
    }
    // Both extremes are worked out before box is overwritten, because max() derives from min and
    // size. The result covers gaps too: spans 0 to 10 and 20 to 30 join to 0 to 30.
    const Vec2 mn{std::min(box.min.x, other.min.x), std::min(box.min.y, other.min.y)};
    const Vec2 mx{std::max(box.max().x, other.max().x), std::max(box.max().y, other.max().y)};
    box = {mn, mx - mn};
}

std::unordered_map<const Object*, ScreenBox> ownScreenBoxes(const Engine& engine) {
    std::unordered_map<const Object*, ScreenBox> out;
    DrawList list;  // a dump's own: the renderer's is kept for its frames
    std::vector<DrawnAttachment> attachments;
    for (const DrawItem& item : list.get(engine)) {
        const Graphic* g = item.graphic;
        const Object& o = g->object();
        const Affine m = toScreen(engine, o);
        ScreenBox box;
        bool any = false;
        if (auto* image = dynamic_cast<const Image*>(g)) {
            // A clear image adds nothing to the map, which a caller can tell from a box of size
            // zero.
            if (image->color.a <= 0) continue;
            const Vec2 size = image->sprite ? image->sprite->size : Vec2{100, 100};
            const Rect r = o.hasRect() ? o.localRect() : Rect{-(size * 0.5f), size};
            grow(box, any, m, r.min, r.max());
        } else if (auto* text = dynamic_cast<const Text*>(g)) {
            if (text->text.empty() || text->color.a <= 0) continue;
            const Rect r = o.hasRect() ? o.localRect() : Rect{{-500, -50}, {1000, 100}};
            grow(box, any, m, r.min, r.max());
        } else if (auto* view = dynamic_cast<const SkeletonView*>(g)) {
            attachments.clear();
            view->collectAttachments(attachments);
            const Affine worldToScreen = m * o.worldMatrix().inverse();
            for (const DrawnAttachment& a : attachments)
                if (a.color.a > 0) grow(box, any, worldToScreen * a.transform, -(a.size * 0.5f), a.size * 0.5f);
        }
        if (!any) continue;
        auto [it, fresh] = out.try_emplace(&o, box);
        // An earlier graphic on the same object already made the entry, so the flag starts true
        // and joinBox() extends that box instead of replacing it.
        if (!fresh) {
            bool has = true;
            joinBox(it->second, has, box);
        }
    }
    return out;
}

// Takes the object's own box first, then each child's joined result. The first box found
// overwrites out, and out stays untouched when the result is false.
bool drawnBox(const Object& object, const std::unordered_map<const Object*, ScreenBox>& own, ScreenBox& out) {
    bool any = false;
    if (auto it = own.find(&object); it != own.end()) joinBox(out, any, it->second);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        ScreenBox child;
        if (drawnBox(*object.child(i), own, child)) joinBox(out, any, child);
    }
    return any;
}

}  // namespace platform
