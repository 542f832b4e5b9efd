#pragma once

#include <bitset>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/input/VirtualAxis.h"
#include "platform/input/VirtualButton.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

class Engine;

// The state of keys, mouse, touches and tilt for one frame. A backend (the app's window, or a test)
// sets what the devices are doing; beginFrame turns that into this frame's readings and edges.
// What is set holds until changed: a key stays held until it is released.
class InputSystem final : public EngineSystem {
  public:
    static constexpr int kMouseButtons = 3;

    explicit InputSystem(Engine& engine);
    // The engine's input, made on first use. Made before any UI system so that input is read first.

    // --- what the devices do, for the coming frame ---
    void setKey(KeyCode key, bool held);
    void tapKey(KeyCode key);  // down and up before the coming frame: it reports both edges
    void setMouseButton(int button, bool held);
    void setMousePosition(Vector2 pixels);        // origin bottom-left
    void setTouch(int fingerId, Vector2 pixels);  // a finger is down (or has moved) there
    void liftTouch(int fingerId);                 // the finger leaves at its last position
    void cancelTouch(int fingerId);               // the system took the finger away
    void setTilt(Vector3 acceleration);
    // An axis value as an on-screen control gives it; it holds until set again (0 lets go).
    void setAxis(std::string_view axis, float value) { supplyAxis(this, axis, value); }
    // Values from several controls (keyed by source) on one axis: the strongest wins.
    void supplyAxis(const void* source, std::string_view axis, float value);
    void releaseAxes(const void* source);

    // A captured mouse moved by this many pixels (x right, y up): it has no position on screen, so
    // only its motion reaches this frame's delta.
    void addMouseMotion(Vector2 pixels);

    // Also report the left mouse button as finger 0 in the touch list, so touch controls work with a
    // mouse; not while the mouse is captured, when its clicks belong to play. Default false.
    bool mouseAsTouch = false;

    // --- the mouse captured for play ---
    // A behaviour that turns a view with the mouse asks for the mouse to be captured (hidden, held in
    // the window, reporting motion only) for as long as it wants, keyed by source.
    void setCursorLockWanted(const void* source, bool wanted);
    bool cursorLockWanted() const { return !lockWanted_.empty(); }
    // Something on screen that needs the free pointer while it shows (a modal canvas, an ad dialog);
    // the bootstrap adds the UI's and the ads'. A claim must stay callable while this system lives.
    void addPointerClaim(std::function<bool()> claim) { claims_.push_back(std::move(claim)); }
    // The engine's decision, which the backend applies: captured while it is wanted and play is live,
    // that is time runs (level panels and the pause menu stop it), Alt is not held (to reach the HUD)
    // and nothing on screen claims the pointer.
    bool cursorLocked() const;

    // --- game pads, each by the backend's id for it ---
    // A pad plugged in, or out: what an unplugged pad held lets go in the coming frame.
    void setPadConnected(int pad, bool connected);
    void setPadAxis(int pad, PadAxis axis, float value);  // sticks -1..1 (y up), triggers 0..1
    void setPadButton(int pad, PadButton button, bool held);
    // How pads drive axes and keys; a game may change it.
    GamepadBindings& padBindings() { return padBindings_; }

