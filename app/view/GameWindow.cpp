/*
 * Drives the game in a window: each frame gathers SDL events, steps the engine, draws the scene
 * with its overlays and hands the sounds to the audio device. An event is offered to one taker
 * after another (gamepads, a captured mouse, ImGui, the ads, then the game), and the first that
 * claims it ends its journey. run repeats frame and lets the pacer decide when the next may start.
 * A replay takes the place of the devices and of the measured time step. Display settings and the
 * window's own fullscreen state are kept in step both ways.
 */
#include "app/view/GameWindow.h"

#include <GL/glew.h>
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "app/render/Screenshot.h"
#include "app/view/AdOverlay.h"
#include "app/view/GamepadBridge.h"
#include "app/view/GuiPainter.h"
#include "app/view/InputBridge.h"
#include "app/view/MinimapPainter.h"
#include "app/view/OverlayCanvas.h"
#include "app/view/OverlayPlacement.h"
#include "app/view/SceneFrame.h"
#include "app/view/UiPainter.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/NoticeBoard.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapSystem.h"
#include "platform/particles/ParticleSimulator.h"
#include "platform/rendering/RenderScene.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/InputReplay.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/ui/UiSystem.h"

namespace app {

namespace {

// Window size and drawable size differ on high-density displays. They are read afresh for each
// event, so a resize between two events is taken into account.
ScreenMapping mappingOf(const Window& window) {
    ScreenMapping m;
    SDL_GetWindowSize(window.sdlWindow(), &m.windowWidth, &m.windowHeight);
    const DrawableSize size = window.drawableSize();
    m.drawableWidth = size.width;
    m.drawableHeight = size.height;
    return m;
}

bool isMouseEvent(const SDL_Event& e) {
    return e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP ||
           e.type == SDL_MOUSEWHEEL;
}

// A press or release of the left mouse button or a finger, with where it is in GUI pixels.
bool pointerEvent(const SDL_Event& e, const ScreenMapping& m, bool& down, engine::Vector2& at) {
    // SDL also reports touches as mouse events marked SDL_TOUCH_MOUSEID. Skipping those keeps one
    // finger from counting as two presses, as the finger events are handled below.
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
        e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
        const engine::Vector2 s = m.toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        // Turns a height measured from the bottom into one from the top: in a drawable 720 high,
        // 700 becomes 20.
        at = {s.x, static_cast<float>(m.drawableHeight) - s.y};
        down = e.type == SDL_MOUSEBUTTONDOWN;
        return true;
    }
    if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP) {
        // Finger positions run from 0 to 1 across the window with the origin at the top left, so
        // they need scaling but no flip: 0.5 on a width of 1280 is 640.
        at = {e.tfinger.x * static_cast<float>(m.drawableWidth),
              e.tfinger.y * static_cast<float>(m.drawableHeight)};
        down = e.type == SDL_FINGERDOWN;
        return true;
    }
    return false;
}

}  // namespace

// The window brings the GL context that the fences, the renderer and ImGui work in. Members are
// built in the order the class declares them, whatever the order of this list, so window_ must
// stay declared ahead of those three.
GameWindow::GameWindow(engine::Engine& engine, const WindowConfig& window, const AudioDeviceConfig& audio)
    : engine_(engine),
      window_(std::make_unique<Window>(window)),
      fences_(std::make_unique<FrameFences>()),
      renderer_(std::make_unique<Renderer>()),
      imgui_(std::make_unique<ImGuiLayer>(*window_)),
      sounds_(audio.sampleRate),
      followsSettings_(window.followSettings) {
    sounds_.synthesiseAll(engine_.system<engine::SceneManager>().assets());
    audio_ = std::make_unique<AudioDevice>(audio);
    input_ = std::make_unique<InputBridge>(engine_.system<engine::InputSystem>());
    pads_ = std::make_unique<GamepadBridge>(engine_.system<engine::InputSystem>());
    pacer_.setVsync(window_->vsyncAccepted());
    pacer_.setDisplayRate(window_->displayRate());
    if (followsSettings_) applySettings();
    // Comes after the settings, which may have switched to fullscreen and changed the drawable
    // size.
    syncScreen();
    // Which GL the game drew with, for bug reports and to tell the ES path from the desktop one.
    engine_.log().write(engine::LogChannels::Channel::Debug,
                        "drawing with " + window_->glVersion() + " on " + window_->glRenderer());
}

