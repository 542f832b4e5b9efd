/*
 * Steers and propels the player's submarine. Button handlers store the raw input, Update smooths
 * it into turning rates and reads the throttle, and FixedUpdate applies both to the rigidbody. The
 * wake and propeller follow the same throttle axis. Touching a torpedo pickup is recorded in
 * PlayerPrefs.
 */
#include "game/submarine/SubmarineController.h"

#include <algorithm>

#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

void SubmarineController::describe(engine::Describe<SubmarineController>& d) {
    d.field("maxTurningStrengthX", &SubmarineController::maxTurningStrengthX)
        .field("maxTurningStrengthY", &SubmarineController::maxTurningStrengthY)
        .field("damagedMaxTurningStrengthX", &SubmarineController::damagedMaxTurningStrengthX)
        .field("damagedMaxTurningStrengthY", &SubmarineController::damagedMaxTurningStrengthY)
        .field("maxPitchAngle", &SubmarineController::maxPitchAngle)
        .field("steeringControlsSpeed", &SubmarineController::steeringControlsSpeed)
        .field("maxThrust", &SubmarineController::maxThrust)
        .field("wakeEmitter", &SubmarineController::wakeEmitter)
        .field("maxWakeParticleEmission", &SubmarineController::maxWakeParticleEmission)
        .field("maxWakeParticleSpeed", &SubmarineController::maxWakeParticleSpeed)
        .field("propellerBone", &SubmarineController::propellerBone)
        .field("maxPropellerSpeed", &SubmarineController::maxPropellerSpeed);
    d.method("BeginInputVertical", &SubmarineController::BeginInputVertical)
        .method("EndInputVertical", &SubmarineController::EndInputVertical)
        .method("BeginInputHorizontal", &SubmarineController::BeginInputHorizontal)
        .method("EndInputHorizontal", &SubmarineController::EndInputHorizontal)
        .method("SetControlsResponsiveness", &SubmarineController::SetControlsResponsiveness);
}

// The value stays in force until the matching End call, so a held button needs no repeated calls.
void SubmarineController::BeginInputVertical(int value) { inputVertical = static_cast<float>(value); }
void SubmarineController::EndInputVertical() { inputVertical = 0.0f; }
void SubmarineController::BeginInputHorizontal(int value) { inputHorizontal = static_cast<float>(value); }
void SubmarineController::EndInputHorizontal() { inputHorizontal = 0.0f; }

// Blends linearly from full strength at 0 to damaged strength at 1: with 40 and 10, a fraction of
// 0.5 gives 25. The fraction is not clamped, so callers should keep it within 0 to 1.
void SubmarineController::SetControlsResponsiveness(float fraction) {
    currentMaxTurningStrengthX =
        maxTurningStrengthX - (maxTurningStrengthX - damagedMaxTurningStrengthX) * fraction;
    currentMaxTurningStrengthY =
        maxTurningStrengthY - (maxTurningStrengthY - damagedMaxTurningStrengthY) * fraction;
}

void SubmarineController::Start() {
    rBody = GetComponent<engine::Rigidbody>();
    // The emitter has to be assigned, because it is dereferenced here and the wake is updated
    // every frame.
    wakeEmissionModule = engine::Ref<engine::ParticleSystem>(&*wakeEmitter);
    // Sets full strength, so a SetControlsResponsiveness call made before Start is overwritten.
    currentMaxTurningStrengthX = maxTurningStrengthX;
    currentMaxTurningStrengthY = maxTurningStrengthY;
}

void SubmarineController::Update() {
    WakeEffect();
    // The share of the remaining gap closed at each Update. At 0.1, a full input takes v to 0.1,
    // 0.19, then 0.271. Clamping keeps v and h from overshooting; 0 freezes them and 1 follows the
    // input at once.
    const float t = std::clamp(steeringControlsSpeed, 0.0f, 1.0f);
    v = v + (inputVertical - v) * t;
    h = h + (inputHorizontal - h) * t;
    currentTurningStrengths.x = v * currentMaxTurningStrengthX;
    const engine::Vector3 f = transform().forward();
    // The angle between the nose and its horizontal projection, which has no sign; f.y tells up
    // from down. A positive rate lowers the nose, so with a limit of 30 and the nose 35 degrees
    // down, a positive rate is zeroed and a negative one passes.
    const float p = engine::Vector3::Angle(f, engine::Vector3(f.x, 0.0f, f.z));
    const float pitchRate = currentTurningStrengths.x;
    // Only a turn further away from level is held back; one toward it always goes.
    if (p > maxPitchAngle && ((f.y < 0.0f && pitchRate > 0.0f) || (f.y > 0.0f && pitchRate < 0.0f)))
        currentTurningStrengths.x = 0.0f;
    currentTurningStrengths.z = 0.0f;
    currentTurningStrengths.y = h * currentMaxTurningStrengthY;
    thrust = engine::Input::GetAxis("Throttle") * maxThrust;
}

void SubmarineController::FixedUpdate() {
    engine::Rigidbody& body = *rBody;
    // The strengths are degrees per second, so 30 over a 0.02 second step turns the hull 0.6
    // degrees.
    const engine::Quaternion stepRotation =
        engine::Quaternion::Euler(currentTurningStrengths * engine::Time::fixedDeltaTime());
    // Multiplying on the right applies the step about the hull's own axes, not the world's.
    const engine::Quaternion turned = body.rotation() * stepRotation;
    // Rebuilt from the nose and world up, so a knock that rolls the hull is gone the next step.
    const engine::Quaternion level =
        engine::Quaternion::LookRotation(turned * engine::Vector3::forward(), engine::Vector3::up());
    body.MoveRotation(level);
    // Pushes along the rotation just worked out, so thrust follows this step's heading.
    body.AddForce(level * engine::Vector3::forward() * thrust);
}

void SubmarineController::WakeEffect() {
    const float t = engine::Input::GetAxis("Throttle");
    engine::ParticleSystem& wake = *wakeEmissionModule;
    wake.emission.rateOverTime = t * maxWakeParticleEmission;
    wake.main.startSpeed = t * maxWakeParticleSpeed;
    engine::Transform& propeller = *propellerBone;
    // Speed is in degrees per second. The angle is wrapped once, so 350 + 20 becomes 10, which is
    // enough while a single frame turns less than a full circle.
    float a = propeller.localEulerAngles().y + t * maxPropellerSpeed * engine::Time::deltaTime();
    if (a > 360.0f)
        a -= 360.0f;
    else if (a < -360.0f)
        a += 360.0f;
    propeller.SetLocalEulerAngles({0.0f, a, 0.0f});
}

void SubmarineController::OnTriggerEnter(engine::Collider& other) {
    // The tag is read from the collider's own object, not its root, so a pickup needs its tag
    // where its collider is. Other triggers are ignored.
    engine::GameObject& picked = other.gameObject();
    if (picked.CompareTag(Tags::MTorpedos)) {
        engine::PlayerPrefs::SetInt(PrefKeys::MTorpedos, 1);
        engine::Object::Destroy(&picked);
    } else if (picked.CompareTag(Tags::GTorpedos)) {
        engine::PlayerPrefs::SetInt(PrefKeys::GTorpedos, 1);
        engine::Object::Destroy(&picked);
    }
}

}  // namespace game
