/*
 * Cuts a convex polygon by one half-plane, walking its edges once, and builds the table of eight
 * unit directions that callers cut along.
 */
#include "backend_gl/convex_clip.h"

#include <cmath>
#include <numbers>

namespace backend_gl {

using platform::Vec2;

namespace {
Vec2 normal(int k) {
    const double angle = 2 * std::numbers::pi * k / kSides;
    return {float(std::cos(angle)), float(std::sin(angle))};
}
}  // namespace

const Vec2 kSideNormals[kSides] = {normal(0), normal(1), normal(2), normal(3),
                                   normal(4), normal(5), normal(6), normal(7)};

int clipConvex(const Vec2* in, int count, Vec2* out, Vec2 n, float limit) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % count];
        const float da = n.x * a.x + n.y * a.y - limit, db = n.x * b.x + n.y * b.y - limit;
        // A corner exactly on the line is kept here and makes no crossing below, so it is not
        // written twice.
        if (da <= 0) out[kept++] = a;
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            // With da = -1 and db = 3, t is -1 / -4 = 0.25, a quarter of the way from a to b.
            const float t = da / (da - db);
            Vec2 p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            if (n.y == 0) p.x = limit / n.x;
            if (n.x == 0) p.y = limit / n.y;
            out[kept++] = p;
        }
    }
    return kept;
}

}  // namespace backend_gl
