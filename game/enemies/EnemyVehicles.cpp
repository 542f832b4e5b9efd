// The seven enemy kinds: each one's row of the shared design, and the settings content gives it.
#include "game/enemies/carAi.h"
#include "game/enemies/carAi1.h"
#include "game/enemies/carAi2.h"
#include "game/enemies/carAi3.h"
#include "game/enemies/carAi4.h"
#include "game/enemies/carAiNew.h"
#include "game/enemies/carAiNw.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace game {

namespace {

using Opening = EnemyVariant::Opening;
using Weapon = EnemyVariant::Weapon;
using ChasePose = EnemyVariant::ChasePose;
using Facing = EnemyVariant::Facing;

constexpr float kNear = 15.0f;
constexpr float kHelicopterReach = 65.0f;

// Each row starts from the defaults in EnemyVariant and sets only what differs, so a changed
// default reaches every kind that does not override it.
EnemyVariant enemyCar() {
    EnemyVariant v;
    v.chasePose = ChasePose::SwitchAnimator;
    v.facingFreesBody = true;
    v.opening = Opening::FireAtOnce;
    v.weapon = Weapon::SingleLauncher;
    // With the opening shot from Start this gives one shot a second until the game is over.
    v.refire = 1.0f;
    return v;
}

EnemyVariant gangster() {
    EnemyVariant v;
    // Without chasing, Distance is never measured, so this kind leaves both range limits at 0 and
    // is held back by the alert flag instead.
    v.chases = false;
    v.opening = Opening::FireRepeating;
    v.weapon = Weapon::Torpedo;
    v.shotNeedsGameOn = true;
    v.shotNeedsAlive = true;
    v.shotNeedsAlert = true;
    v.shotLine = "heelloooofffff";
    // Health goes 100, 70, 40, 10, -20, and the fifth hit kills.
    v.damage = 30.0f;
    v.deathDarkens = false;
    v.deathAnimates = true;
    return v;
}

// An unarmed target: with no opening and no weapon it only takes hits. Five hits of 20 bring it to
// 0 and the sixth kills.
EnemyVariant wreck() {
    EnemyVariant v;
    v.chases = false;
    v.damage = 20.0f;
    v.deathStopsRotor = true;
    v.deathRemoves = false;
    return v;
}

EnemyVariant armedWalker() {
    EnemyVariant v;
    v.chasePose = ChasePose::Run;
    v.facing = Facing::LastFlagged;
    v.facingFreesBody = true;
    v.opening = Opening::FireAfterDelay;
    v.weapon = Weapon::SingleLauncher;
    // Matches the default chaseDistance: beyond 15 it runs and launches nothing, nearer than 15 it
    // stands and launches.
    v.launcherRange = kNear;
    v.shotSetsShootPose = true;
    v.refire = 1.0f;
    return v;
}

EnemyVariant twinGunWalker() {
    EnemyVariant v;
    v.chasePose = ChasePose::RunUnlessJet;
    v.facingFreesBody = true;
    v.opening = Opening::FireAfterDelay;
    v.weapon = Weapon::TwinLauncher;
    // Each shot drops the run pose; the next chase frame sets it again, unless the jet is active.
    v.shotStopsRun = true;
    v.refire = 1.0f;
    return v;
}

EnemyVariant helicopter() {
    EnemyVariant v;
    // The same reach serves chase and shot, so it closes in beyond 65 and shoots only below 65.
    v.chaseDistance = kHelicopterReach;
    v.facing = Facing::LastFlagged;
    v.opening = Opening::FireAtOnce;
    v.weapon = Weapon::Torpedo;
    v.shotNeedsAlive = true;
    v.shotRange = kHelicopterReach;
    v.refire = 0.5f;
    // The firing chain outlives both the game and the helicopter. After death the shots are
    // refused by shotNeedsAlive, while the next firing is still scheduled every 0.5 s.
    v.refireStopsAtGameOver = false;
    v.deathFalls = true;
    v.deathStopsRotor = true;
    v.deathDarkensGlow = false;
    v.deathStoresFirst = true;
    v.deathRemoves = false;
    return v;
}

// The pose stays at None, so this kind needs no animator, and its facing step leaves the rigid
// body alone.
EnemyVariant secondEnemyCar() {
    EnemyVariant v;
    v.opening = Opening::FireAtOnce;
    v.weapon = Weapon::SingleLauncher;
    v.refire = 1.0f;
    return v;
}

// EnemyVehicle keeps a reference to its row, not a copy, so the rows must outlive every enemy. All
// enemies of one kind share one row.
const EnemyVariant kEnemyCar = enemyCar();
const EnemyVariant kGangster = gangster();
const EnemyVariant kWreck = wreck();
const EnemyVariant kArmedWalker = armedWalker();
const EnemyVariant kTwinGunWalker = twinGunWalker();
const EnemyVariant kHelicopter = helicopter();
const EnemyVariant kSecondEnemyCar = secondEnemyCar();

// The bodies a chasing kind picks from and its speed.
template <class Kind>
void describeChase(engine::Describe<Kind>& d) {
    // The jet is left to each kind, because the helicopter registers it as "Jet" and the others as
    // "jet".
    d.field("Player", &Kind::Player).field("robot", &Kind::robot).field("Speed", &Kind::Speed);
}

// For the two kinds whose weapon is Torpedo, the gangster and the helicopter.
template <class Kind>
void describeTorpedo(engine::Describe<Kind>& d) {
    d.field("torpedoPrefab", &Kind::torpedoPrefab).field("torpedoSpawns", &Kind::torpedoSpawns);
}

}  // namespace

