/*
 * Turns device events into per-frame input. The device setters gather pending state between
 * frames; beginFrame then makes it current in a fixed order: keys and mouse, pads and the keys
 * they hold, mouse movement, tilt, touches, key-driven axes. Readings merge the sources by name,
 * and for an axis the value furthest from 0 wins. Supplied axis values and cursor lock requests
 * skip the pending step and count at once. An observer can receive device events as they arrive,
 * and apply feeds such events back through the same setters.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Mathf.h"

namespace engine {

namespace {

// Positive keys push an axis towards 1, negative keys towards -1. Pads are not listed, as their
// bindings name the axis they drive.
std::vector<VirtualAxis> defaultAxes() {
    using K = KeyCode;
    std::vector<VirtualAxis> axes;
    axes.push_back(
        {.name = "Horizontal", .positive = {K::D, K::RightArrow}, .negative = {K::A, K::LeftArrow}});
    axes.push_back({.name = "Vertical", .positive = {K::W, K::UpArrow}, .negative = {K::S, K::DownArrow}});
    axes.push_back({.name = "Throttle", .positive = {K::E}, .negative = {K::Q}});
    axes.push_back({.name = "Mouse X", .source = AxisSource::MouseX});
    axes.push_back({.name = "Mouse Y", .source = AxisSource::MouseY});
    return axes;
}

std::vector<VirtualButton> defaultButtons() {
    using K = KeyCode;
    // Each entry is a name, its keys and its mouse buttons; one of them held is enough to hold the
    // virtual button.
    return {{"Jump", {K::Space}, {}},
            {"Fire1", {K::LeftControl, K::RightControl}, {0}},
            {"Fire2", {K::LeftAlt, K::RightAlt}, {1}}};
}

// Checked before a number is cast to a bit position: -1 would become a huge index, and std::bitset
// throws on one out of range.
bool validMouseButton(int button) { return button >= 0 && button < InputSystem::kMouseButtons; }

}  // namespace

InputSystem::InputSystem(Engine& engine)
    : engine_(engine), axes_(defaultAxes()), buttons_(defaultButtons()) {}

// ---------------------------------------------------------------- injection

template <int N>
void InputSystem::press(Pending<N>& pending, std::size_t i, bool held) {
    // A repeat of the state already held, such as keyboard auto-repeat, makes no new edge.
    if (held == pending.held.test(i)) return;
    pending.held.set(i, held);
    // Remembered separately, so a press and release between two frames still shows both edges.
    if (held)
        pending.pressed.set(i);
    else
        pending.released.set(i);
}

void InputSystem::note(const InputEvent& event) const {
    // beginFrame sets inFrame_, so calls made while a frame runs still take effect but are not
    // passed to the observer.
    if (observer_ && !inFrame_) observer_(event);
}

void InputSystem::setKey(KeyCode key, bool held) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    note({.kind = InputEvent::Kind::Key, .key = key, .held = held});
    press(pendingKeys_, index(key), held);
}

// From a key at rest, the next frame shows both down and up while held stays false.
void InputSystem::tapKey(KeyCode key) {
    setKey(key, true);
    setKey(key, false);
}

void InputSystem::setMouseButton(int button, bool held) {
    if (!validMouseButton(button)) return;
    note({.kind = InputEvent::Kind::MouseButton, .id = button, .held = held});
    press(pendingMouse_, static_cast<std::size_t>(button), held);
    // The left button doubles as finger 0. A release lifts that finger whatever the cursor does,
    // so a touch begun before the cursor was locked still ends; a press starts one only while the
    // cursor is free.
    if (button == 0 && mouseAsTouch) {
        if (!held) {
            if (Finger* f = openFinger(0)) f->lifted = true;
        } else if (!cursorLocked()) {
            touchAt(0, pendingMousePosition_);
        }
    }
}

void InputSystem::setMousePosition(Vector2 pixels) {
    note({.kind = InputEvent::Kind::MousePosition, .value = {pixels.x, pixels.y, 0.0f}});
    pendingMousePosition_ = pixels;
    pendingMouseKnown_ = true;
    if (mouseAsTouch && pendingMouse_.held.test(0)) touchAt(0, pixels);
}

// Searches newest first and skips lifted fingers, because an id can be listed twice: once lifted
// and waiting for its end to be reported, once put down again. Use the pointer before fingers_
// changes.
InputSystem::Finger* InputSystem::openFinger(int id) {
    for (auto it = fingers_.rbegin(); it != fingers_.rend(); ++it)
        if (it->id == id && !it->lifted) return &*it;
    return nullptr;
}

void InputSystem::setTouch(int fingerId, Vector2 pixels) {
    note({.kind = InputEvent::Kind::Touch, .id = fingerId, .value = {pixels.x, pixels.y, 0.0f}});
    touchAt(fingerId, pixels);
}

// Shared by real touches and the mouse acting as one. It notes nothing itself: the mouse event has
// been noted already, and replaying that event makes the touch again.
void InputSystem::touchAt(int fingerId, Vector2 pixels) {
    if (Finger* f = openFinger(fingerId))
        f->position = pixels;
    else
        fingers_.push_back({.id = fingerId, .position = pixels});
}

void InputSystem::liftTouch(int fingerId) {
    note({.kind = InputEvent::Kind::LiftTouch, .id = fingerId});
    if (Finger* f = openFinger(fingerId)) f->lifted = true;
}

void InputSystem::cancelTouch(int fingerId) {
    note({.kind = InputEvent::Kind::CancelTouch, .id = fingerId});
    // lifted ends the touch; canceled chooses the phase it ends with.
    if (Finger* f = openFinger(fingerId)) f->lifted = f->canceled = true;
}

void InputSystem::setTilt(Vector3 acceleration) {
    note({.kind = InputEvent::Kind::Tilt, .value = acceleration});
    pendingTilt_ = acceleration;
}

void InputSystem::addMouseMotion(Vector2 pixels) {
    note({.kind = InputEvent::Kind::MouseMotion, .value = {pixels.x, pixels.y, 0.0f}});
    // Summed, since several reports can arrive between two frames; beginFrame takes the total and
    // clears it.
    pendingMotion_ += pixels;
}

// Adds the pad when its id is new, so an axis or button event counts even without a connection
// event before it. Adding or removing a pad can invalidate the returned reference.
InputSystem::Pad& InputSystem::padFor(int id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    pads_.push_back({.id = id});
    return pads_.back();
}

void InputSystem::setPadConnected(int pad, bool connected) {
    note({.kind = InputEvent::Kind::PadConnected, .id = pad, .held = connected});
    if (connected) {
        padFor(pad);
        return;
    }
    // The pad's entry is about to go, so its buttons are remembered here for advancePads to report
    // as released.
    for (const Pad& p : pads_)
        if (p.id == pad) unpluggedHeld_ |= p.buttons.held | p.buttons.pressed;
    std::erase_if(pads_, [pad](const Pad& p) { return p.id == pad; });
}

// A value of 1.5 is stored as 1, and NaN or infinity as 0, which keeps non-finite numbers out of
// the axis arithmetic.
void InputSystem::setPadAxis(int pad, PadAxis axis, float value) {
    if (axis == PadAxis::Count) return;
    // Held in range before it is noted, so a recording never carries a value it cannot read back.
    const float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    note({.kind = InputEvent::Kind::PadAxis, .id = pad, .padAxis = axis, .value = {v, 0.0f, 0.0f}});
    padFor(pad).axes[static_cast<std::size_t>(axis)] = v;
}

void InputSystem::setPadButton(int pad, PadButton button, bool held) {
    if (button == PadButton::Count) return;
    note({.kind = InputEvent::Kind::PadButton, .id = pad, .held = held, .padButton = button});
    press(padFor(pad).buttons, static_cast<std::size_t>(button), held);
}

// Replays an event through the setter that would have noted it, so the same checks and side
// effects apply, such as a left click becoming a touch.
void InputSystem::apply(const InputEvent& e) {
    using K = InputEvent::Kind;
    const Vector2 at{e.value.x, e.value.y};
    switch (e.kind) {
        case K::Key:
            return setKey(e.key, e.held);
        case K::MouseButton:
            return setMouseButton(e.id, e.held);
        case K::MousePosition:
            return setMousePosition(at);
        case K::MouseMotion:
            return addMouseMotion(at);
        case K::Touch:
            return setTouch(e.id, at);
        case K::LiftTouch:
            return liftTouch(e.id);
        case K::CancelTouch:
            return cancelTouch(e.id);
        case K::Tilt:
            return setTilt(e.value);
        case K::PadConnected:
            return setPadConnected(e.id, e.held);
        case K::PadAxis:
            return setPadAxis(e.id, e.padAxis, e.value.x);
        case K::PadButton:
            return setPadButton(e.id, e.padButton, e.held);
    }
}

// The source pointer serves only as an identity and is not dereferenced. Each source has one value
// per axis, replaced on a later call and kept until releaseAxes. A name not yet known becomes an
// axis that outlives the supply, so reading it afterwards gives 0 rather than an error.
void InputSystem::supplyAxis(const void* source, std::string_view axis, float value) {
    if (axis.empty()) return;
    if (std::none_of(axes_.begin(), axes_.end(), [&](const VirtualAxis& a) { return a.name == axis; }))
        axes_.push_back({.name = std::string(axis), .source = AxisSource::SuppliedOnly});
    for (Supply& s : supplies_) {
        if (s.source == source && s.axis == axis) {
            s.value = value;
            return;
        }
    }
    supplies_.push_back({source, std::string(axis), value});
}

// Needed when a source stops supplying: its last value would otherwise go on competing in
// supplied().
void InputSystem::releaseAxes(const void* source) {
    std::erase_if(supplies_, [source](const Supply& s) { return s.source == source; });
}

// Requests form a set, not a count: asking twice adds one entry, and a single false withdraws it.
// Other sources' requests stay.
void InputSystem::setCursorLockWanted(const void* source, bool wanted) {
    const auto found = std::find(lockWanted_.begin(), lockWanted_.end(), source);
    if (wanted && found == lockWanted_.end()) lockWanted_.push_back(source);
    if (!wanted && found != lockWanted_.end()) lockWanted_.erase(found);
}

// Besides a request, the lock needs time running, neither Alt key held and no claim returning
// true. It is worked out on each call, so the cursor locks again by itself once the obstacle is
// gone.
bool InputSystem::cursorLocked() const {
    if (lockWanted_.empty() || engine_.clock().timeScale() == 0.0f) return false;
    if (key(KeyCode::LeftAlt) || key(KeyCode::RightAlt)) return false;
    return std::none_of(claims_.begin(), claims_.end(), [](const auto& claim) { return claim(); });
}

// ---------------------------------------------------------------- the frame

template <int N>
void InputSystem::advance(Edges<N>& now, Pending<N>& pending) {
    // A tap between frames leaves before and held both 0, yet the pending bits set down and up.
    // The comparison with before covers changes of held that left no pending bit. held itself is
    // carried over, so a key stays down until its release arrives.
    const std::bitset<N> before = now.held;
    now.held = pending.held;
    now.down = pending.pressed | (now.held & ~before);
    now.up = pending.released | (before & ~now.held);
    pending.pressed.reset();
    pending.released.reset();
}

// Run once per frame before input is read. The order matters: pads merge with keys already
// advanced, and advanceAxes needs this frame's keys.
void InputSystem::beginFrame() {
    inFrame_ = true;
    const float dt = Clock::toSeconds(engine_.clock().unscaledDeltaNs());
    frameSeconds_ = dt;
    // These copies must come before the advances, which overwrite last frame's state. readButton
    // compares against keysBefore_ and mouseBefore_, advancePads against keyboardBefore.
    keysBefore_ = view_.held;
    mouseBefore_ = mouse_.held;
    const std::bitset<kKeyCodeCount> keyboardBefore = keys_.held;
    advance(keys_, pendingKeys_);
    advance(mouse_, pendingMouse_);
    advancePads(keyboardBefore);
    // Until a position has been known for a frame, the position difference counts as zero, so the
    // first report causes no jump from the origin. Relative motion is added on top.
    mouseDelta_ = (mouseKnown_ ? pendingMousePosition_ - mousePosition_ : Vector2::zero()) + pendingMotion_;
    pendingMotion_ = Vector2::zero();
    mousePosition_ = pendingMousePosition_;
    mouseKnown_ = pendingMouseKnown_;
    tilt_ = simulateTiltFromKeys ? simulatedTilt() : pendingTilt_;
    advanceTouches(dt);
    advanceAxes(dt);
}

// Merges all pads into one set of buttons and axes, works out which keys the bindings hold, then
// combines those with the keyboard in view_. keyboardBefore is the keyboard's held state from the
// previous frame.
void InputSystem::advancePads(const std::bitset<kKeyCodeCount>& keyboardBefore) {
    std::bitset<kPadButtonCount> held, pressed, released = unpluggedHeld_;
    unpluggedHeld_.reset();
    for (Pad& p : pads_) {
        held |= p.buttons.held;
        pressed |= p.buttons.pressed;
        released |= p.buttons.released;
        p.buttons.pressed.reset();
        p.buttons.released.reset();
    }
    const std::bitset<kPadButtonCount> before = padButtons_.held;
    padButtons_.held = held;
    padButtons_.down = pressed | (held & ~before);
    padButtons_.up = released | (before & ~held);

    // A resting stick is never quite centred: the dead zone reads as 0, the rest spans 0..1.
    const float dz = std::clamp(padBindings_.deadZone, 0.0f, 0.99f);
    for (int a = 0; a < kPadAxisCount; ++a) {
        float strongest = 0.0f;
        for (const Pad& p : pads_) {
            const float raw = p.axes[a];
            // With a dead zone of 0.2, a raw 0.6 reads (0.6 - 0.2) / 0.8 = 0.5, and -1 stays -1.
            // Capping the zone at 0.99 keeps the divisor above 0. Triggers go through the same
            // step as sticks.
            const float v =
                std::fabs(raw) <= dz ? 0.0f : std::copysign((std::fabs(raw) - dz) / (1.0f - dz), raw);
            // The furthest deflection wins instead of a sum, so two pads cannot push an axis past
            // 1.
            if (std::fabs(v) > std::fabs(strongest)) strongest = v;
        }
        padAxes_[a] = strongest;
    }

    std::bitset<kKeyCodeCount> keysHeld, keysTapped;
    auto mark = [](std::bitset<kKeyCodeCount>& bits, KeyCode k) {
        if (k != KeyCode::None && k != KeyCode::Count) bits.set(index(k));
    };
    for (const PadButtonBinding& b : padBindings_.buttons) {
        const auto i = static_cast<std::size_t>(b.button);
        if (i >= static_cast<std::size_t>(kPadButtonCount)) continue;
        // Pressed and let go between two frames: the keys show both edges, as a tapped key does.
        if (held.test(i))
            for (KeyCode k : b.keys) mark(keysHeld, k);
        else if (padButtons_.down.test(i))
            for (KeyCode k : b.keys) mark(keysTapped, k);
    }
    for (const PadAxisBinding& b : padBindings_.axes) {
        if (b.axis == PadAxis::Count) continue;
        const float v = padAxes_[static_cast<std::size_t>(b.axis)];
        if (v >= b.keyThreshold) mark(keysHeld, b.positiveKey);
        if (v <= -b.keyThreshold) mark(keysHeld, b.negativeKey);
    }
    // A hold outranks a tap. In the default layout Start and Back both give Escape: tapping one
    // while the other is held leaves Escape simply held.
    keysTapped &= ~keysHeld;
    const std::bitset<kKeyCodeCount> padBefore = padKeys_;
    padKeys_ = keysHeld;
    // Tapped keys get both edges here but stay out of padKeys_, so the next frame does not report
    // them released a second time.
    const std::bitset<kKeyCodeCount> padDown = (keysHeld & ~padBefore) | keysTapped;
    const std::bitset<kKeyCodeCount> padUp = (padBefore & ~keysHeld) | keysTapped;
    view_.held = keys_.held | keysHeld;
    // A key one device holds on through the other's press or release does not change.
    view_.down = (keys_.down & ~padBefore) | (padDown & ~keyboardBefore);
    // Say Space is held on the keyboard and a pad button bound to it goes down: keyboardBefore
    // masks the second press. If the keyboard then lets go, keysHeld masks the release until the
    // pad lets go too.
    view_.up = (keys_.up & ~keysHeld) | (padUp & ~keys_.held);
}

// Builds this frame's touches from fingers_, at most one per id, comparing each with its touch of
// the previous frame. A finger set down and lifted between two frames still gives Began now and
// Ended on the next frame.
void InputSystem::advanceTouches(float dt) {
    const std::vector<Touch> before = std::move(touches_);
    touches_.clear();
    auto previous = [&](int id) -> const Touch* {
        for (const Touch& t : before)
            if (t.fingerId == id) return &t;
        return nullptr;
    };
    std::vector<int> reportedIds;
    for (Finger& f : fingers_) {
        // A finger put down again before its earlier touch has ended waits a frame.
        if (std::find(reportedIds.begin(), reportedIds.end(), f.id) != reportedIds.end()) continue;
        reportedIds.push_back(f.id);
        Touch t{.fingerId = f.id, .position = f.position};
        // The reported flag keeps a finger newly put down from continuing an ended touch that had
        // the same id in the previous frame.
        const Touch* last = f.reported ? previous(f.id) : nullptr;
        if (!last) {
            t.phase = TouchPhase::Began;
            f.reported = true;
        } else {
            t.deltaPosition = f.position - last->position;
            t.deltaTime = dt;
            if (f.lifted)
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            else
                t.phase = t.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches_.push_back(t);
    }
    std::erase_if(fingers_, [&](const Finger& f) {
        // A lifted finger stays until its Ended or Canceled touch is in the list. Testing reported
        // as well spares a second finger with the same id that is still waiting its turn.
        if (!f.lifted || !f.reported) return false;
        for (const Touch& t : touches_)
            if (t.fingerId == f.id && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled))
                return true;
        return false;
    });
}

// With the default bindings a left stick at 0.6 also holds D. Counting that key would drive
// "Horizontal" to 1 and hide the 0.6.
float InputSystem::keyTarget(const VirtualAxis& axis) const {
    // The keyboard's keys only: a pad drives the axis with its analog value instead.
    auto anyHeld = [this](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [this](KeyCode k) { return keys_.held.test(index(k)); });
    };
    // Opposite keys held together cancel to 0.
    return (anyHeld(axis.positive) ? 1.0f : 0.0f) - (anyHeld(axis.negative) ? 1.0f : 0.0f);
}

void InputSystem::advanceAxes(float dt) {
    // supplyAxis may have appended axes since the last frame. Their slots start at 0, while
    // earlier ones keep the smoothed values that belong to the same index.
    axisValues_.resize(axes_.size(), 0.0f);
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        const VirtualAxis& axis = axes_[i];
        if (axis.source != AxisSource::Keys) continue;
        float& value = axisValues_[i];
        const float target = keyTarget(axis);
        // On a reversal, say from 0.6 with the negative key now held, a snapping axis restarts
        // from 0 instead of first travelling back through 0.6.
        if (axis.snap && target * value < 0.0f) value = 0.0f;
        // sensitivity sets the speed towards a held direction, gravity the speed back to 0. Both
        // are per second, hence the dt below.
        const float rate = target != 0.0f ? axis.sensitivity : axis.gravity;
        value = Mathf::MoveTowards(value, target, rate * dt);
    }
}

// ---------------------------------------------------------------- readings

bool InputSystem::mouseButton(int button) const {
    return validMouseButton(button) && mouse_.held.test(static_cast<std::size_t>(button));
}
bool InputSystem::mouseButtonDown(int button) const {
    return validMouseButton(button) && mouse_.down.test(static_cast<std::size_t>(button));
}
bool InputSystem::mouseButtonUp(int button) const {
    return validMouseButton(button) && mouse_.up.test(static_cast<std::size_t>(button));
}

// Of 0.3 and -0.7 this returns -0.7; with no supply for the name it returns 0.
float InputSystem::supplied(std::string_view name) const {
    float strongest = 0.0f;
    for (const Supply& s : supplies_)
        if (s.axis == name && std::fabs(s.value) > std::fabs(strongest)) strongest = s.value;
    return strongest;
}

float InputSystem::padSupplied(std::string_view name) const {
    float strongest = 0.0f;
    for (const PadAxisBinding& b : padBindings_.axes) {
        if (b.virtualAxis != name || b.axis == PadAxis::Count) continue;
        float v = padAxes_[static_cast<std::size_t>(b.axis)] * b.scale;
        // A mouse gives distance per frame but a stick gives a rate. A full stick with scale 80
        // adds 1.6 in a 0.02 s frame, so the turn per second does not depend on the frame rate.
        if (b.perSecond) v *= frameSeconds_;
        if (std::fabs(v) > std::fabs(strongest)) strongest = v;
    }
    return strongest;
}

// Takes the first axis with this name and compares its own value with those from controls and
// pads. raw matters only for key-driven axes, where it skips the smoothing.
float InputSystem::readAxis(std::string_view name, bool raw) {
    for (std::size_t i = 0; i < axes_.size(); ++i) {
        const VirtualAxis& axis = axes_[i];
        if (axis.name != name) continue;
        float own = 0.0f;
        switch (axis.source) {
            case AxisSource::Keys:
                // advanceAxes sizes axisValues_, so an axis it has not reached yet reads 0.
                own = raw ? keyTarget(axis) : (i < axisValues_.size() ? axisValues_[i] : 0.0f);
                break;
            case AxisSource::MouseX:
                own = mouseDelta_.x * axis.mouseScale * lookSensitivity_;
                break;
            case AxisSource::MouseY:
                own = mouseDelta_.y * axis.mouseScale * lookSensitivity_ * (lookInvertY_ ? -1.0f : 1.0f);
                break;
            case AxisSource::SuppliedOnly:
                break;
        }
        const float fromControls = supplied(name);
        // The player's look settings turn the view the same from the mouse and from a pad's stick.
        float fromPads = padSupplied(name);
        if (axis.source == AxisSource::MouseX) fromPads *= lookSensitivity_;
        if (axis.source == AxisSource::MouseY) fromPads *= lookSensitivity_ * (lookInvertY_ ? -1.0f : 1.0f);
        const float other = std::fabs(fromControls) > std::fabs(fromPads) ? fromControls : fromPads;
        // Sources compete and are not added: a held key at 1 beats a stick at -0.4. On a tie the
        // axis's own value stays.
        return std::fabs(other) > std::fabs(own) ? other : own;
    }
    reportUnknown("axis", name);
    return 0.0f;
}

// Gives 0 for an unknown name or an axis not driven by the mouse, and unlike readAxis logs
// nothing.
float InputSystem::mouseScaleOf(std::string_view name) const {
    for (const VirtualAxis& a : axes_)
        if (a.name == name)
            return a.source == AxisSource::MouseX || a.source == AxisSource::MouseY ? a.mouseScale : 0.0f;
    return 0.0f;
}

void InputSystem::setMouseLook(float sensitivity, bool invertY) {
    // Zero, negative and non-finite sensitivities fall back to 1, so a bad setting cannot freeze
    // or reverse the view.
    lookSensitivity_ = std::isfinite(sensitivity) && sensitivity > 0.0f ? sensitivity : 1.0f;
    lookInvertY_ = invertY;
}

float InputSystem::axis(std::string_view name) { return readAxis(name, false); }
float InputSystem::axisRaw(std::string_view name) { return readAxis(name, true); }

// Merges the state of all keys and mouse buttons bound to the name before judging the edge. With
// left Control holding "Fire1", pressing right Control gives no Down, since heldBefore is true,
// and releasing one of the two gives no Up, since heldNow is.
bool InputSystem::readButton(std::string_view name, Edge edge) {
    for (const VirtualButton& b : buttons_) {
        if (b.name != name) continue;
        bool heldNow = false, heldBefore = false, wentDown = false, wentUp = false;
        for (KeyCode k : b.keys) {
            heldNow |= key(k);
            heldBefore |= keysBefore_.test(index(k));
            wentDown |= keyDown(k);
            wentUp |= keyUp(k);
        }
        for (int m : b.mouseButtons) {
            if (!validMouseButton(m)) continue;
            heldNow |= mouseButton(m);
            heldBefore |= mouseBefore_.test(static_cast<std::size_t>(m));
            wentDown |= mouseButtonDown(m);
            wentUp |= mouseButtonUp(m);
        }
        // The button as a whole: a second key pressed while the first is held is no new press.
        switch (edge) {
            case Edge::Held:
                return heldNow;
            case Edge::Down:
                return wentDown && !heldBefore;
            case Edge::Up:
                return wentUp && !heldNow;
        }
    }
    reportUnknown("button", name);
    return false;
}

bool InputSystem::button(std::string_view name) { return readButton(name, Edge::Held); }
bool InputSystem::buttonDown(std::string_view name) { return readButton(name, Edge::Down); }
bool InputSystem::buttonUp(std::string_view name) { return readButton(name, Edge::Up); }

void InputSystem::reportUnknown(const char* kind, std::string_view name) {
    // Input is typically polled every frame, so a wrong name is logged once. The kind is part of
    // the key, so an axis and a button of the same name are reported separately.
    const std::string key = std::string(kind) + ":" + std::string(name);
    if (!reported_.insert(key).second) return;
    engine_.log().write(LogChannels::Channel::Error,
                        "Input: no " + std::string(kind) + " named '" + std::string(name) + "'");
}

Vector3 InputSystem::simulatedTilt() const {
    constexpr float kRestY = -0.3f;
    constexpr float kLean = 0.5f;
    constexpr float kTip = 0.4f;
    const float x = (key(KeyCode::L) ? kLean : 0.0f) - (key(KeyCode::J) ? kLean : 0.0f);
    const float y = kRestY + (key(KeyCode::I) ? kTip : 0.0f) - (key(KeyCode::K) ? kTip : 0.0f);
    return {x, y, -std::sqrt(std::max(0.0f, 1.0f - x * x - y * y))};
}

}  // namespace engine
