#include "app/window/Window.h"

#include "app/render/GlApi.h"
#include "app/window/OffscreenTarget.h"

#include <GL/glew.h>
#include <SDL.h>

#include <stdexcept>

namespace app {
namespace {

// An environment variable that exists but is empty counts as not set.
bool isSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// SDL reads these attributes when it creates the window and the context, so they must be set
// before both, and again when the fallback changes from desktop 3.3 to ES 3.0.
void setGlAttributes(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

// The first matching rule wins: forced offscreen, then a driver named by the user, then the
// presence of a display. With no driver named, a DISPLAY of ":0" gives "", while null or empty
// values for both displays give "offscreen".
std::string Window::chooseVideoDriver(bool forceOffscreen, const char* requestedDriver,
                                      const char* x11Display, const char* waylandDisplay) {
    if (forceOffscreen) {
        return "offscreen";
    }
    if (isSet(requestedDriver)) {
        return "";  // SDL reads SDL_VIDEODRIVER itself; the user's choice wins
    }
    return isSet(x11Display) || isSet(waylandDisplay) ? "" : "offscreen";
}

Window::Window(const WindowConfig& config) {
    if (config.width <= 0 || config.height <= 0) {
        throw std::invalid_argument("window: size must be positive, got " + std::to_string(config.width) +
                                    "x" + std::to_string(config.height));
    }
    try {
        initVideo(config);
        openWithContext(config);
        setVsync(config.vsync);
        // This comes last because the target needs a current context and the drawable size of a
        // finished window.
        if (offscreen_) {
            const DrawableSize size = drawableSize();
            offscreenTarget_ = std::make_unique<OffscreenTarget>(size.width, size.height);
        }
    } catch (...) {
        // The destructor will not run after a throw from here, so the partly built state is
        // released by hand. destroy() copes with any stage, since it checks each handle and flag
        // first.
        destroy();
        throw;
    }
}

Window::~Window() { destroy(); }

void Window::initVideo(const WindowConfig& config) {
    const std::string driver = chooseVideoDriver(config.offscreen, SDL_getenv("SDL_VIDEODRIVER"),
                                                 SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"));
    if (!driver.empty()) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    } else {
        // An earlier offscreen window's choice must not stick to this one.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Copied now because the retry below can overwrite SDL's error text, and the first failure
        // is the one reported.
        const std::string firstError = SDL_GetError();
        // A DISPLAY that points at no running server should not stop a screenshot run.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // If offscreen was already the choice, a second attempt would only repeat the failure, so
        // the short circuit goes straight to the throw.
        if (driver == "offscreen" || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error("window: cannot start SDL video (" + firstError + ")");
        }
    }
    // Set only after a successful start, so that destroy() balances SDL_InitSubSystem with exactly
    // one quit.
    videoInitialised_ = true;
    // Asks SDL which driver really runs instead of trusting the choice above: the retry, or a
    // user's own SDL_VIDEODRIVER, can also lead to offscreen.
    offscreen_ = videoDriver() == "offscreen";
}

void Window::openWithContext(const WindowConfig& config) {
    try {
        createWindow(config, config.gles);
        createContext(config.gles);
    } catch (const std::runtime_error& desktopError) {
        // ES was the request itself, so there is nothing left to fall back to.
        if (config.gles) throw;
        // A machine with OpenGL ES alone (a board, a phone-class chip) still runs the game: the
        // renderer speaks both. The window goes too, as its surface was made for desktop GL.
        closeWindow();
        try {
            createWindow(config, true);
            createContext(true);
        } catch (const std::runtime_error& esError) {
            throw std::runtime_error(std::string(desktopError.what()) + "; nor ES: " + esError.what());
        }
    }
}

// The context goes before the window it was made for. Clearing both pointers lets the ES fallback
// start afresh and lets destroy() call this again without a double release.
void Window::closeWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

void Window::createWindow(const WindowConfig& config, bool gles) {
    setGlAttributes(gles);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (window_ == nullptr) {
        throw std::runtime_error(std::string("window: cannot create the window (") + SDL_GetError() + ")");
    }
    fullscreen_ = config.fullscreen;
}

void Window::createContext(bool gles) {
    const std::string wanted = gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        throw std::runtime_error("window: cannot create an " + wanted + " context (" + SDL_GetError() + ")");
    }
    // Makes GLEW load entry points without relying on the extension string, which a core profile
    // no longer offers in its old form.
    glewExperimental = GL_TRUE;
    const GLenum status = glewInit();
    // On an EGL context (offscreen, Wayland, or X11 when SDL picks EGL, as it may for ES) GLEW
    // fails looking for GLX after it has loaded the core functions, which are all the game uses;
    // the version check below still proves the context works.
    const bool eglGlxComplaint = status == GLEW_ERROR_NO_GLX_DISPLAY;
    if (status != GLEW_OK && !eglGlxComplaint) {
        throw std::runtime_error(std::string("window: cannot load OpenGL functions (") +
                                 reinterpret_cast<const char*>(glewGetErrorString(status)) + ")");
    }
    // glewInit can leave a GL error behind on a core context. Draining the queue keeps it from
    // being blamed on later calls.
    while (glGetError() != GL_NO_ERROR) {
    }
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    const bool rightApi = (currentGlApi() == GlApi::Es) == gles;
    // Packs the version into one number: 3.3 becomes 33 and 4.1 becomes 41, so both pass the
    // desktop minimum of 33, while 3.2 gives 32 and is refused. If the queries write nothing, the
    // zeros fail the test too.
    if (!rightApi || major * 10 + minor < (gles ? 30 : 33)) {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        throw std::runtime_error("window: " + wanted + " needed, driver gives " +
                                 (version != nullptr ? version : "no version"));
    }
    gles_ = gles;
}

// The target's GL names must be deleted while the context still exists, and the window must go
// before the video subsystem that owns it.
void Window::destroy() {
    offscreenTarget_.reset();
    closeWindow();
    if (videoInitialised_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        videoInitialised_ = false;
    }
}

void Window::pumpEvents(const EventHandler& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Runs before the handler, so the handler already sees the updated quit flag, fullscreen
        // state and offscreen target size.
        handleOwnEvent(event);
        if (handler) {
            handler(event);
        }
    }
}

void Window::handleOwnEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quitRequested_ = true;
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE &&
               event.window.windowID == SDL_GetWindowID(window_)) {
        quitRequested_ = true;
    } else if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
        toggleFullscreen();
    } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        syncOffscreenTarget();
    }
}

