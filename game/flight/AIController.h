#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class BattleCenter;
class GameObject;
}  // namespace engine

namespace game {

class FlightSystem;

enum class AIState { Idle = 0, Patrol = 1, Attacking = 2, TurnPosition = 3 };
enum class TargetBehavior { Static = 0, Moving = 1, Flying = 2 };

// The pilot of an AI aircraft. It flies the flight model on its object by autopilot, moving the
// point the autopilot steers at: it patrols, picks one of the tagged objects, chases and shoots it,
// breaks away now and then, and flies back to the battle centre when it strays too far.
class AIController : public engine::Behaviour {
  public:
    static void describe(engine::Describe<AIController>& d);

    std::vector<std::string> TargetTag;  // tags of what it hunts, in priority order, default none
    float TimeToLock = 0.0f;             // seconds from its start before it may pick a target
    float AttackDirection = 0.5f;        // least cosine off the nose at which it fires, default 0.5
    float DistanceLock = 3.4028235e38f;  // a target must be nearer than this, default no limit
    float DistanceAttack = 300.0f;       // attacks within this, boosts beyond it, default 300
    engine::Ref<engine::BattleCenter> CenterOfBattle;  // default: the scene's first battle centre
    float FlyDistance = 1000.0f;                       // radius around the centre it keeps to, default 1000
    int AttackRate = 80;                     // per-frame chance of firing while lined up, %, default 80
    AIState AIstate = AIState::Patrol;       // current state, default Patrol
    engine::Ref<engine::GameObject> Target;  // what it chases, default none
    engine::Vector3 BattlePosition;          // the centre's position, refreshed every frame

    // Working state.
    int WeaponSelected = 0;                                // launcher fired next
    float timestatetemp = 0.0f;                            // game time the state (or attack run) began
    float timetolockcount = 0.0f;                          // game time the pilot started
    engine::Ref<FlightSystem> flight;                      // the flight model on this object
    bool attacking = false;                                // fired (or tried to) in this attack run
    engine::Vector3 directionTurn;                         // the break-away offset, each part -1, 0 or 1
    TargetBehavior targetHavior = TargetBehavior::Static;  // how the target moved last frame
    engine::Vector3 targetpositionTemp;                    // the target's position last frame
    float dot = 0.0f;  // cosine between the nose and the last point shot at

    void Start() override;
    void Update() override;

  private:
    bool shootTarget(engine::Vector3 targetPos);
    void turnPosition();
    void gotoCenter();
    void patrol(FlightSystem& model, float now);
    int randomWeapon() const;
};

}  // namespace game

namespace engine {
template <>
struct EnumTable<game::AIState> {
    static constexpr const char* name = "AI state";
    static constexpr std::pair<const char*, game::AIState> entries[] = {
        {"Idle", game::AIState::Idle},
        {"Patrol", game::AIState::Patrol},
        {"Attacking", game::AIState::Attacking},
        {"TurnPosition", game::AIState::TurnPosition}};
};
}  // namespace engine
