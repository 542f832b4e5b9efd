/*
 * Runs the flooding in episodes that share one fill rate. AddLeak raises the rate, starts NewLeak
 * if no episode is running and starts one LeakEffect per leak. NewLeak turns the rate into water
 * each frame, while Update drains water, moves the gauges, reads touches and lowers the rate
 * during a repair. Once the rate falls below zero the episode ends, and the jets see the cleared
 * leakCoroutineRunning flag and remove themselves. Too much water ends the run through
 * DamageController.
 */
#include "game/submarine/LeakController.h"

#include <algorithm>

#include "game/submarine/DamageController.h"
#include "game/submarine/SubmarineController.h"
#include "game/submarine/Weapons.h"
#include "platform/cameras/Camera.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game {

void LeakController::describe(engine::Describe<LeakController>& d) {
    d.field("hullCapacity", &LeakController::hullCapacity)
        .field("leakFillRate", &LeakController::leakFillRate)
        .field("drainRate", &LeakController::drainRate)
        .field("repairRate", &LeakController::repairRate)
        .field("sluggishControlsThreshold", &LeakController::sluggishControlsThreshold)
        .field("crewDrowningThreshold", &LeakController::crewDrowningThreshold)
        .field("jamTorpedosTime", &LeakController::jamTorpedosTime)
        .field("damagePercentThreshold", &LeakController::damagePercentThreshold)
        .field("canvas", &LeakController::canvas)
        .field("waterLevelBarFill", &LeakController::waterLevelBarFill)
        .field("waterLevelBarLength", &LeakController::waterLevelBarLength)
        .field("repairAreaStartX", &LeakController::repairAreaStartX)
        .field("repairAreaStartY", &LeakController::repairAreaStartY)
        .field("repairAreaWidth", &LeakController::repairAreaWidth)
        .field("repairAreaHeight", &LeakController::repairAreaHeight)
        .field("repairUIGroup", &LeakController::repairUIGroup)
        .field("repairUIFadeSpeed", &LeakController::repairUIFadeSpeed)
        .field("repairBarWidth", &LeakController::repairBarWidth)
        .field("repairBarFill", &LeakController::repairBarFill)
        .field("repairUIOffsetY", &LeakController::repairUIOffsetY)
        .field("messageText", &LeakController::messageText)
        .field("leakPrefab", &LeakController::leakPrefab)
        .field("fillRateToEmissionFactor", &LeakController::fillRateToEmissionFactor);
    d.method("BeginLeakRepair", &LeakController::BeginLeakRepair)
        .method("EndLeakRepair", &LeakController::EndLeakRepair);
}

void LeakController::Start() {
    submarineController = GetComponent<SubmarineController>();
    damageController = GetComponent<DamageController>();
    weapons = GetComponent<Weapons>();
    messageText->gameObject().SetActive(false);
}

void LeakController::AddLeak(engine::Vector3 hitPosition, engine::Vector3 hitNormal) {
    const DamageController& hull = *damageController;
    // With the defaults, 60 of 100 hit points is 0.6, above 0.5, so the hull holds; at exactly 50
    // it leaks.
    if (hull.currentHP / hull.startingHP > damagePercentThreshold / 100.0f) return;
    // The rate goes in first: a new episode's routine runs at once, and the rate a repaired episode
    // left below zero would otherwise end it on its first step, leaving the leak unrepairable.
    currentFillRate += leakFillRate;
    // Repairs never lower this sum, so it serves as the full length of the repair bar.
    fillRateThisInstance += leakFillRate;
    if (!leakCoroutineRunning) {
        leakCoroutineRunning = true;
        leakCoroutine = StartCoroutine(NewLeak());
    }
    // Has to start after the flag is set, since a jet that finds no episode running destroys
    // itself in its first step.
    StartCoroutine(LeakEffect(hitPosition, hitNormal));
}

