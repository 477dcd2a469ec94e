// Where things are drawn on the screen, as boxes in screen pixels with the origin at the top left
// (as in screenshots), for state dumps and layout checks. A box is what the renderer would cover:
// an image's rectangle, a label's box when it has text, a skeleton's attachments; nothing for what
// is transparent or inactive.
#pragma once

#include <unordered_map>

#include "platform/util/math.h"

namespace platform {

class Engine;
class Object;

// x, y: the top-left corner; size: width and height.
struct ScreenBox {
    Vec2 min, size;
    Vec2 max() const { return min + size; }
    bool overlaps(const ScreenBox& o) const {
        return min.x < o.max().x && o.min.x < max().x && min.y < o.max().y && o.min.y < max().y;
    }
    bool inside(Vec2 screen) const {
        return min.x >= -0.5f && min.y >= -0.5f && max().x <= screen.x + 0.5f && max().y <= screen.y + 0.5f;
    }
};

// Grows `box` to cover `other`; while `any` is false, `box` is nothing yet and becomes `other`.
void joinBox(ScreenBox& box, bool& any, const ScreenBox& other);

// The box each drawing object covers on its own, without its children.
std::unordered_map<const Object*, ScreenBox> ownScreenBoxes(const Engine& engine);

// What `object` and everything below it draws; false when nothing does.
bool drawnBox(const Object& object, const std::unordered_map<const Object*, ScreenBox>& own, ScreenBox& out);

}  // namespace platform
