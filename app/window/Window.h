#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/window/WindowConfig.h"

struct SDL_Window;
union SDL_Event;

namespace app {

class OffscreenTarget;

// Size of the GL drawable in framebuffer pixels.
struct DrawableSize {
    int width = 0;   // pixels, default 0
    int height = 0;  // pixels, default 0
};

// The SDL2 game window with its OpenGL 3.3 core context (OpenGL ES 3.0 when asked, or when the
// machine has no desktop 3.3), current on the creating thread.
// With no X or Wayland display (or when asked) it renders offscreen through EGL, so tests and
// screenshots work on machines without a display; there a framebuffer object of the window's
// size stays bound in place of the window's own. Construction throws std::runtime_error.
class Window {
  public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    explicit Window(const WindowConfig& config = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drains SDL's queue: notes quit requests and size changes, toggles fullscreen on F11,
    // then hands every event to the handler (which may be empty).
    void pumpEvents(const EventHandler& handler);
    void swapBuffers();
    // Makes the window's picture the draw target again after drawing into a texture:
    // framebuffer 0, or the stand-in framebuffer object when offscreen.
    void bindFramebuffer() const;

    DrawableSize drawableSize() const;
    void setSize(int width, int height);
    // Desktop-sized fullscreen or back; false (mode unchanged) when the driver refuses.
    bool setFullscreen(bool fullscreen);
    bool toggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }
    // False when the driver refuses the requested swap interval.
    bool setVsync(bool enabled);
    // Whether swaps were asked to wait for the display and the driver took it (it may still not wait).
    bool vsyncAccepted() const { return vsync_; }
    // The refresh rate of the display the window is on, hertz; 0 when unknown.
    int displayRate() const;

    bool quitRequested() const { return quitRequested_; }
    void clearQuitRequest() { quitRequested_ = false; }
    bool isOffscreen() const { return offscreen_; }
    bool isGles() const { return gles_; }
    std::string videoDriver() const;
    std::string glRenderer() const;
    // The context's GL_VERSION text, e.g. "OpenGL ES 3.2 Mesa ..." on an ES context.
    std::string glVersion() const;

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

    // Which SDL video driver to ask for: "" lets SDL choose; "offscreen" when nothing can show.
    static std::string chooseVideoDriver(bool forceOffscreen, const char* requestedDriver,
                                         const char* x11Display, const char* waylandDisplay);

  private:
    void initVideo(const WindowConfig& config);
    // The window and its context; without gles, falls back to ES when desktop GL 3.3 is missing.
    void openWithContext(const WindowConfig& config);
    void createWindow(const WindowConfig& config, bool gles);
    void closeWindow();
    void createContext(bool gles);
    void handleOwnEvent(const SDL_Event& event);
    void destroy();
    void syncOffscreenTarget();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<OffscreenTarget> offscreenTarget_;
    bool videoInitialised_ = false;
    bool fullscreen_ = false;
    bool offscreen_ = false;
    bool gles_ = false;
    bool quitRequested_ = false;
    bool vsync_ = false;
};

}  // namespace app
