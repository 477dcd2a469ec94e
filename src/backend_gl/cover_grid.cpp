/*
 * Keeps one bit per 8 x 8 tile of the frame, set once opaque pixels cover the tile. A polygon is
 * first turned into rows by rows(); their outer extents are then tested with count(), hidden() or
 * shown(), and the inner extents of an opaque one go to hide(). Tests round outwards to every tile
 * touched, while hide() rounds inwards to whole tiles, so an error can only leave something drawn
 * that need not be. reset() must come first, as it sizes the bits and the scratch arrays the other
 * methods index.
 */
#include "backend_gl/cover_grid.h"

#include <bit>
#include <cmath>
#include <limits>

namespace backend_gl {

using platform::Vec2;

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();
}

void CoverGrid::reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounded up, so a part tile at the edge has its own bit: 1290 pixels make 162 columns, the
    // last one 2 pixels wide, and those take 3 words a row.
    columns_ = (width_ + kTile - 1) / kTile;
    rowCount_ = (height_ + kTile - 1) / kTile;
    words_ = std::size_t(columns_ + 63) / 64;
    bits_.assign(words_ * std::size_t(rowCount_), 0);
    lo_.resize(std::size_t(rowCount_) + 1);
    hi_.resize(std::size_t(rowCount_) + 1);
    rows_.reserve(std::size_t(rowCount_));
    heights_.resize(std::size_t(columns_) + 1);
    stack_.reserve(std::size_t(columns_) + 1);
}

std::span<const CoverGrid::Row> CoverGrid::rows(std::span<const Vec2> polygon) {
    rows_.clear();
    if (polygon.size() < 3 || rowCount_ == 0) return {};
    float top = kInf, bottom = -kInf;
    for (Vec2 p : polygon) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    const float limit = float(height_);
    if (!(bottom > 0 && top < limit)) return {};
    const int first = int(std::floor(std::max(top, 0.f) / kTile));
    // A polygon ending exactly at y = 16 gives ceil(2) - 1 = 1, so the row it merely touches is
    // left out.
    const int last = std::min(rowCount_, int(std::ceil(std::min(bottom, limit) / kTile))) - 1;
    if (last < first) return {};
    // A boundary's height: the last one is the frame's edge, so the last row may be short.
    auto boundary = [&](int k) { return std::min(float(k * kTile), limit); };
    for (int k = first; k <= last + 1; ++k) lo_[std::size_t(k)] = kInf, hi_[std::size_t(k)] = -kInf;
    // Where the edges cross each boundary: a convex polygon's extent there.
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // A level edge would divide by zero below, and its ends belong to the neighbouring edges
        // anyway.
        if (a.y == b.y) continue;
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        const float slope = (b.x - a.x) / (b.y - a.y);
        for (int k = std::max(first, int(std::ceil(y0 / kTile))); k <= last + 1; ++k) {
            const float y = boundary(k);
            if (y > y1) break;
            // The last boundary is pulled up to the frame's edge, so it can lie above the edge's
            // start: in a frame 100 high, boundary 13 is 100, not 104.
            if (y < y0) continue;
            const float x = a.x + (y - a.y) * slope;
            lo_[std::size_t(k)] = std::min(lo_[std::size_t(k)], x);
            hi_[std::size_t(k)] = std::max(hi_[std::size_t(k)], x);
        }
    }
    for (int r = first; r <= last; ++r) {
        const float y0 = std::max(top, boundary(r)), y1 = std::min(bottom, boundary(r + 1));
        Row row{r, y0, y1, kInf, -kInf, 0, 0};
        for (int k : {r, r + 1}) {
            row.outer0 = std::min(row.outer0, lo_[std::size_t(k)]);
            row.outer1 = std::max(row.outer1, hi_[std::size_t(k)]);
        }
        const bool whole = top <= boundary(r) && boundary(r + 1) <= bottom;
        if (whole) {
            // The polygon is convex, so what it spans at both boundaries it fills in between: 10
            // to 50 above and 20 to 40 below give 20 to 40.
            row.inner0 = std::max(lo_[std::size_t(r)], lo_[std::size_t(r + 1)]);
            row.inner1 = std::min(hi_[std::size_t(r)], hi_[std::size_t(r + 1)]);
        }
        rows_.push_back(row);
    }
    // Corners inside a row reach further than its boundaries do.
    for (Vec2 p : polygon) {
        if (p.y < boundary(first) || p.y > boundary(last + 1)) continue;
        const int r = std::clamp(int(std::floor(p.y / kTile)), first, last);
        Row& row = rows_[std::size_t(r - first)];
        row.outer0 = std::min(row.outer0, p.x);
        row.outer1 = std::max(row.outer1, p.x);
    }
    return rows_;
}

