#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class DamageController;
class SubmarineController;
class Weapons;

// The flooding of the player submarine: leaks let water in, it drains slowly, and holding a finger
// in the repair area stems the leaks. A hull past half full steers sluggishly, past three quarters
// the crew warning shows and the weapons jam; a full hull sinks the submarine.
class LeakController : public engine::Behaviour {
  public:
    static void describe(engine::Describe<LeakController>& d);

    float hullCapacity = 100.0f;             // water at which the submarine is lost, default 100
    float leakFillRate = 5.0f;               // water per second each new leak adds, default 5
    float drainRate = 1.0f;                  // water per second drained while any is inside, default 1
    float repairRate = 5.0f;                 // fill rate removed per second of repair, default 5
    float sluggishControlsThreshold = 0.5f;  // fill fraction past which steering weakens, default 0.5
    float crewDrowningThreshold =
        0.75f;                      // fill fraction past which the warning shows and guns jam, default 0.75
    float jamTorpedosTime = 20.0f;  // seconds of each jam, default 20
    float damagePercentThreshold = 50.0f;       // hits open leaks at or below this HP percentage, default 50
    engine::Ref<engine::RectTransform> canvas;  // the HUD canvas, default none
    engine::Ref<engine::RectTransform> waterLevelBarFill;  // the gauge's fill, default none
    float waterLevelBarLength = 200.0f;                    // the fill's travel, canvas units, default 200
    float repairAreaStartX = 0.25f;                        // repair area's left edge, viewport, default 0.25
    float repairAreaStartY = 0.25f;                    // repair area's bottom edge, viewport, default 0.25
    float repairAreaWidth = 0.5f;                      // repair area's width, viewport, default 0.5
    float repairAreaHeight = 0.5f;                     // repair area's height, viewport, default 0.5
    engine::Ref<engine::CanvasGroup> repairUIGroup;    // the repair UI, default none
    float repairUIFadeSpeed = 1.0f;                    // alpha lost per second when not repairing, default 1
    float repairBarWidth = 200.0f;                     // the repair bar's travel, canvas units, default 200
    engine::Ref<engine::RectTransform> repairBarFill;  // the repair bar's fill, default none
    float repairUIOffsetY = 80.0f;          // repair UI's height above the finger, canvas units, default 80
    engine::Ref<engine::Text> messageText;  // the crew warning, default none
    engine::Ref<engine::Template> leakPrefab;  // one leak's water jet, default none
    float fillRateToEmissionFactor = 4.0f;     // jet particles per second per unit of fill rate, default 4

    float amountLeaked = 0.0f;                             // (working) water inside
    float currentFillRate = 0.0f;                          // (working) water per second entering now
    float fillRateThisInstance = 0.0f;                     // (working) fill rates added this flooding episode
    bool repairing = false;                                // (working)
    bool warningMessageDisplaying = false;                 // (working)
    engine::Coroutine leakCoroutine;                       // (working)
    bool leakCoroutineRunning = false;                     // (working)
    engine::Ref<SubmarineController> submarineController;  // (working)
    engine::Ref<DamageController> damageController;        // (working)
    engine::Ref<Weapons> weapons;                          // (working)

    void AddLeak(engine::Vector3 hitPosition, engine::Vector3 hitNormal);
    void BeginLeakRepair(engine::Vector3 tapViewportCoordinates);
    void EndLeakRepair();

    void Start() override;
    void Update() override;

  private:
    bool insideRepairArea(engine::Vector3 viewport) const;
    engine::Routine NewLeak();
    engine::Routine LeakEffect(engine::Vector3 hitPosition, engine::Vector3 hitNormal);
};

}  // namespace game
