/*
 * Turns button messages carrying 1 or 0 into static flags that other code can read without a
 * reference to this component, as JetPilotInput does. The handlers are registered by name in
 * describe; upbtn1 and downbtn1 also switch the camera effects.
 */
#include "game/flight/flycontroller.h"

#include "platform/cameras/MotionBlur.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

// Being static, the flags are shared by all instances and keep their value until a handler changes
// them.
bool flycontroller::up = false;
bool flycontroller::down = false;
bool flycontroller::left = false;
bool flycontroller::right = false;
bool flycontroller::up1 = false;
bool flycontroller::down1 = false;

namespace {

bool isButtonValue(int i) { return i == 0 || i == 1; }

void setFlag(bool& flag, int i) {
    // 1 sets the flag, 0 clears it, and 2 leaves it as it was.
    if (isButtonValue(i)) flag = i == 1;
}

}  // namespace

void flycontroller::describe(engine::Describe<flycontroller>& d) {
    d.field("hellicopCam", &flycontroller::hellicopCam);
    d.method("upbtn", &flycontroller::upbtn);
    d.method("downbtn", &flycontroller::downbtn);
    d.method("leftbtn", &flycontroller::leftbtn);
    d.method("rightbtn", &flycontroller::rightbtn);
    d.method("upbtn1", &flycontroller::upbtn1);
    d.method("downbtn1", &flycontroller::downbtn1);
}

void flycontroller::upbtn(int i) { setFlag(up, i); }
void flycontroller::downbtn(int i) { setFlag(down, i); }
void flycontroller::leftbtn(int i) { setFlag(left, i); }
void flycontroller::rightbtn(int i) { setFlag(right, i); }

void flycontroller::helicopterEffects(bool on) {
    engine::GameObject& camera = *hellicopCam;
    engine::Ref<engine::MotionBlur>(camera.GetComponent<engine::MotionBlur>())->SetEnabled(on);
    engine::Ref<engine::Transform>(camera.transform().GetChild(0))->gameObject().SetActive(on);
}

void flycontroller::upbtn1(int i) {
    // Checked here as well because the effects, not just the flag, must ignore other values.
    if (!isButtonValue(i)) return;
    helicopterEffects(i == 1);
    up1 = i == 1;
}

void flycontroller::downbtn1(int i) {
    if (!isButtonValue(i)) return;
    helicopterEffects(i == 1);
    down1 = i == 1;
}

}  // namespace game
