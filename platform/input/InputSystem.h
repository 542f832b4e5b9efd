#pragma once

#include <bitset>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineSystem.h"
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
    void addMouseMotion(Vector2 pixels) { pendingMotion_ += pixels; }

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

    // Units per pixel of a mouse axis ("Mouse X", "Mouse Y"); 0 for any other axis.
    float mouseScaleOf(std::string_view axis) const;

    // The axis and button tables; a game may add or change entries.
    std::vector<VirtualAxis>& axes() { return axes_; }
    std::vector<VirtualButton>& buttons() { return buttons_; }

    // --- this frame's readings ---
    bool key(KeyCode key) const { return keys_.held.test(index(key)); }
    bool keyDown(KeyCode key) const { return keys_.down.test(index(key)); }
    bool keyUp(KeyCode key) const { return keys_.up.test(index(key)); }
    bool anyKey() const { return keys_.held.any() || mouse_.held.any(); }
    bool anyKeyDown() const { return keys_.down.any() || mouse_.down.any(); }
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
    enum class Edge { Held, Down, Up };

    static std::size_t index(KeyCode key) { return static_cast<std::size_t>(key); }
    template <int N>
    static void advance(Edges<N>& now, Pending<N>& pending);
    template <int N>
    static void press(Pending<N>& pending, std::size_t i, bool held);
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
};

}  // namespace engine