engine::Routine LeakController::NewLeak() {
    for (;;) {
        amountLeaked += currentFillRate * engine::Time::deltaTime();
        // Can run on several frames while the hull stays overfull; Die ignores the repeats.
        if (amountLeaked > hullCapacity) damageController->Die();
        // A rate of exactly zero keeps the episode open; only a repair that pushes it below zero
        // closes it.
        if (currentFillRate < 0.0f) {
            fillRateThisInstance = 0.0f;
            leakCoroutineRunning = false;
            leakCoroutine = {};
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine LeakController::LeakEffect(engine::Vector3 hitPosition, engine::Vector3 hitNormal) {
    engine::GameObject& made =
        engine::Object::Instantiate(*leakPrefab, hitPosition, engine::Quaternion::identity());
    const engine::Ref<engine::GameObject> jet(made);
    // A hit without a normal (a knock) has no outward direction; the jet keeps its own.
    if (hitNormal.sqrMagnitude() > 0.0f) made.transform().LookAt(hitPosition + hitNormal);
    made.transform().SetParent(&transform(), true);
    const engine::Ref<engine::ParticleSystem> spray(made.GetComponentInChildren<engine::ParticleSystem>());
    for (;;) {
        // Each jet shows the rate of the whole hull, not its own share: two leaks of 5 give 10 * 4
        // = 40 particles per second on both. The lower bound covers the negative rate at the end
        // of an episode.
        if (spray) spray->emission.rateOverTime = std::max(0.0f, currentFillRate) * fillRateToEmissionFactor;
        if (!leakCoroutineRunning) {
            if (jet) engine::Object::Destroy(jet.get());
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

bool LeakController::insideRepairArea(engine::Vector3 p) const {
    // The edges themselves are outside: with the defaults, x and y must both lie strictly between
    // 0.25 and 0.75.
    return repairAreaStartX < p.x && p.x < repairAreaStartX + repairAreaWidth && repairAreaStartY < p.y &&
           p.y < repairAreaStartY + repairAreaHeight;
}

void LeakController::Update() {
    // Taken before this frame's drain; the steering, warning and jam tests below all use this one
    // value.
    const float f = amountLeaked / hullCapacity;
    // Rescales the part above the threshold to 0..1: at 0.75 full with a threshold of 0.5, the
    // value passed is 0.25 / 0.5 = 0.5.
    if (f > sluggishControlsThreshold)
        submarineController->SetControlsResponsiveness((f - sluggishControlsThreshold) /
                                                       (1.0f - sluggishControlsThreshold));
    // Drains during an episode too, so one default leak gains 5 - 1 = 4 units of water per second.
    if (amountLeaked > 0.0f)
        amountLeaked = std::max(0.0f, amountLeaked - drainRate * engine::Time::deltaTime());

    engine::RectTransform& gauge = *waterLevelBarFill;
    engine::Vector3 at = gauge.transform().localPosition();
    // The fill slides up from -waterLevelBarLength when empty to 0 when full; half full at length
    // 200 gives 100 - 200 = -100.
    at.y = std::clamp(amountLeaked / hullCapacity, 0.0f, 1.0f) * waterLevelBarLength - waterLevelBarLength;
    gauge.transform().SetLocalPosition(at);

    if (engine::Input::touchCount() > 0) {
        const engine::Camera& view = *engine::Camera::main();
        for (const engine::Touch& touch : engine::Input::touches()) {
            const engine::Vector3 p = view.ScreenToViewportPoint({touch.position.x, touch.position.y, 0.0f});
            if (!insideRepairArea(p)) continue;
            if (touch.phase == engine::TouchPhase::Began) BeginLeakRepair(p);
            if (touch.phase == engine::TouchPhase::Ended) repairing = false;
        }
    }

    // The share of this episode's leaks still open: 4 left of 10 gives 0.4 and puts the bar at -80
    // of 200. Between episodes the sum is zero, and the test avoids dividing by it.
    const float r =
        fillRateThisInstance > 0.0f ? std::clamp(currentFillRate / fillRateThisInstance, 0.0f, 1.0f) : 0.0f;
    engine::RectTransform& bar = *repairBarFill;
    engine::Vector3 barAt = bar.transform().localPosition();
    barAt.x = -(r * repairBarWidth);
    bar.transform().SetLocalPosition(barAt);

    engine::GameObject& warning = messageText->gameObject();
    warningMessageDisplaying = warning.activeSelf();
    // At exactly the threshold neither branch runs, so the warning stays as it is.
    if (warningMessageDisplaying && f < crewDrowningThreshold) {
        warning.SetActive(false);
        warningMessageDisplaying = false;
    } else if (!warningMessageDisplaying && f > crewDrowningThreshold) {
        warning.SetActive(true);
        warningMessageDisplaying = true;
    }

    engine::CanvasGroup& group = *repairUIGroup;
    // NewLeak sees the lowered rate on its next step, so one default leak takes about a second of
    // repair to close. When the episode ends under a held finger, the panel fades all the same.
    if (repairing && leakCoroutineRunning)
        currentFillRate -= repairRate * engine::Time::deltaTime();
    else
        group.alpha = std::clamp(group.alpha - repairUIFadeSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);

    if (f > crewDrowningThreshold) weapons->JamTorpedos(jamTorpedosTime);
}

void LeakController::BeginLeakRepair(engine::Vector3 tap) {
    // With no episode running there is nothing to repair, so the tap does not bring up the panel.
    if (!leakCoroutineRunning) return;
    repairing = true;
    engine::CanvasGroup& group = *repairUIGroup;
    group.alpha = 1.0f;
    const engine::Vector2 size = canvas->size();
    // Viewport coordinates start at the corner, the panel's position at the canvas centre, hence
    // the half size taken off. On an 800 x 600 canvas a tap at (0.5, 0.25) gives x = 0 and y = 150
    // - 300 + 80 = -70.
    group.transform().SetLocalPosition(
        {tap.x * size.x - size.x * 0.5f, tap.y * size.y - size.y * 0.5f + repairUIOffsetY, 0.0f});
}

// Progress is kept: the fill rate stays where the repair left it, and the next Update begins the
// fade.
void LeakController::EndLeakRepair() { repairing = false; }

}  // namespace game