bool CoverGrid::touched(float x0, float x1, int& first, int& last) const {
    x0 = std::max(x0, 0.f);
    x1 = std::min(x1, float(width_));
    if (!(x0 < x1)) return false;
    first = int(std::floor(x0 / kTile));
    last = std::min(columns_, int(std::ceil(x1 / kTile))) - 1;
    return first <= last;
}

CoverGrid::Count CoverGrid::count(int row, float x0, float x1) const {
    Count n;
    int first = 0, last = 0;
    if (row < 0 || row >= rowCount_ || !touched(x0, x1, first, last)) return n;
    n.tiles = last - first + 1;
    const std::uint64_t* words = bits_.data() + std::size_t(row) * words_;
    for (int c = first; c <= last;) {
        const int w = c >> 6, end = std::min(last, (w << 6) + 63);
        const int from = c & 63, to = end & 63;
        // Bits from..to of one word, counted at once. Columns 60 to 70 take bits 60 to 63 of one
        // word, then 0 to 6 of the next. Bit 63 is a case of its own because shifting by 64 is
        // undefined.
        const std::uint64_t mask = (to == 63 ? ~std::uint64_t(0) : (std::uint64_t(1) << (to + 1)) - 1) &
                                   ~((std::uint64_t(1) << from) - 1);
        n.hidden += std::popcount(words[w] & mask);
        c = end + 1;
    }
    return n;
}

bool CoverGrid::hidden(int row, float x0, float x1) const {
    const Count n = count(row, x0, x1);
    // Off the frame both counts are 0, which makes the answer true.
    return n.hidden == n.tiles;
}

void CoverGrid::hide(int row, float x0, float x1) {
    if (row < 0 || row >= rowCount_) return;
    // A tile at the frame's right edge is whole once its part on the frame is.
    const int first = std::max(0, int(std::ceil(x0 / kTile)));
    const int last = x1 >= float(width_) ? columns_ - 1 : std::min(columns_, int(std::floor(x1 / kTile))) - 1;
    std::uint64_t* words = bits_.data() + std::size_t(row) * words_;
    for (int c = first; c <= last; ++c) words[c >> 6] |= std::uint64_t(1) << (c & 63);
}

CoverGrid::TileBox CoverGrid::largestHidden(std::span<const Row> rows) {
    TileBox best;
    if (rows.empty()) return best;
    // The columns any row reaches, on the frame.
    int first = columns_, last = -1;
    for (const Row& row : rows) {
        int a = 0, b = 0;
        if (touched(row.outer0, row.outer1, a, b)) first = std::min(first, a), last = std::max(last, b);
    }
    if (last < first) return best;
    // Row by row, how many tiles up from here each column is free to leave out; then the largest
    // box standing on this row, by the usual stack over those heights.
    std::fill(heights_.begin() + first, heights_.begin() + last + 1, 0);
    int bestArea = 0;
    for (const Row& row : rows) {
        int a = 0, b = -1;
        if (!touched(row.outer0, row.outer1, a, b)) a = 0, b = -1;
        for (int c = first; c <= last; ++c) {
            // A column the polygon does not reach in this row is free too, so a box may run past a
            // slanting side.
            const bool free = c < a || c > b || tileHidden(row.row, c);
            heights_[std::size_t(c)] = free ? heights_[std::size_t(c)] + 1 : 0;
        }
        stack_.clear();
        // The extra column after the last has height 0, which empties the stack and closes the
        // boxes still open.
        for (int c = first; c <= last + 1; ++c) {
            const int h = c <= last ? heights_[std::size_t(c)] : 0;
            while (!stack_.empty() && heights_[std::size_t(stack_.back())] >= h) {
                const int top = stack_.back();
                stack_.pop_back();
                const int height = heights_[std::size_t(top)];
                const int left = stack_.empty() ? first : stack_.back() + 1;
                // Heights 2, 3, 1 from column 0: at column 2 the 3 closes with area 3, then the 2
                // with left = 0 and area 2 * 2 = 4, which stays the best.
                if (height * (c - left) > bestArea) {
                    bestArea = height * (c - left);
                    // Counting height rows back is right only because rows() returns consecutive
                    // rows.
                    best = {row.row - height + 1, row.row, left, c - 1, 0};
                }
            }
            if (c <= last) stack_.push_back(c);
        }
    }
    if (bestArea == 0) return best;
    for (const Row& row : rows) {
        if (row.row < best.row0 || row.row > best.row1) continue;
        int a = 0, b = -1;
        if (touched(row.outer0, row.outer1, a, b))
            best.reached += std::max(0, std::min(b, best.column1) - std::max(a, best.column0) + 1);
    }
    return best;
}

}  // namespace backend_gl
