// The grid must never call a pixel hidden that no opaque interior fills, nor leave out of a
// polygon's rows a pixel the polygon covers: either would drop something the player should see.
#include "backend_gl/cover_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using backend_gl::CoverGrid;
using platform::Vec2;

namespace {

// A frame whose width and height are not whole tiles.
constexpr int kWidth = 101, kHeight = 70;

bool inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool any = false, left = false, right = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        left = left || cross < 0, right = right || cross > 0, any = true;
    }
    return any && !(left && right);
}

// A regular polygon, turned and stretched: off the frame's edges, across them, inside it.
std::vector<Vec2> shape(Vec2 middle, Vec2 radius, int sides, float turn) {
    std::vector<Vec2> out;
    for (int k = 0; k < sides; ++k) {
        const float a = turn + 2 * std::numbers::pi_v<float> * float(k) / float(sides);
        out.push_back({middle.x + radius.x * std::cos(a), middle.y + radius.y * std::sin(a)});
    }
    return out;
}

TEST(CoverGrid, RowsHoldEveryCoveredPixelAndHiddenTilesLieInsideWhatHidThem) {
    const std::vector<std::vector<Vec2>> shapes = {
        shape({50, 35}, {30, 20}, 8, 0.3f),    // inside
        shape({5, 5}, {20, 14}, 4, 0.785f),    // across the top left corner
        shape({98, 66}, {25, 25}, 12, 0.1f),   // across the bottom right, where tiles are short
        shape({50, 35}, {80, 60}, 4, 0.785f),  // the whole frame
        shape({-40, 20}, {10, 10}, 6, 0),      // off the frame
        shape({60, 20}, {3, 2}, 5, 0.2f),      // smaller than a tile
        {{16, 8}, {48, 8}, {48, 40}, {16, 40}},  // on tile lines exactly
    };
    CoverGrid grid;
    for (std::size_t n = 0; n < shapes.size(); ++n) {
        SCOPED_TRACE("shape " + std::to_string(n));
        const std::vector<Vec2>& polygon = shapes[n];
        grid.reset(kWidth, kHeight);
        const auto rows = grid.rows(polygon);
        const std::vector<CoverGrid::Row> kept(rows.begin(), rows.end());
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                if (!inside(polygon, p)) continue;
                const CoverGrid::Row* row = nullptr;
                for (const CoverGrid::Row& r : kept)
                    if (r.row == y / CoverGrid::kTile) row = &r;
                ASSERT_NE(row, nullptr) << "pixel " << x << "," << y << " has no row";
                EXPECT_TRUE(p.y >= row->y0 && p.y <= row->y1 && p.x >= row->outer0 && p.x <= row->outer1)
                    << "pixel " << x << "," << y << " lies outside its row's reach";
                EXPECT_FALSE(grid.hidden(row->row, float(x), float(x + 1))) << "nothing is hidden yet";
            }
        for (const CoverGrid::Row& r : kept)
            if (r.inner0 < r.inner1) grid.hide(r.row, r.inner0, r.inner1);
        int hiddenPixels = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Vec2 p{float(x) + 0.5f, float(y) + 0.5f};
                if (!grid.hidden(y / CoverGrid::kTile, float(x), float(x + 1))) continue;
                ++hiddenPixels;
                EXPECT_TRUE(inside(polygon, p)) << "pixel " << x << "," << y << " is hidden but not covered";
            }
        if (n == 0 || n == 3 || n == 6) {
            EXPECT_GT(hiddenPixels, 0);
        }
        // What shows of a box is the part not hidden, and the box is hidden once none of it shows.
        float shown = 0;
        grid.shown(kept.empty() ? 0 : kept.front().row, 0, float(kWidth), [&](float a, float b) { shown += b - a; });
        if (n == 3) {
            EXPECT_EQ(shown, 0) << "the whole frame is hidden";
            EXPECT_TRUE(grid.hidden(0, 0, float(kWidth)));
        }
    }
}

// The largest box an item need not be drawn in: hidden tiles, or tiles out of its reach.
TEST(CoverGrid, TheLargestHiddenBoxHoldsOnlyTilesThatNeedNoDrawing) {
    CoverGrid grid;
    grid.reset(64, 64);
    // A square over the middle hides tiles 2..5 of rows 2..5.
    const std::vector<Vec2> cover{{16, 16}, {48, 16}, {48, 48}, {16, 48}};
    for (const CoverGrid::Row& r : grid.rows(cover))
        if (r.inner0 < r.inner1) grid.hide(r.row, r.inner0, r.inner1);
    // A disc under it, larger: drawn around the hidden box.
    const std::vector<Vec2> under = shape({32, 32}, {26, 26}, 12, 0);
    const auto rows = grid.rows(under);
    const CoverGrid::TileBox box = grid.largestHidden(rows);
    EXPECT_EQ(box.row0, 2);
    EXPECT_EQ(box.row1, 5);
    EXPECT_EQ(box.column0, 2);
    EXPECT_EQ(box.column1, 5);
    EXPECT_EQ(box.reached, 16);
    // Nothing hidden: no box worth anything.
    grid.reset(64, 64);
    EXPECT_EQ(grid.largestHidden(grid.rows(under)).reached, 0);
}

}  // namespace