// This body runs before the members are destroyed, so the window still exists while the gamepads
// and the mouse are let go.
GameWindow::~GameWindow() {
    pads_.reset();
    // The mouse goes back to the desktop with the window.
    if (SDL_GetRelativeMouseMode() == SDL_TRUE) SDL_SetRelativeMouseMode(SDL_FALSE);
}

// Input and settings come before the step, so the engine acts on this frame's events; drawing and
// sound follow it and show the result. Returns false when the loop should end: the replay has run
// out, or the window or the engine asked to quit.
bool GameWindow::frame(double dtSeconds) {
    const auto start = std::chrono::steady_clock::now();
    pumpEvents();
    followSettings();
    if (replay_ != nullptr) {
        if (replay_->finished()) return false;
        // The recording supplies both the input and the time step, and the caller's dtSeconds is
        // dropped. The window's size is not passed to the engine's screen here, so resizing the
        // window does not disturb the replay.
        dtSeconds = replay_->feedNext();
    } else {
        syncScreen();
    }
    engine_.step(dtSeconds);
    applyMouseCapture();
    draw();
    submitAudio();
    // Measured after drawing, so the overlay shows the time of the frame before. Any wait for the
    // swap is included, but the pacer's sleep in run is not.
    stats_.frameTimeMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    return !window_->quitRequested() && !engine_.quitRequested();
}

// A negative maxFrames runs until frame returns false; 0 runs no frame at all.
void GameWindow::run(int maxFrames) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    double dt = 1.0 / 60.0;  // the first frame has nothing to measure
    for (int frames = 0; maxFrames < 0 || frames < maxFrames; ++frames) {
        const auto start = Clock::now();
        if (!frame(dt)) break;
        // A time already past returns at once, so a slow frame is not delayed further.
        std::this_thread::sleep_until(pacer_.nextFrameAt(start, engine::Application::targetFrameRate()));
        const auto now = Clock::now();
        // Measured from the end of one wait to the end of the next, so the step covers work and
        // sleep together: 5 ms of work and 15 ms of sleep make a step of 20 ms.
        dt = std::chrono::duration<double>(now - last).count();
        last = now;
    }
}

void GameWindow::setFrameRateCap(int fps) {
    chosenCap_ = fps;
    applyFrameCap();
}

// A chosen cap of 0 or more wins over the saved one; a negative one lets the saved setting in, if
// there is one. With 30 saved, a choice of -1 gives 30 and a choice of 120 stays 120. With
// neither, the negative value reaches the pacer and means following the display.
void GameWindow::applyFrameCap() {
    using Setting = engine::PlayerSettings::Setting;
    const engine::PlayerSettings& settings = engine_.system<engine::PlayerSettings>();
    int fps = chosenCap_;
    if (fps < 0 && followsSettings_ && settings.isSaved(Setting::FrameCap)) fps = settings.frameCap();
    // The cap is fixed when a pacer is built, so a change needs a new one. It starts without the
    // old one's findings about vsync, hence the two calls that tell it about the display again.
    FramePacer pacer(fps);
    pacer.setVsync(window_->vsyncAccepted());
    pacer.setDisplayRate(window_->displayRate());
    pacer_ = pacer;
}

void GameWindow::applySettings() {
    const engine::PlayerSettings& settings = engine_.system<engine::PlayerSettings>();
    window_->setFullscreen(settings.fullScreen());
    applyFrameCap();
    settingsSeen_ = settings.revision();
    // Stores what the window really did, not what was asked. After a refused mode the two still
    // agree, so followSettings sees no change to write back.
    fullscreenSeen_ = window_->isFullscreen();
}

