// The graphics of the live scenes in drawing order, kept with the hierarchy version as the tick
// lists are: the renderer draws it and the event system hit-tests it from the top.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class Canvas;
class Engine;
class Graphic;
class SortLayer;

struct DrawItem {
    enum class Kind : std::uint8_t { Image, Text, Skeleton, Other };
    Graphic* graphic;
    const Canvas* canvas;  // the first canvas on the object or up its chain, or nullptr
    Kind kind;
};

class DrawList {
public:
    // Back to front: world before overlay, then by sort band, then in hierarchy order. Built again
    // when the hierarchy version moves on or a canvas mode or sort band it read has changed.
    const std::vector<DrawItem>& get(const Engine& engine);
    // Counts the builds: a change tells whoever keeps something per list that it is a new one.
    std::uint64_t builds() const { return builds_; }

private:
    struct Entry {
        DrawItem item;
        bool overlay;
        int band;
        std::uint32_t order;
    };
    bool current(const Engine& engine) const;
    void collect(const class Object& o, bool overlay, int band, const Canvas* canvas);

    std::vector<Entry> entries_;
    std::vector<DrawItem> items_;
    std::vector<std::pair<const Canvas*, bool>> canvases_;  // what each read, to notice changes
    std::vector<std::pair<const SortLayer*, int>> bands_;
    std::uint64_t version_ = ~std::uint64_t(0);
    std::uint64_t builds_ = 0;
};

}  // namespace platform
