#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/audio/AudioDevice.h"
#include "app/render/FrameFences.h"
#include "app/render/PixelImage.h"
#include "app/render/Renderer.h"
#include "app/ui/ImGuiLayer.h"
#include "app/ui/OverlayStats.h"
#include "app/view/FramePacer.h"
#include "app/view/SoundBank.h"
#include "app/view/TextureCache.h"
#include "app/window/Window.h"

union SDL_Event;

namespace engine {
class Engine;
class InputReplay;
class NoticeBoard;
}  // namespace engine

namespace app {

class GamepadBridge;
class InputBridge;
class OverlayCanvas;

// The game on screen: each frame feeds the window's events to the engine's input (taps on ad
// overlays go to the ad service instead), steps the engine, captures or frees the mouse as the
// engine decided (relative mode), draws the cameras' 3D view, the UI canvases, minimaps, the GUI
// pass and the ad overlays, and hands the playing sounds to the sound device. The screen size the game reads
// follows the window's drawable. Full screen and the frame cap follow the player's settings (a cap
// given to setFrameRateCap, the command line's, wins over the saved one), and F11 is saved there too. The
// engine must be the current one and outlive this.
class GameWindow {
  public:
    GameWindow(engine::Engine& engine, const WindowConfig& window = {}, const AudioDeviceConfig& audio = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame of dt seconds. False once the window was closed or the game asked to quit.
    bool frame(double dtSeconds);
    // Frames on the real clock (the engine caps a stalled frame) until the window closes, the game
    // quits or maxFrames (when 0 or more) have run; at the game's target frame rate when it sets
    // one, else at the display's pace, else at the frame-rate cap.
    void run(int maxFrames = -1);
    // Frames per second run() holds to for this run, over the player's saved cap; 0: no cap; below 0:
    // the player's cap, else the display's pace.
    void setFrameRateCap(int fps);
    const FramePacer& pacer() const { return pacer_; }
    // Plays the recording instead of the devices (and the screen size it was made at): each frame
    // takes the recording's time; run() ends with it. The devices still close the window.
    void setReplay(engine::InputReplay* replay) { replay_ = replay; }

    // The next frame is read back before it is shown (lastCapture()).
    void captureNextFrame() { captureNext_ = true; }
    const PixelImage& lastCapture() const { return lastCapture_; }

    Window& window() { return *window_; }
    AudioDevice& audio() { return *audio_; }
    SoundBank& sounds() { return sounds_; }
    const RenderStats& renderStats() const { return renderer_->stats(); }
    const OverlayStats& lastStats() const { return stats_; }
    ImGuiLayer& imgui() { return *imgui_; }
    GamepadBridge& gamepads() { return *pads_; }

  private:
    void pumpEvents();
    void applyMouseCapture();
    void handleEvent(const SDL_Event& event);
    bool offerToAds(const SDL_Event& event);
    void syncScreen();
    void applySettings();
    void applyFrameCap();
    void followSettings();
    void draw();
    void drawOverlays(int width, int height);
    static void drawNotice(const engine::NoticeBoard& notices, OverlayCanvas& canvas);
    void submitAudio();
    int activeObjects() const;

    engine::Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameFences> fences_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ImGuiLayer> imgui_;
    TextureCache textures_;
    SoundBank sounds_;  // before the device: the voices it plays point into these samples
    std::unique_ptr<AudioDevice> audio_;
    std::unique_ptr<InputBridge> input_;
    std::unique_ptr<GamepadBridge> pads_;
    engine::InputReplay* replay_ = nullptr;
    FramePacer pacer_;
    OverlayStats stats_;
    PixelImage lastCapture_;
    bool captureNext_ = false;
    bool swallowRelease_ = false;  // a press went to an ad overlay: its release must not reach the game
    bool pointerHeld_ = false;
    bool mouseSeen_ = false;       // the mouse has moved over the window: it has a resting place
    bool captureRefused_ = false;  // SDL had no relative mode to give
    bool followsSettings_ = true;
    int chosenCap_ = FramePacer::kFollowDisplay;  // the run's own cap (--fps); below 0: none chosen
    std::uint64_t settingsSeen_ = 0;              // the player settings' revision last applied
    bool fullscreenSeen_ = false;                 // the window's mode when the settings were last compared
    engine::Vector2 heldAt_;                      // GUI pixels
};

}  // namespace app
