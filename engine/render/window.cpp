/*
 * Opens an SDL window with a GL context, reports its pixel size and density to Screen, and
 * presents or captures frames. open() starts SDL's video, tries desktop GL and then GLES, and
 * makes the context current before the window is handed out. Both handles live in one Impl, whose
 * destructor undoes all of it.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <vector>

#include "engine/core/screen.h"

namespace engine {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool gles = false;

    // The context goes before its window and the video subsystem last. The null checks let this
    // run after a failed open() too.
    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

// On success both handles are set; on failure both are null, so a second attempt can start on the
// same Impl.
bool tryContext(Window::Impl& impl, const WindowOptions& options, bool gles) {
    // SDL reads these attributes when it creates the window and context, so they come first. They
    // persist between attempts, so each one sets them all again.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                   options.height, flags);
    if (!impl.window) return false;
    impl.context = SDL_GL_CreateContext(impl.window);
    if (impl.context) {
        impl.gles = gles;
        return true;
    }
    // The window was created for this profile, so the next attempt needs a new one.
    SDL_DestroyWindow(impl.window);
    impl.window = nullptr;
    return false;
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // Created only once SDL_InitSubSystem has succeeded, because its destructor calls
    // SDL_QuitSubSystem. The error returns below rely on that to clean up.
    auto impl = std::make_unique<Impl>();
    const bool desktop = !options.glesOnly && tryContext(*impl, options, false);
    if (!desktop && !tryContext(*impl, options, true)) {
        error = std::string("no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window, impl->context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<Window> window(new Window(std::move(impl)));
    window->updateScreen();
    return window;
}

void Window::updateScreen() {
    int w = 0, h = 0;
    // With high DPI allowed, the drawable can have more pixels than the window's size in SDL
    // units.
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    Screen::setSize(w, h);
    float dpi = 0;
    // Drivers without a physical display (offscreen, some virtual ones) report none: keep the default.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(impl_->window), &dpi, nullptr, nullptr) == 0 && dpi > 0)
        Screen::setDpi(dpi);
}

void Window::swap() { SDL_GL_SwapWindow(impl_->window); }

bool Window::screenshot(const std::filesystem::path& file) const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<unsigned char> pixels(row * h), flipped(row * h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // The back buffer's contents are undefined after a swap, so the frame must be read before
    // swap().
    glReadBuffer(GL_BACK);
    // Keeps rows exactly w * 4 bytes apart, as the buffers assume, whatever alignment was set
    // before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one; PNG's is the top.
    for (int y = 0; y < h; ++y) std::copy_n(pixels.begin() + row * (h - 1 - y), row, flipped.begin() + row * y);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;  // the window is opaque
    return stbi_write_png(file.c_str(), w, h, 4, flipped.data(), static_cast<int>(row)) != 0;
}

void Window::finishDrawing() { glFinish(); }

bool Window::gles() const { return impl_->gles; }

std::string Window::description() const {
    auto text = [](GLenum name) {
        // glGetString returns null on error, and a std::string must not be built from null.
        const auto* s = reinterpret_cast<const char*>(glGetString(name));
        return std::string(s ? s : "?");
    };
    return (impl_->gles ? "GLES " : "OpenGL ") + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace engine