void Window::syncOffscreenTarget() {
    if (offscreenTarget_ != nullptr) {
        const DrawableSize size = drawableSize();
        offscreenTarget_->resize(size.width, size.height);
    }
}

void Window::swapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::bindFramebuffer() const {
    if (offscreenTarget_ != nullptr) {
        offscreenTarget_->bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

DrawableSize Window::drawableSize() const {
    DrawableSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

// Syncs the offscreen target straight away instead of waiting for the size event to be pumped.
// When offscreen, this also leaves the target bound, because resize() binds it.
void Window::setSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("window: size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    SDL_SetWindowSize(window_, width, height);
    syncOffscreenTarget();
}

bool Window::setFullscreen(bool fullscreen) {
    // Asking for the current mode succeeds without calling SDL.
    if (fullscreen == fullscreen_) {
        return true;
    }
    const Uint32 flags = fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    if (SDL_SetWindowFullscreen(window_, flags) != 0) {
        return false;
    }
    // Stored only once SDL has accepted, so a refusal leaves the flag matching the real mode.
    fullscreen_ = fullscreen;
    syncOffscreenTarget();
    return true;
}

bool Window::toggleFullscreen() { return setFullscreen(!fullscreen_); }

bool Window::setVsync(bool enabled) {
    const bool accepted = SDL_GL_SetSwapInterval(enabled ? 1 : 0) == 0;
    // A refusal leaves vsync_ at its earlier value. Offscreen, the call can return true while
    // vsync_ stays false.
    if (accepted) vsync_ = enabled && !offscreen_;  // nothing paces a picture no one sees
    return accepted;
}

int Window::displayRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a failed display lookup as a negative index, which must not reach the mode
    // query.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

std::string Window::videoDriver() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

std::string Window::glRenderer() const {
    // glGetString returns null on failure, and building a std::string from null is undefined,
    // hence the empty text.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer != nullptr ? renderer : "";
}

std::string Window::glVersion() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return version != nullptr ? version : "";
}

}  // namespace app