void GameWindow::followSettings() {
    if (!followsSettings_) return;
    engine::PlayerSettings& settings = engine_.system<engine::PlayerSettings>();
    // A changed setting is looked at first: if the settings and the window both changed since the
    // last frame, the settings win.
    if (settings.revision() != settingsSeen_) {
        applySettings();
    } else if (window_->isFullscreen() != fullscreenSeen_) {
        // F11 is the player's choice too; a mode the driver refused is not written back.
        settings.set(engine::PlayerSettings::Setting::FullScreen, window_->isFullscreen() ? 1 : 0);
        // Takes the revision after its own write, so the next frame does not mistake that write
        // for a change from elsewhere and apply it again.
        settingsSeen_ = settings.revision();
        fullscreenSeen_ = window_->isFullscreen();
    }
}

void GameWindow::applyMouseCapture() {
    // The engine decides; the next frame's events then come in the mode it chose.
    // A replay plays without the devices: the player's mouse stays theirs.
    const bool wanted = replay_ == nullptr && engine_.system<engine::InputSystem>().cursorLocked();
    // Does nothing when the mouse is already in the wanted mode, or when a capture was refused
    // before. Releasing the mouse is not held back by an earlier refusal.
    if (wanted == (SDL_GetRelativeMouseMode() == SDL_TRUE) || (wanted && captureRefused_)) return;
    if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0 && wanted) {
        // No relative mode on this display: the pointer stays free, said once, not asked every frame.
        engine_.log().write(engine::LogChannels::Channel::Debug,
                            std::string("the mouse cannot be captured: ") + SDL_GetError());
        captureRefused_ = true;
    }
}

void GameWindow::pumpEvents() {
    window_->pumpEvents([this](const SDL_Event& e) { handleEvent(e); });
}

// The order of the tests is the order of priority; moving one changes who gets the event.
void GameWindow::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT) {
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            audio_->onFocusChanged(false);
            // Keys and buttons let go while another window has the focus send no release here, so
            // without this they would stay held. During a replay the held state comes from the
            // recording and is left alone.
            if (replay_ == nullptr) {
                input_->releaseAll();
                pads_->releaseAll();
            }
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            audio_->onFocusChanged(true);
        }
        return;
    }
    // The recording is the input now; the devices only close the window.
    if (replay_ != nullptr) return;
    if (pads_->handle(e)) return;
    const ScreenMapping mapping = mappingOf(*window_);
    // A captured mouse is play: its motion and clicks reach the game's input and nothing on screen.
    if (isMouseEvent(e) && SDL_GetRelativeMouseMode() == SDL_TRUE) {
        input_->handle(e, mapping);
        return;
    }
    if (imgui_->processEvent(e)) return;
    // Follows ImGui, so a click on an ImGui window does not also press an ad beneath it.
    if (offerToAds(e)) return;
    input_->handle(e, mapping);
    bool down = false;
    engine::Vector2 at;
    if (pointerEvent(e, mapping, down, at)) {
        // Remembered for drawOverlays, which shows the button under the pointer as pressed.
        pointerHeld_ = down;
        heldAt_ = at;
        // An immediate-mode button takes the click when the pointer comes up on it.
        if (!down) {
            engine_.system<engine::GuiSystem>().pressAt(at);
            // The recorder is optional; when there is one, it gets the same point that was just
            // pressed, in GUI pixels.
            if (auto* recorder = engine_.findSystem<engine::InputRecorder>()) recorder->noteGuiPress(at);
        }
    } else if (e.type == SDL_MOUSEMOTION && e.motion.which != SDL_TOUCH_MOUSEID) {
        const engine::Vector2 s =
            mapping.toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        heldAt_ = {s.x, static_cast<float>(mapping.drawableHeight) - s.y};
        // Set only by a real mouse. Until then there is no hover point, so a screen used by touch
        // alone does not keep a button lit where a finger last was.
        mouseSeen_ = true;
    }
}

