/*
 * Walks the kept and active scenes depth first, notes each active graphic with the overlay flag,
 * band and canvas it inherits, and sorts these entries back to front. The sorted list is handed
 * out again until the hierarchy version moves on or a canvas mode or sort order noted during the
 * walk differs.
 */
#include "platform/scene/draw_list.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/scene/skeleton_view.h"
#include "platform/scene/widgets.h"

namespace platform {

bool DrawList::current(const Engine& engine) const {
    // Compared first: the raw pointers below are followed only while the hierarchy is still the
    // one they were taken from.
    if (version_ != engine.hierarchyVersion()) return false;
    for (const auto& [canvas, overlay] : canvases_)
        if ((canvas->mode == Canvas::Mode::Overlay) != overlay) return false;
    for (const auto& [sort, band] : bands_)
        if (sort->order != band) return false;
    return true;
}

void DrawList::collect(const Object& o, bool overlay, int band, const Canvas* canvas) {
    if (!o.activeInHierarchy()) return;
    bool canvasHere = false;
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        Component* c = o.component(i);
        auto* cv = dynamic_cast<Canvas*>(c);
        if (cv && !canvasHere) canvas = cv, canvasHere = true;  // as getComponentInParent finds it
        if (!c->isActiveAndEnabled()) continue;
        if (cv) {
            overlay = cv->mode == Canvas::Mode::Overlay;
            canvases_.emplace_back(cv, overlay);
        }
        if (auto* sort = dynamic_cast<SortLayer*>(c)) {
            band = sort->order;
            bands_.emplace_back(sort, band);
        }
    }
    // A second pass, so that a Canvas or SortLayer listed after a graphic on the same object still
    // counts for it.
    for (std::size_t i = 0; i < o.componentCount(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.component(i));
        if (!g || !g->isActiveAndEnabled()) continue;
        DrawItem::Kind kind = dynamic_cast<Image*>(g)          ? DrawItem::Kind::Image
                              : dynamic_cast<Text*>(g)         ? DrawItem::Kind::Text
                              : dynamic_cast<SkeletonView*>(g) ? DrawItem::Kind::Skeleton
                                                               : DrawItem::Kind::Other;
        // The running index breaks ties in the sort, as std::sort does not keep equal entries in
        // their order.
        entries_.push_back({{g, canvas, kind}, overlay, band, std::uint32_t(entries_.size())});
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), overlay, band, canvas);
}

const std::vector<DrawItem>& DrawList::get(const Engine& engine) {
    if (current(engine)) return items_;
    entries_.clear();
    canvases_.clear();
    bands_.clear();
    auto& e = const_cast<Engine&>(engine);
    // At equal overlay and band the active scene draws over the kept one, because it is collected
    // later.
    for (Scene* s : {&e.keptScene(), &e.activeScene()})
        for (std::size_t i = 0; i < s->rootCount(); ++i) collect(*s->root(i), false, 0, nullptr);
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.band != b.band) return a.band < b.band;
        return a.order < b.order;
    });
    items_.clear();
    for (const Entry& d : entries_) items_.push_back(d.item);
    version_ = engine.hierarchyVersion();
    ++builds_;
    return items_;
}

}  // namespace platform
