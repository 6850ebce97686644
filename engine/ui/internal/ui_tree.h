#pragma once
// The graphics of the drawn canvases in drawing order, laid out for this frame.
#include <vector>

#include "engine/ui/ui_rect.h"

namespace engine {
class Canvas;
class Graphic;
}  // namespace engine

namespace engine::ui_detail {

struct GraphicEntry {
    Graphic* graphic;
    UiRect screenRect;
    float scale;   // pixels per canvas unit
    int canvas;    // index into the sorted canvases
    bool inWorld;  // on a world-space card: drawn, never hit
};

// Root canvases only (a canvas under another lays out as a plain element): the
// world cards in view far to near, then the overlays by sorting order; canvases
// of equal order keep the order they were enabled in.
void drawnCanvases(const std::vector<Canvas*>& enabled, std::vector<Canvas*>& out);

// Parents draw before children and earlier siblings before later ones, so
// later entries are on top; inactive objects and disabled graphics are left out.
void collectGraphics(const std::vector<Canvas*>& canvases, std::vector<GraphicEntry>& out);

}  // namespace engine::ui_detail
