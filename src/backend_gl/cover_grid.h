// What of a frame is already hidden under opaque pixels, in tiles of 8 x 8 pixels. The device
// walks a frame's queued items from the top down through it, so an item wholly under opaque
// interiors drawn after it is not sent at all, and one partly under them only where it shows: a
// software rasteriser fills every pixel it is sent, seen or not. What lies off the frame counts
// as hidden.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/util/math.h"

namespace backend_gl {

class CoverGrid {
public:
    static constexpr int kTile = 8;

    // A frame of width x height pixels with nothing on it; allocates only when it grows.
    void reset(int width, int height);

    // One row of tiles a convex polygon (in pixels, y down) reaches into: the part of the row's
    // height it spans, the x extent it reaches within that, and the x extent it fills for the
    // row's whole height (inner0 >= inner1 where it fills none).
    struct Row {
        int row;
        float y0, y1;
        float outer0, outer1;
        float inner0, inner1;
    };
    // The rows on the frame that the polygon reaches into, top down; the span stays valid until
    // the next call.
    std::span<const Row> rows(std::span<const platform::Vec2> polygon);

    // How many of the tiles a row's pixels from x0 to x1 lie in there are, and how many of them
    // are hidden.
    struct Count {
        int tiles = 0, hidden = 0;
    };
    Count count(int row, float x0, float x1) const;
    // Whether every tile a row's pixels from x0 to x1 lie in is hidden.
    bool hidden(int row, float x0, float x1) const;
    // Calls shown(a, b) for each run of tiles not hidden from x0 to x1, clipped to [x0, x1].
    template <class F>
    void shown(int row, float x0, float x1, F&& run) const;
    // The tiles of a row that lie wholly from x0 to x1 are hidden from now on.
    void hide(int row, float x0, float x1);

    // The largest box of tiles over some of a polygon's rows (from rows()) in which every tile
    // is hidden or out of the polygon's reach in its row; `reached` counts those it reaches, none
    // when there is no such box. An item need not be drawn there.
    struct TileBox {
        int row0 = 0, row1 = -1, column0 = 0, column1 = -1;
        int reached = 0;
    };
    TileBox largestHidden(std::span<const Row> rows);

private:
    bool tileHidden(int row, int column) const {
        return (bits_[std::size_t(row) * words_ + std::size_t(column >> 6)] >> (column & 63)) & 1;
    }
    // The tiles whose pixels lie from x0 to x1, clipped to the frame; false when none do.
    bool touched(float x0, float x1, int& first, int& last) const;

    int width_ = 0, height_ = 0, columns_ = 0, rowCount_ = 0;
    std::size_t words_ = 0;  // a row's
    std::vector<std::uint64_t> bits_;
    std::vector<float> lo_, hi_;  // the polygon's x extent at each row boundary
    std::vector<int> heights_, stack_;  // largestHidden's
    std::vector<Row> rows_;
};

template <class F>
void CoverGrid::shown(int row, float x0, float x1, F&& run) const {
    int first = 0, last = 0;
    if (!touched(x0, x1, first, last)) return;
    for (int c = first; c <= last;) {
        if (tileHidden(row, c)) {
            ++c;
            continue;
        }
        const int start = c;
        while (c <= last && !tileHidden(row, c)) ++c;
        const float a = std::max(x0, float(start * kTile)), b = std::min(x1, float(c * kTile));
        if (a < b) run(a, b);
    }
}

}  // namespace backend_gl
