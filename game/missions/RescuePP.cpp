/*
 * Runs the rescue in two phases that meet in PlayerEnter::count. The player's arrival starts the
 * people walking and swaps in the boarding helicopter; from then on Update moves them frame by
 * frame and watches the count. Once the count passes the threshold, Update undoes the swap and
 * reveals the destination.
 */
#include "game/missions/RescuePP.h"

#include <string>

#include "game/missions/PlayerEnter.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/Collider.h"

namespace game {

namespace {

// The comparison is strict: a count of 3 still waits, and 4 completes the boarding.
constexpr int kBoarded = 3;         // more than this many at the destination completes the boarding
constexpr float kWalkSpeed = 1.0f;  // units per second

// Turned about the vertical only, so a boarding point higher or lower than the people does not tip
// them into the ground or the air as they walk.
void faceLevel(engine::Transform& walker, const engine::Transform& goal) {
    // With the goal at height 5 and the walker at height 1, the point looked at has height 1, so
    // forward stays horizontal.
    engine::Vector3 at = goal.position();
    at.y = walker.position().y;
    walker.LookAt(at);
}

}  // namespace

void RescuePP::describe(engine::Describe<RescuePP>& d) {
    d.field("ResPP", &RescuePP::ResPP)
        .field("lokatobj", &RescuePP::lokatobj)
        .field("HeliClone", &RescuePP::HeliClone)
        .field("HeliOrg", &RescuePP::HeliOrg)
        .field("flycontrolls", &RescuePP::flycontrolls)
        .field("flar", &RescuePP::flar)
        .field("Destination", &RescuePP::Destination)
        .field("transformbtn", &RescuePP::transformbtn);
}

void RescuePP::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    for (const auto& person : ResPP) {
        engine::GameObject& walker = *person;
        engine::Ref<engine::Animator>(walker.GetComponentInChildren<engine::Animator>(true))
            ->SetBool("iswalk", true);
        faceLevel(walker.transform(), lokatobj->transform());
        // Set inside the loop, so an empty ResPP leaves the walking phase off.
        istralate = true;
    }
    // A player who returns after boarding is complete must not bring the boarding helicopter back,
    // so the swap below is skipped.
    if (PlayerEnter::count > kBoarded) return;
    HeliOrg->SetActive(false);
    flar->SetActive(false);
    engine::Debug::Log("HElllo");
    HeliClone->SetActive(true);
    flycontrolls->SetActive(false);
}

void RescuePP::Update() {
    if (istralate) {
        // Scaling by the frame time keeps the pace independent of frame rate: a frame of 0.02 s
        // moves each person 0.02 units.
        const float step = kWalkSpeed * engine::Time::deltaTime();
        for (const auto& person : ResPP) {
            engine::Transform& walker = person->transform();
            // Aimed afresh each frame, so the people keep heading for lokatobj even if it moves.
            faceLevel(walker, lokatobj->transform());
            walker.SetPosition(walker.position() + walker.forward() * step);
        }
    }
    engine::Debug::Log("Player Count is" + std::to_string(PlayerEnter::count));
    // Past this point the final state is applied again on every frame while the count stays above
    // three, so a change made elsewhere to these objects lasts only until the next update.
    if (PlayerEnter::count <= kBoarded) return;
    flycontrolls->SetActive(true);
    engine::Debug::Log("hrloooo");
    HeliClone->SetActive(false);
    HeliOrg->SetActive(true);
    transformbtn->SetActive(false);
    engine::MinimapItem& marker = *engine::Ref<engine::MinimapItem>(GetComponent<engine::MinimapItem>());
    // Both sizes go to zero so that the rescue point's minimap marker shrinks away on and off the
    // visible map.
    marker.size = 0.0f;
    marker.offScreenSize = 0.0f;
    Destination->SetActive(true);
}

}  // namespace game
