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
    std::vector<GraphicEntry>& out;

    void visit(const Transform& t, const UiRect& parentRect, bool isCanvas) const {
        const Object& o = t.object();
        if (!o.activeInHierarchy()) return;
        UiRect rect = parentRect;
        if (!isCanvas)
            if (const RectTransform* rt = o.getComponent<RectTransform>()) rect = rt->layoutIn(parentRect);
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->isActiveAndEnabled()) out.push_back({g, screen.toScreen(rect), screen.scale, index});
        }
        for (const Transform* child : t.children()) visit(*child, rect, false);
    }
};

}  // namespace

void drawnCanvases(const std::vector<Canvas*>& enabled, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : enabled)
        if (isRoot(*c)) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
}

void collectGraphics(const std::vector<Canvas*>& canvases, std::vector<GraphicEntry>& out) {
    out.clear();
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        const Canvas& c = *canvases[i];
        Collector{c.mapping(), static_cast<int>(i), out}.visit(c.transform(), c.rect(), true);
    }
}

}  // namespace engine::ui_detail
