#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "fps";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;  // the desktop's resolution, borderless
    bool vsync = true;
    bool glesOnly = false;  // a GLES 3.0 context as on phones, even where desktop GL exists
};

// The game's window with its GL context: OpenGL 3.3 core, or GLES 3.0 where a
// core context is refused. Works under X11 and SDL's offscreen (EGL) driver.
// Its events (closing, resizing) belong to the input service, which polls them.
class Window {
public:
    // Null with the reason in `error` when no window or context can be had.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Puts the drawable's pixel size and density into Screen; call once per frame before the world's frame.
    void updateScreen();
    void swap();
    // The default framebuffer as it stands (call after the UI drew, before swap()) as a PNG.
    bool screenshot(const std::filesystem::path& file) const;

    bool gles() const;
    // Waits until GL has drawn everything asked of it (benchmarks time whole frames).
    void finishDrawing();
    // "OpenGL 4.5 (Core Profile) Mesa ..." and the renderer's name, for the log.
    std::string description() const;

    struct Impl;

private:
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