    // --- recording ---
    // Feeds one event through the setter it stands for.
    void apply(const InputEvent& event);
    // Called with each event a backend gives between frames; what behaviours set during a frame is
    // not passed on, as a replay brings it about again. Empty: none.
    void setObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }
    // Between beginFrame and endFrame: what is set now comes from the game, not a device.
    bool inFrame() const { return inFrame_; }

    // Units per pixel of a mouse axis ("Mouse X", "Mouse Y"); 0 for any other axis.
    float mouseScaleOf(std::string_view axis) const;
    // The player's look settings, on every mouse axis reading: sensitivity multiplies the motion
    // (above 0, default 1) and invertY turns vertical motion around (default false).
    void setMouseLook(float sensitivity, bool invertY);
    float mouseLookSensitivity() const { return lookSensitivity_; }
    bool mouseLookInverted() const { return lookInvertY_; }

    // The axis and button tables; a game may add or change entries.
    std::vector<VirtualAxis>& axes() { return axes_; }
    std::vector<VirtualButton>& buttons() { return buttons_; }

    // --- this frame's readings ---
    // Keys read as held by the keyboard or by a pad button or stick bound to them.
    bool key(KeyCode key) const { return view_.held.test(index(key)); }
    bool keyDown(KeyCode key) const { return view_.down.test(index(key)); }
    bool keyUp(KeyCode key) const { return view_.up.test(index(key)); }
    bool anyKey() const { return view_.held.any() || mouse_.held.any(); }
    bool anyKeyDown() const { return view_.down.any() || mouse_.down.any(); }
    int padCount() const { return static_cast<int>(pads_.size()); }
    // The strongest pad's reading this frame, after the dead zone.
    float padAxis(PadAxis axis) const { return padAxes_[static_cast<std::size_t>(axis)]; }
    bool padButton(PadButton b) const { return padButtons_.held.test(static_cast<std::size_t>(b)); }
    bool padButtonDown(PadButton b) const { return padButtons_.down.test(static_cast<std::size_t>(b)); }
    bool padButtonUp(PadButton b) const { return padButtons_.up.test(static_cast<std::size_t>(b)); }
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    Vector2 mousePosition() const { return mousePosition_; }
    // The mouse has reported a position on screen (a touch-only device never does).
    bool mousePositionKnown() const { return mouseKnown_; }
    Vector2 mouseDelta() const { return mouseDelta_; }
    const std::vector<Touch>& touches() const { return touches_; }
    Vector3 acceleration() const { return tilt_; }

    // Unknown names read 0 / false and write one error line per name.
    float axis(std::string_view name);
    float axisRaw(std::string_view name);
    bool button(std::string_view name);
    bool buttonDown(std::string_view name);
    bool buttonUp(std::string_view name);

    void beginFrame() override;
    void endFrame() override { inFrame_ = false; }

    // --- tilt from keys, for desktops without an accelerometer ---
    // While on, the tilt is made from the keys (J/L lean right and left by 0.5 g, I/K tip the top
    // away and toward the player by 0.4 g from a rest of y -0.3, the way a phone is held) instead of
    // the tilt set by the backend. Default false.
    bool simulateTiltFromKeys = false;
    Vector3 simulatedTilt() const;

  private:
    template <int N>
    struct Edges {
        std::bitset<N> held, down, up;
    };
    template <int N>
    struct Pending {
        std::bitset<N> held, pressed, released;
    };
    struct Finger {
        int id = 0;
        Vector2 position;
        bool reported = false;  // has appeared in a frame (its Began is out)
        bool lifted = false;
        bool canceled = false;
    };
    struct Supply {
        const void* source;
        std::string axis;
        float value;
    };
    struct Pad {
        int id = 0;
        float axes[kPadAxisCount] = {};
        Pending<kPadButtonCount> buttons;
    };
    enum class Edge { Held, Down, Up };

    static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
    template <int N>
    static void advance(Edges<N>& now, Pending<N>& pending);
    template <int N>
    static void press(Pending<N>& pending, std::size_t i, bool held);
    void note(const InputEvent& event) const;
    void touchAt(int fingerId, Vector2 pixels);
    Pad& padFor(int id);
    void advancePads(const std::bitset<kKeyCodeCount>& keyboardBefore);
    float padSupplied(std::string_view name) const;
    Finger* openFinger(int id);
    void advanceTouches(float dt);
    void advanceAxes(float dt);
    float keyTarget(const VirtualAxis& axis) const;
    float supplied(std::string_view name) const;
    float readAxis(std::string_view name, bool raw);
    bool readButton(std::string_view name, Edge edge);
    void reportUnknown(const char* kind, std::string_view name);

    Engine& engine_;
    Pending<kKeyCodeCount> pendingKeys_;
    Pending<kMouseButtons> pendingMouse_;
    Edges<kKeyCodeCount> keys_;
    Edges<kMouseButtons> mouse_;
    std::bitset<kKeyCodeCount> keysBefore_;
    std::bitset<kMouseButtons> mouseBefore_;
    Vector2 pendingMousePosition_;
    Vector2 pendingMotion_;
    Vector2 mousePosition_;
    Vector2 mouseDelta_;
    bool pendingMouseKnown_ = false;  // a position was ever given
    bool mouseKnown_ = false;         // no delta in the first frame the mouse is seen
    std::vector<Finger> fingers_;     // in the order they went down
    std::vector<Touch> touches_;
    Vector3 pendingTilt_;
    Vector3 tilt_;
    std::vector<VirtualAxis> axes_;
    std::vector<float> axisValues_;  // smoothed values of key axes, by index in axes_
    std::vector<VirtualButton> buttons_;
    std::vector<Supply> supplies_;
    std::set<std::string, std::less<>> reported_;
    std::vector<const void*> lockWanted_;
    std::vector<std::function<bool()>> claims_;
    float lookSensitivity_ = 1.0f;
    bool lookInvertY_ = false;
    std::vector<Pad> pads_;  // in the order they were plugged in
    std::bitset<kPadButtonCount> unpluggedHeld_;
    Edges<kPadButtonCount> padButtons_;
    float padAxes_[kPadAxisCount] = {};
    std::bitset<kKeyCodeCount> padKeys_;  // keys the pads hold this frame
    Edges<kKeyCodeCount> view_;           // keys as read: the keyboard's and the pads'
    GamepadBindings padBindings_ = GamepadBindings::defaults();
    float frameSeconds_ = 0.0f;  // this frame's real seconds
    std::function<void(const InputEvent&)> observer_;
    bool inFrame_ = false;
};

}  // namespace engine
