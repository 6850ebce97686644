#pragma once

namespace engine {

// The drawable surface as the game sees it: pixels and density. The window
// sets it; headless runs keep a phone-like 1280x720 at 160 dpi so layouts
// and pointer tests read the same everywhere.
struct Screen {
    static int width();
    static int height();
    static float dpi();
    static void setSize(int width, int height);
    static void setDpi(float dpi);
};

}  // namespace engine