// Takes a press that lands on an ad, and the release that follows it. When a press on the close
// button removes the ad, its release would otherwise arrive with the ad gone and press the game
// button underneath.
bool GameWindow::offerToAds(const SDL_Event& e) {
    bool down = false;
    engine::Vector2 at;
    const ScreenMapping mapping = mappingOf(*window_);
    if (!pointerEvent(e, mapping, down, at)) return false;
    if (!down) {
        const bool swallow = swallowRelease_;
        // Cleared on the first release, so one taken press swallows one release and no more.
        swallowRelease_ = false;
        return swallow;
    }
    engine::AdSdk* sdk = engine_.findSystem<engine::AdSdk>();
    if (sdk == nullptr || !AdOverlay::tap(*sdk, at, mapping.drawableWidth, mapping.drawableHeight))
        return false;
    swallowRelease_ = true;
    return true;
}

void GameWindow::syncScreen() {
    const DrawableSize size = window_->drawableSize();
    // Sets the size only when it differs, so the engine is not told of a resize every frame.
    if (size.width != engine::Screen::width() || size.height != engine::Screen::height())
        engine::Screen::SetSize(size.width, size.height);
}

void GameWindow::draw() {
    // The driver may queue at most two frames: beyond that, its memory would grow without end.
    fences_->waitForSlot();
    const DrawableSize size = window_->drawableSize();
    window_->bindFramebuffer();
    glViewport(0, 0, size.width, size.height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    RenderFrame frame = toRenderFrame(engine::RenderScene::Capture(engine_),
                                      engine_.system<engine::ParticleSimulator>().billboards());
    frame.seconds = engine::Time::time();
    renderer_->render(frame, size.width, size.height);
    // Bound again because the renderer may have left another target or viewport set, and the
    // overlays must land on the window's framebuffer.
    window_->bindFramebuffer();
    glViewport(0, 0, size.width, size.height);
    // Opens the ImGui frame that drawOverlays draws into; the lists it uses exist only between
    // here and endFrame.
    imgui_->beginFrame();
    drawOverlays(size.width, size.height);
    // ImGui's share is from the frame before, as this frame's is not known until endFrame; the
    // scene's share is current.
    stats_.drawCalls = renderer_->stats().drawCalls + imgui_->lastDrawCalls();
    stats_.objectCount = activeObjects();
    imgui_->setOverlayStats(stats_);
    if (imgui_->overlayVisible()) {
        // Out of the way of the pause button, the cash, the minimap and whatever else this screen shows.
        const engine::Rect spot = placeOverlay({imgui_->overlayWidth(), imgui_->overlayHeight()}, size.width,
                                               size.height, occupiedAreas(engine_, size.width, size.height));
        imgui_->setOverlayPosition(spot.x, spot.y);
    }
    imgui_->endFrame();
    // Taken once per request, after the overlays so that they are in the picture, and before the
    // swap, after which the back buffer's contents are undefined.
    if (captureNext_) {
        lastCapture_ = Screenshot::capture(size.width, size.height);
        captureNext_ = false;
    }
    window_->swapBuffers();
    // Marks the end of this frame's GL work, which waitForSlot checks before a later frame starts.
    fences_->fenceFrame();
}

void GameWindow::drawOverlays(int width, int height) {
    const ImVec2 scale = ImGui::GetIO().DisplayFramebufferScale;
    const engine::Vector2 pixelsPerPoint{scale.x, scale.y};
    // The background list lies beneath ImGui's own windows, so the F3 overlay stays readable over
    // the HUD.
    OverlayCanvas canvas(*ImGui::GetBackgroundDrawList(), width, height, pixelsPerPoint);
    // Minimaps slot in among the canvases by sorting order: over the HUD, under modal panels and the
    // loading cover. The draw list is already back to front by its root canvases' orders.
    const std::vector<engine::UiDrawItem>& items = engine_.system<engine::UiSystem>().drawList();
    const std::vector<engine::Minimap*> shown = engine_.system<engine::MinimapSystem>().minimaps();
    std::vector<const engine::Minimap*> maps(shown.begin(), shown.end());
    // A stable sort keeps minimaps of equal order in the sequence the system lists them, so they
    // do not swap places between frames.
    std::stable_sort(maps.begin(), maps.end(), [](const engine::Minimap* a, const engine::Minimap* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    UiPainter ui(canvas, textures_);
    MinimapPainter minimaps(canvas);
    std::size_t next = 0;
    // Merges the two sorted sequences. Canvas items of an order up to and including the map's go
    // first, so with items at 0, 5 and 10 and a map at 5, the map is drawn after the second item
    // and beneath the third.
    for (const engine::Minimap* map : maps) {
        for (; next < items.size() && items[next].sortingOrder <= map->sortingOrder; ++next)
            ui.draw(items[next]);
        minimaps.draw(map->contents());
    }
    for (; next < items.size(); ++next) ui.draw(items[next]);
    // At most one of the two points is given: the held one while the pointer is down, otherwise
    // the hover one. A captured mouse has no visible pointer and so no hover.
    GuiPainter(canvas, textures_)
        .draw(engine_.system<engine::GuiSystem>().lastPass(), pointerHeld_ ? &heldAt_ : nullptr,
              !pointerHeld_ && mouseSeen_ && SDL_GetRelativeMouseMode() != SDL_TRUE ? &heldAt_ : nullptr);
    // The foreground list is drawn over ImGui's windows, so ads cover even the F3 overlay. Notices
    // come last and appear above the ads.
    OverlayCanvas top(*ImGui::GetForegroundDrawList(), width, height, pixelsPerPoint);
    if (const engine::AdSdk* sdk = engine_.findSystem<engine::AdSdk>()) AdOverlay::draw(*sdk, top);
    if (const engine::NoticeBoard* notices = engine_.findSystem<engine::NoticeBoard>())
        drawNotice(*notices, top);
}

void GameWindow::drawNotice(const engine::NoticeBoard& notices, OverlayCanvas& canvas) {
    const std::string& text = notices.current();
    const float alpha = notices.opacity();
    if (text.empty() || alpha <= 0.0f) return;
    // A toast low in the middle, sized like the canvases' text so it reads the same at any window size.
    const float scale = engine::Screen::ScaleFor(1280.0f, 720.0f, 0.5f);
    const std::vector<engine::TextRun> runs{{.text = text, .color = {1.0f, 1.0f, 1.0f, alpha}}};
    const engine::Vector2 size = canvas.measure(runs, 22.0f, scale);
    const float padX = 24.0f * scale, padY = 12.0f * scale;
    // Centred across the canvas, with its middle at 80% of the height. On a 1280 by 720 canvas at
    // scale 1, text of 200 by 26 gives a box of 248 by 50 at (516, 551).
    const engine::Rect box{(static_cast<float>(canvas.width()) - size.x) * 0.5f - padX,
                           static_cast<float>(canvas.height()) * 0.8f - size.y * 0.5f - padY,
                           size.x + 2.0f * padX, size.y + 2.0f * padY};
    // The notice's opacity multiplies the fill, the border and the text alike, so the toast fades
    // as one: at 0.5 the fill's 0.88 becomes 0.44.
    canvas.fillRect(box, {0.08f, 0.08f, 0.1f, 0.88f * alpha}, 10.0f * scale);
    canvas.strokeRect(box, {1.0f, 0.75f, 0.3f, 0.9f * alpha}, 2.0f * scale, 10.0f * scale);
    canvas.text(runs, box, engine::TextAnchor::MiddleCenter, 22.0f, scale);
}

// Runs each frame after the step, so the device follows the pause state and the voices the engine
// has just settled on.
void GameWindow::submitAudio() {
    engine::AudioSystem& model = engine_.system<engine::AudioSystem>();
    audio_->setPaused(model.listenerPaused());
    audio_->submit(sounds_.voices(model.voices()));
}

// Walks all the engine's objects and skips empty entries. An object under an inactive parent is
// not counted, even if it is active itself.
int GameWindow::activeObjects() const {
    int count = 0;
    for (const auto& object : engine_.objects())
        if (object != nullptr && object->activeInHierarchy()) ++count;
    return count;
}

}  // namespace app
