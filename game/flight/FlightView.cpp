/*
 * Moves the chase camera in the physics step and manages which camera of the list is on. Awake
 * puts the view's own object into the list, Start finds an aircraft if none was set, and
 * FixedUpdate then trails it. SwitchCameras turns everything off before turning one on, and Update
 * steps in with the view's own camera whenever the list has none enabled.
 */
#include "game/flight/FlightView.h"

#include <algorithm>

#include "game/flight/PlayerManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/cameras/Camera.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

namespace game {

using engine::Vector3;

namespace {

// Camera and listener change together, so the sound is heard from the camera in use. Either may be
// absent.
void switchOn(engine::GameObject& object, bool on) {
    if (auto* camera = object.GetComponent<engine::Camera>()) camera->SetEnabled(on);
    if (auto* listener = object.GetComponent<engine::AudioListener>()) listener->SetEnabled(on);
}

}  // namespace

void FlightView::describe(engine::Describe<FlightView>& d) {
    d.field("Target", &FlightView::Target)
        .field("Cameras", &FlightView::Cameras)
        .field("FollowSpeedMult", &FlightView::FollowSpeedMult)
        .field("TurnSpeedMult", &FlightView::TurnSpeedMult)
        .field("Offset", &FlightView::Offset)
        .method("SwitchCameras", &FlightView::SwitchCameras);
}

// Appended after the cameras set by content, so the view comes last among them.
void FlightView::Awake() { AddCamera(&gameObject()); }

void FlightView::AddCamera(engine::GameObject* cam) { Cameras.emplace_back(cam); }

void FlightView::Start() {
    // A target set by content wins over the search. If neither gives one, FixedUpdate does
    // nothing.
    if (Target) return;
    if (auto* player = engine::Object::FindObjectOfType<PlayerManager>()) Target = &player->gameObject();
}

void FlightView::FixedUpdate() {
    if (!Target) return;
    const engine::Transform& aircraft = Target->transform();
    const float step = engine::Time::deltaTime();
    // Aims from the position before this step's move, at a point Offset.x ahead of the aircraft.
    transform().LookAt(aircraft.position() + aircraft.forward() * Offset.x);
    // Only the direction of the offset is smoothed here, so in a turn the camera swings round
    // behind the aircraft instead of snapping.
    positionTargetUp =
        Vector3::Lerp(positionTargetUp, aircraft.up() * Offset.y - aircraft.forward(), step * TurnSpeedMult);
    const Vector3 wanted = aircraft.position() + positionTargetUp * Offset.z;
    // The farther behind, the faster it catches up.
    const float behind = Vector3::Distance(transform().position(), wanted);
    // The distance itself scales the blend: with a step of 0.02 s, a multiplier of 0.5 and 10
    // units behind, the factor is 0.1, a tenth of the gap; at 20 units it is 0.2.
    transform().SetPosition(Vector3::Lerp(transform().position(), wanted, step * behind * FollowSpeedMult));
}

void FlightView::Update() {
    const bool anyOn =
        std::any_of(Cameras.begin(), Cameras.end(), [](const engine::Ref<engine::GameObject>& c) {
            if (!c) return false;
            auto* camera = c->GetComponent<engine::Camera>();
            return camera && camera->enabled();
        });
    // Covers a switch that lands on an empty entry or an object without a camera. indexCamera
    // stays where it was, so the next switch goes on from there.
    if (!anyOn) switchOn(gameObject(), true);
}

void FlightView::SwitchCameras() {
    if (Cameras.empty()) return;
    // With three cameras the index runs 0, 1, 2 and then (2 + 1) % 3 = 0. The empty list has to be
    // ruled out first, as the remainder by 0 is undefined.
    indexCamera = (indexCamera + 1) % static_cast<int>(Cameras.size());
    for (const engine::Ref<engine::GameObject>& c : Cameras)
        if (c) switchOn(*c, false);
    if (const engine::Ref<engine::GameObject>& chosen = Cameras[static_cast<size_t>(indexCamera)])
        switchOn(*chosen, true);
}

}  // namespace game
