/*
 * Picks the canvases to draw, puts them in order, then flattens their object trees into one list
 * of graphics with screen rectangles. collectGraphics takes the list drawnCanvases fills, and its
 * entries hold indexes into that list, so they only make sense while it is unchanged.
 */
#include "engine/ui/internal/ui_tree.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui_detail {

namespace {

bool isRoot(const Canvas& c) {
    for (const Transform* t = c.transform().parent(); t; t = t->parent())
        if (t->object().getComponent<Canvas>()) return false;
    return true;
}

struct Collector {
    Canvas::ScreenMapping screen;
    int index;
    bool inWorld;
    std::vector<GraphicEntry>& out;

    void visit(const Transform& t, const UiRect& parentRect, bool isCanvas) const {
        const Object& o = t.object();
        if (!o.activeInHierarchy()) return;
        UiRect rect = parentRect;
        // A canvas keeps the rectangle it was given, whatever its own RectTransform says. An
        // object without a RectTransform passes its parent's rectangle on to its children.
        if (!isCanvas)
            if (const RectTransform* rt = o.getComponent<RectTransform>()) rect = rt->layoutIn(parentRect);
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            // Only the entry is in pixels; rect stays in canvas units for the children's layout.
            if (g && g->isActiveAndEnabled()) out.push_back({g, screen.toScreen(rect), screen.scale, index, inWorld});
        }
        for (const Transform* child : t.children()) visit(*child, rect, false);
    }
};

// Stable and allocation-free (std::stable_sort takes a buffer each call); a frame has a handful of canvases.
template <class T, class Before>
void insertionSort(std::vector<T>& v, Before before) {
    // Swapping only on a strict "before" keeps equal elements in their original order.
    for (std::size_t i = 1; i < v.size(); ++i)
        for (std::size_t j = i; j > 0 && before(v[j], v[j - 1]); --j) std::swap(v[j], v[j - 1]);
}

}  // namespace

void drawnCanvases(const std::vector<Canvas*>& enabled, std::vector<Canvas*>& out) {
    out.clear();
    static std::vector<std::pair<float, Canvas*>> cards;  // reused: this runs every frame
    cards.clear();
    for (Canvas* c : enabled) {
        if (!isRoot(*c)) continue;
        if (!c->worldSpace()) {
            out.push_back(c);
            continue;
        }
        const Canvas::ScreenMapping m = c->mapping();
        if (m.visible) cards.push_back({m.depth, c});
    }
    insertionSort(out, [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    insertionSort(cards, [](const auto& a, const auto& b) { return a.first > b.first; });
    // Inserting at the front reverses the walk, so it runs from the nearest card: depths 9, 5, 2
    // go in as 2, 5, 9 and end up 9, 5, 2, ahead of the overlays.
    for (auto it = cards.rbegin(); it != cards.rend(); ++it) out.insert(out.begin(), it->second);
}

void collectGraphics(const std::vector<Canvas*>& canvases, std::vector<GraphicEntry>& out) {
    out.clear();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        const Canvas& c = *canvases[i];
        Collector{c.mapping(), static_cast<int>(i), c.worldSpace(), out}.visit(c.transform(), c.rect(), true);
    }
}

}  // namespace engine::ui_detail
