/*
 * Carries out the teleport as a chain of timed steps: OnTriggerEnter freezes the player and calls
 * Teleport, which schedules DisbaleItem, which in turn schedules Delay. The third-person and
 * follow cameras sit on the same camera object and take turns, one being switched off before the
 * other comes on. Subclasses fill in two points of the chain: a hook before the camera change and
 * the object revealed at the end.
 */
#include "game/missions/TeleportGate.h"

#include "game/shared/Tags.h"
#include "platform/cameras/FollowCamera.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace {

// In a frame of 0.02 s the camera shifts by 0.06 units, once per teleport.
constexpr float kCameraNudge = 3.0f;  // world x units per second of the frame the teleport starts in
// Both delays are in seconds and run one after the other, so Delay comes about 3 s after the
// player enters.
constexpr float kBlurredTime = 2.0f;
constexpr float kPlacingTime = 1.0f;

engine::Rigidbody& bodyOf(engine::GameObject& object) {
    return *engine::Ref<engine::Rigidbody>(object.GetComponent<engine::Rigidbody>());
}

template <class T>
T& cameraPart(const engine::Ref<engine::GameObject>& camera) {
    return *engine::Ref<T>(camera->GetComponent<T>());
}

}  // namespace

void TeleportGate::describe(engine::Describe<TeleportGate>& d) {
    d.field("Player", &TeleportGate::Player)
        .field("teleporttemp", &TeleportGate::teleporttemp)
        .field("playercamera", &TeleportGate::playercamera)
        .field("Newposition", &TeleportGate::Newposition)
        .field("mb", &TeleportGate::mb);
    // Invoke finds its step by name, so these strings must match the ones passed to Invoke below.
    d.method("Teleport", &TeleportGate::Teleport)
        .method("DisbaleItem", &TeleportGate::DisbaleItem)
        .method("Delay", &TeleportGate::Delay);
}

// A player without a rigid body stops here, before the gate is spent.
void TeleportGate::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    // This freezes the body of whatever tagged object entered, while DisbaleItem releases the body
    // of Player, so both must be the same object.
    bodyOf(other.gameObject()).SetIsKinematic(true);
    engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>())->SetEnabled(false);
    mb->SetEnabled(true);
    Teleport();
}

void TeleportGate::Teleport() {
    mb->SetBlurAmount(1.0f);
    engine::Transform& camera = playercamera->transform();
    camera.SetPosition(camera.position() + engine::Vector3(kCameraNudge * engine::Time::deltaTime(), 0, 0));
    // The hook runs while the follow camera has yet to be enabled, so a subclass can set its
    // target in time.
    beforeSmoothFollow();
    cameraPart<engine::ThirdPersonCamera>(playercamera).SetEnabled(false);
    cameraPart<engine::FollowCamera>(playercamera).SetEnabled(true);
    teleporttemp->SetActive(true);
    Invoke("DisbaleItem", kBlurredTime);
}

void TeleportGate::DisbaleItem() {
    mb->SetBlurAmount(0.0f);
    const engine::Transform& destination = Newposition->transform();
    engine::GameObject& player = *Player;
    player.transform().SetPositionAndRotation(destination.position(), destination.rotation());
    // The body is released only after it has been placed, so it stays kinematic throughout the
    // move.
    bodyOf(player).SetIsKinematic(false);
    Invoke("Delay", kPlacingTime);
}

void TeleportGate::Delay() {
    // Drops the destination's rotation, which the player has had since DisbaleItem, before the
    // third-person view takes over again.
    Player->transform().SetRotation(engine::Quaternion::identity());
    cameraPart<engine::FollowCamera>(playercamera).SetEnabled(false);
    cameraPart<engine::ThirdPersonCamera>(playercamera).SetEnabled(true);
    teleporttemp->SetActive(false);
    revealed().SetActive(true);
}

}  // namespace game