carAi::carAi() : EnemyVehicle(kEnemyCar) {}
carAi1::carAi1() : EnemyVehicle(kGangster) {}
carAi2::carAi2() : EnemyVehicle(kWreck) {}
carAi3::carAi3() : EnemyVehicle(kArmedWalker) {}
carAi4::carAi4() : EnemyVehicle(kTwinGunWalker) {}
carAiNew::carAiNew() : EnemyVehicle(kHelicopter) {}
carAiNw::carAiNw() : EnemyVehicle(kSecondEnemyCar) {}

void carAi::describe(engine::Describe<carAi>& d) {
    d.inherit<EnemyVehicle>();
    describeChase(d);
    d.field("jet", &carAi::jet).field("HitClip", &carAi::HitClip);
    // A kind registers the handlers its row invokes by name: Delay1 goes with deathRemoves, Delay
    // with the delayed opening, death with deathAnimates.
    d.method("ChangeHealth", &carAi::ChangeHealth).method("Delay1", &carAi::Delay1);
}

void carAi1::describe(engine::Describe<carAi1>& d) {
    d.inherit<EnemyVehicle>();
    describeTorpedo(d);
    d.field("HitClip", &carAi1::HitClip);
    d.method("ChangeHealth", &carAi1::ChangeHealth)
        .method("Delay1", &carAi1::Delay1)
        .method("death", &carAi1::death);
}

void carAi2::describe(engine::Describe<carAi2>& d) {
    d.inherit<EnemyVehicle>();
    // No timed handler is needed, since this kind neither fires nor is removed.
    d.method("ChangeHealth", &carAi2::ChangeHealth);
}

void carAi3::describe(engine::Describe<carAi3>& d) {
    d.inherit<EnemyVehicle>();
    describeChase(d);
    d.field("jet", &carAi3::jet).field("HitClip", &carAi3::HitClip);
    d.method("ChangeHealth", &carAi3::ChangeHealth)
        .method("Delay", &carAi3::Delay)
        .method("Delay1", &carAi3::Delay1);
}

void carAi4::describe(engine::Describe<carAi4>& d) {
    d.inherit<EnemyVehicle>();
    describeChase(d);
    d.field("jet", &carAi4::jet).field("HitClip", &carAi4::HitClip);
    d.method("Delay", &carAi4::Delay).method("Delay1", &carAi4::Delay1);
}

void carAiNew::describe(engine::Describe<carAiNew>& d) {
    d.inherit<EnemyVehicle>();
    describeChase(d);
    describeTorpedo(d);
    d.field("Jet", &carAiNew::Jet).field("HitClip", &carAiNew::HitClip);
    // Delay1 is absent because the fallen helicopter stays in the scene.
    d.method("ChangeHealth", &carAiNew::ChangeHealth);
}

void carAiNw::describe(engine::Describe<carAiNw>& d) {
    d.inherit<EnemyVehicle>();
    describeChase(d);
    d.field("jet", &carAiNw::jet).field("HitClip", &carAiNw::HitClip);
    d.method("ChangeHealth", &carAiNw::ChangeHealth).method("Delay1", &carAiNw::Delay1);
}

}  // namespace game
