#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class GameObject;
class Template;
class Transform;
}  // namespace engine

namespace game {

// How one kind of armed enemy differs from the others. The kinds share the design of the enemy car:
// it picks the player's current body from the form flags, drives straight at it while it is far,
// faces it, fires on a timer, and dies on the hit that finds its health at 1 or less.
struct EnemyVariant {
    // What runs before the first frame, besides the health going to 100.
    enum class Opening { None, FireAtOnce, FireAfterDelay, FireRepeating };
    // What a firing shoots with.
    enum class Weapon { None, SingleLauncher, TwinLauncher, Torpedo };
    // What the animator does while the enemy chases.
    enum class ChasePose { SwitchAnimator, Run, RunUnlessJet, None };
    // Which body the facing step turns to.
    enum class Facing { FirstFlagged, LastFlagged };

    // Per frame: false leaves only the "health is" line.
    bool chases = true;
    float chaseDistance = 15.0f;
    ChasePose chasePose = ChasePose::None;
    Facing facing = Facing::FirstFlagged;
    bool facingFreesBody = false;  // the facing step clears the rigid body's kinematic flag

    Opening opening = Opening::None;
    Weapon weapon = Weapon::None;
    // A firing does nothing at all while the game is over, the enemy dead, the gangsters not alerted,
    // or the target this far or farther.
    bool shotNeedsGameOn = false;
    bool shotNeedsAlive = false;
    bool shotNeedsAlert = false;
    float shotRange = 0.0f;          // 0: any distance
    float launcherRange = 0.0f;      // the launcher fires only nearer than this; 0: any distance
    bool shotSetsShootPose = false;  // "Run" false and "Shoot" true
    bool shotStopsRun = false;       // "Run" false
    const char* shotLine = nullptr;  // a debug line at each shot
    float refire = 0.0f;             // next firing after this many seconds; 0: none scheduled
    bool refireStopsAtGameOver = true;

    float damage = 2.0f;
    bool deathFalls = false;        // gravity on at death
    bool deathStopsRotor = false;   // child 1's clip player switched off at death
    bool deathDarkens = true;       // child 0's material goes black
    bool deathDarkensGlow = true;   // and its emission
    bool deathAnimates = false;     // "isdeath" and the object hidden after 1.5 s
    bool deathStoresFirst = false;  // the count is stored before the marker goes
    bool deathRemoves = true;       // destroyed 2.2 s after death
};

// The shared body of the seven enemy kinds; each kind is a thin class naming its variant and the
// settings content gives it.
class EnemyVehicle : public engine::Behaviour {
  public:
    static void describe(engine::Describe<EnemyVehicle>& d);

    float EnemyHealth = 0.0f;                // 100 before the first frame; content may set it, default 0
    engine::Ref<engine::GameObject> Player;  // the player's car body, default none
    engine::Ref<engine::GameObject> robot;   // the player's robot body, default none
    float Distance = 0.0f;  // to the current target, world units, from the last frame that had one
    float Speed = 0.0f;     // chase speed, world units per second, default 0
    engine::Ref<engine::AudioClip> HitClip;        // played at every firing, default none
    engine::Ref<engine::Template> torpedoPrefab;   // what a torpedo firing copies, default none
    engine::Ref<engine::Transform> torpedoSpawns;  // the torpedo's muzzle, default none
    bool IsDead = false;                           // set once at death, never cleared

    // One firing, and the next one scheduled where the kind has one.
    void Fire();
    // The movement and facing steps of the frame.
    void Chase();
    void LookAtPlayer();

    void Start() override;
    void Update() override;

  protected:
    explicit EnemyVehicle(const EnemyVariant& variant) : variant_(variant) {}

    // The handlers only some kinds have; those make them public.
    void ChangeHealth();  // one hit
    void Delay();         // the first firing
    void Delay1();        // destroys the enemy's object
    void death();         // hides the enemy's object
    // The player's jet body; none for a kind that does not chase.
    virtual const engine::Ref<engine::GameObject>& jetBody() const;

  private:
    // The body the form flags pick, car before robot before jet; null when no flag is set.
    const engine::Ref<engine::GameObject>* flagged() const;
    void face(const engine::GameObject& body);
    void die();

    const EnemyVariant& variant_;
};

}  // namespace game
