/*
 * Runs the behaviour shared by the enemy kinds, steered by the switches in variant_. Start fills
 * the health and opens the firing; Fire then keeps itself going through Invoke where refire is
 * set. Update stores Distance, and both the choice to move and the range tests in Fire read that
 * stored value. ChangeHealth takes the hits and passes the last one to die, which sets IsDead and
 * so ends Update's work and further hits.
 */
#include "game/enemies/EnemyVehicle.h"

#include <string>

#include "game/combat/SpawnProjectilesScript1.h"
#include "game/combat/SpawnProjectilesScript2.h"
#include "game/core/GameControllerMain.h"
#include "game/enemies/gangstermanger.h"
#include "game/forms/ShootScript.h"
#include "game/shared/PrefKeys.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/math/Color.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rendering/MeshRenderer.h"

namespace game {

namespace {

constexpr float kFullHealth = 100.0f;
// At or below this the next hit kills.
constexpr float kLastHealth = 1.0f;
constexpr float kOpeningDelay = 3.0f;
constexpr float kRepeatFirst = 0.3f;
constexpr float kRepeatEvery = 2.0f;
constexpr float kHideAfter = 1.5f;
constexpr float kRemoveAfter = 2.2f;

// Callers take the component for granted, so an enemy needs exactly those components that its
// variant's switches reach.
template <class T>
T& own(const engine::Component& self) {
    return *engine::Ref<T>(self.GetComponent<T>());
}

// The order of the children matters: index 0 is the mesh darkened at death, index 1 the rotor.
engine::Transform& child(const engine::Component& self, int index) {
    return *engine::Ref<engine::Transform>(self.transform().GetChild(index));
}

}  // namespace

void EnemyVehicle::describe(engine::Describe<EnemyVehicle>& d) {
    d.field("EnemyHealth", &EnemyVehicle::EnemyHealth);
    // The string "Fire" is also what Invoke and InvokeRepeating are given, so the two must stay
    // the same.
    d.method("Fire", &EnemyVehicle::Fire)
        .method("Chase", &EnemyVehicle::Chase)
        .method("LookAtPlayer", &EnemyVehicle::LookAtPlayer);
}

// The static empty reference gives callers something to refer to after the call has returned.
const engine::Ref<engine::GameObject>& EnemyVehicle::jetBody() const {
    static const engine::Ref<engine::GameObject> none;
    return none;
}

void EnemyVehicle::Start() {
    EnemyHealth = kFullHealth;
    switch (variant_.opening) {
        case EnemyVariant::Opening::None:
            break;
        case EnemyVariant::Opening::FireAtOnce:
            // Distance is still 0 here, so the range test passes: for the helicopter 0 < 65 holds.
            Fire();
            break;
        case EnemyVariant::Opening::FireAfterDelay:
            Invoke("Delay", kOpeningDelay);
            break;
        case EnemyVariant::Opening::FireRepeating:
            // First firing after 0.3 s, then every 2 s. A repeating kind keeps refire at 0, or
            // each firing would start a further chain.
            InvokeRepeating("Fire", kRepeatFirst, kRepeatEvery);
            break;
    }
}

// Returns a pointer to the reference, so null means that no flag is set, which is different from a
// flag whose body was left unassigned.
const engine::Ref<engine::GameObject>* EnemyVehicle::flagged() const {
    if (ShootScript::iscaractive) return &Player;
    if (ShootScript::isrobo) return &robot;
    if (ShootScript::isJetactive) return &jetBody();
    return nullptr;
}

void EnemyVehicle::Update() {
    if (IsDead) return;
    if (!variant_.chases) {
        engine::Debug::Log("health is" + engine::NumberText(EnemyHealth));
        return;
    }
    // Without a flag the last distance stands, and so does the decision to move or stand.
    if (const engine::Ref<engine::GameObject>* target = flagged())
        Distance = engine::Vector3::Distance((*target)->transform().position(), transform().position());
    // At exactly chaseDistance the enemy stands. Only the SwitchAnimator kind has a standing step
    // here; the kinds with a run pose have "Run" cleared by their next shot.
    if (Distance > variant_.chaseDistance && !IsDead)
        Chase();
    else if (variant_.chasePose == EnemyVariant::ChasePose::SwitchAnimator)
        own<engine::Animator>(*this).SetEnabled(false);  // freezes the pose while it stands
    // Facing follows the move, so a chase step goes along the heading left by an earlier frame.
    LookAtPlayer();
}

void EnemyVehicle::Chase() {
    // Chase is public and registered by name, so it repeats the test that Update has already made.
    if (!variant_.chases) return;
    switch (variant_.chasePose) {
        case EnemyVariant::ChasePose::SwitchAnimator:
            own<engine::Animator>(*this).SetEnabled(true);
            break;
        case EnemyVariant::ChasePose::Run: {
            engine::Animator& animator = own<engine::Animator>(*this);
            animator.SetBool("Shoot", false);
            animator.SetBool("Run", true);
            break;
        }
        case EnemyVariant::ChasePose::RunUnlessJet:
            // Against the jet it stands its ground, still facing and firing.
            if (ShootScript::isJetactive) return;
            own<engine::Animator>(*this).SetBool("Run", true);
            break;
        case EnemyVariant::ChasePose::None:
            break;
    }
    engine::Transform& self = transform();
    // Scaling by the frame time keeps the speed independent of the frame rate: Speed 6 over a 0.02
    // s frame moves 0.12 units.
    self.SetPosition(self.position() + self.forward() * (Speed * engine::Time::deltaTime()));
}

void EnemyVehicle::LookAtPlayer() {
    if (!variant_.chases) return;
    // Uses the same pick as the distance measurement, so the enemy faces the body it measures
    // against.
    if (variant_.facing == EnemyVariant::Facing::FirstFlagged) {
        if (const engine::Ref<engine::GameObject>* target = flagged()) face(**target);
        return;
    }
    // Every flagged body in turn, so with several flags the last one in this order wins.
    if (ShootScript::iscaractive) face(*Player);
    if (ShootScript::isrobo) face(*robot);
    if (ShootScript::isJetactive) face(*jetBody());
}

void EnemyVehicle::face(const engine::GameObject& body) {
    if (variant_.facingFreesBody) own<engine::Rigidbody>(*this).SetIsKinematic(false);
    // Pitch included: against the jet it tilts up, and the chase follows the tilt.
    transform().LookAt(body.transform().position(), engine::Vector3::up());
}

void EnemyVehicle::Delay() { Fire(); }

void EnemyVehicle::Fire() {
    // Each condition counts only if the variant turns it on, and a shotRange of 0 turns the range
    // test off. A refusal skips the shot but not the scheduling at the end, so firing can resume
    // once the conditions allow it.
    const bool refused = (variant_.shotNeedsGameOn && GameControllerMain::IsGameOver) ||
                         (variant_.shotNeedsAlive && IsDead) ||
                         (variant_.shotNeedsAlert && !gangstermanger::islookat) ||
                         (variant_.shotRange > 0.0f && !(Distance < variant_.shotRange));
    if (!refused && variant_.weapon != EnemyVariant::Weapon::None) {
        if (variant_.shotLine) engine::Debug::Log(variant_.shotLine);
        own<engine::AudioSource>(*this).PlayOneShot(HitClip);
        if (variant_.shotSetsShootPose || variant_.shotStopsRun) {
            engine::Animator& animator = own<engine::Animator>(*this);
            animator.SetBool("Run", false);
            if (variant_.shotSetsShootPose) animator.SetBool("Shoot", true);
        }
        switch (variant_.weapon) {
            case EnemyVariant::Weapon::SingleLauncher:
                // Sound and pose have already played by now; out of launcher range only the
                // projectile is held back.
                if (variant_.launcherRange <= 0.0f || Distance < variant_.launcherRange)
                    own<SpawnProjectilesScript1>(*this).SpawnVFX();
                break;
            case EnemyVariant::Weapon::TwinLauncher:
                own<SpawnProjectilesScript2>(*this).SpawnVFX();
                break;
            case EnemyVariant::Weapon::Torpedo: {
                const engine::Template& torpedo = *torpedoPrefab;
                const engine::Transform& muzzle = *torpedoSpawns;
                engine::Object::Instantiate(torpedo, muzzle.position(), muzzle.rotation());
                break;
            }
            case EnemyVariant::Weapon::None:
                break;
        }
    }
    // Each firing schedules just the next one. If the game is over at that moment and the variant
    // stops there, the chain ends, and nothing in this class starts it again.
    if (variant_.refire > 0.0f && !(variant_.refireStopsAtGameOver && GameControllerMain::IsGameOver))
        Invoke("Fire", variant_.refire);
}

void EnemyVehicle::ChangeHealth() {
    engine::Debug::Log("Enemy health is" + engine::NumberText(EnemyHealth));
    if (IsDead) return;
    // The hit that kills takes no health. With damage 2, fifty hits bring 100 down to 0 and the
    // fifty-first finds 0 and calls die.
    if (EnemyHealth > kLastHealth) {
        EnemyHealth -= variant_.damage;
        return;
    }
    die();
}

void EnemyVehicle::die() {
    // ChangeHealth returns early once this is set, so die runs once and the enemy is counted once.
    IsDead = true;
    if (variant_.deathFalls) own<engine::Rigidbody>(*this).SetUseGravity(true);
    if (variant_.deathStopsRotor) own<engine::Animation>(child(*this, 1)).SetEnabled(false);
    if (variant_.deathAnimates) {
        own<engine::Animator>(*this).SetBool("isdeath", true);
        // The hiding at 1.5 s has to come before the removal at 2.2 s to be of any use.
        Invoke("death", kHideAfter);
    }
    if (variant_.deathDarkens) {
        // The renderer's own copy: other enemies in the same paint keep it.
        engine::Material& paint = own<engine::MeshRenderer>(child(*this, 0)).material();
        paint.color = engine::Color::black();
        if (variant_.deathDarkensGlow) paint.emission = engine::Color::black();
    }
    // Both branches below store this same value; they differ only in whether the marker goes
    // before or after.
    const int kills = engine::PlayerPrefs::GetInt(PrefKeys::EnemiesCount) + 1;
    const auto hideMarker = [this] {
        engine::MinimapItem& marker = own<engine::MinimapItem>(*this);
        marker.size = 0.0f;
        marker.offScreenSize = 0.0f;
        marker.Hide();
    };
    if (variant_.deathStoresFirst) {
        engine::Debug::Log("Die" + std::to_string(kills));
        engine::PlayerPrefs::SetInt(PrefKeys::EnemiesCount, kills);
        hideMarker();
    } else {
        hideMarker();
        engine::Debug::Log("Die" + std::to_string(kills));
        engine::PlayerPrefs::SetInt(PrefKeys::EnemiesCount, kills);
    }
    // Kinds without this step stay in the scene as wrecks.
    if (variant_.deathRemoves) Invoke("Delay1", kRemoveAfter);
}

void EnemyVehicle::Delay1() { Destroy(&gameObject()); }

void EnemyVehicle::death() { gameObject().SetActive(false); }

}  // namespace game
