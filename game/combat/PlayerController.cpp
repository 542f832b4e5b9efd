#include "game/combat/PlayerController.h"

#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

constexpr float kJumpHold = 0.1f;
constexpr float kPunchLength = 0.1f;
constexpr float kBumpQuiet = 1.0f;
constexpr float kHitFlinch = 0.1f;
constexpr const char* kPunchBools[] = {"Punch1", "Punch2", "Punch3"};

}  // namespace

void PlayerController::describe(engine::Describe<PlayerController>& d) {
    d.field("Spark", &PlayerController::Spark)
        .field("punchSound", &PlayerController::punchSound)
        .method("Punch", &PlayerController::Punch)
        .method("StopJump", &PlayerController::StopJump)
        .method("StopPunch", &PlayerController::StopPunch)
        .method("FalseCollsion", &PlayerController::FalseCollsion)
        .method("DisableGetHit", &PlayerController::DisableGetHit)
        .method("Expolsion", &PlayerController::Expolsion)
        .method("DisableSpark", &PlayerController::DisableSpark);
}

void PlayerController::Start() {
    MyCOntroller = GetComponent<engine::CharacterController>();
    // The robot's model, with its animator, may be a child of the body that walks.
    myAnimator = GetComponentInChildren<engine::Animator>();
    JumpExpolsion = engine::Ref<engine::GameObject>(
        transform().childCount() > 0 ? &transform().GetChild(0)->gameObject() : nullptr);
    JumpExpolsion->SetActive(false);
    Spark->SetActive(false);
}

void PlayerController::Update() {
    engine::Animator& animator = *myAnimator;
    animator.SetFloat("Vspeed", engine::Input::GetAxis("Vertical"));
    animator.SetFloat("Hspeed", engine::Input::GetAxis("Horizontal"));
    if (engine::Input::GetButton("Jump")) {
        JumpExpolsion->SetActive(false);
        animator.SetBool("Jump", true);
        // Only the latest stop stands: an older one, due while the button is still held, would clear
        // the bool after this frame's update and the jump pose would drop out 0.1 s into the hold.
        CancelInvoke("StopJump");
        Invoke("StopJump", kJumpHold);
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::H)) Punch();
}

void PlayerController::Punch() {
    engine::PlayerPrefs::SetInt(PrefKeys::PlayerHit, 1);
    Punchtype = engine::Random::Range(0, 3);
    myAnimator->SetBool(kPunchBools[Punchtype], true);
    Invoke("StopPunch", kPunchLength);
    // Last, so a robot without a speaker still punches.
    if (punchSound)
        engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>())->PlayOneShot(punchSound);
}

// A second punch within the first one's time is cut short by the first one's stop, which clears
// whichever punch is current; the earlier bool then waits for a later punch of its kind.
void PlayerController::StopPunch() {
    myAnimator->SetBool(kPunchBools[Punchtype], false);
    engine::PlayerPrefs::SetInt(PrefKeys::PlayerHit, 0);
}

void PlayerController::StopJump() { myAnimator->SetBool("Jump", false); }

void PlayerController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    const engine::GameObject& touched = *engine::Ref<engine::GameObject>(hit.gameObject);
    if (touched.CompareTag(Tags::City) && !IsColiide) {
        IsColiide = true;
        engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>())->Play();
        Invoke("FalseCollsion", kBumpQuiet);
    }
    if (touched.CompareTag(Tags::Enemy)) {
        myAnimator->SetBool("GetHit", true);
        Invoke("DisableGetHit", kHitFlinch);
    }
}

void PlayerController::FalseCollsion() { IsColiide = false; }

void PlayerController::DisableGetHit() { myAnimator->SetBool("GetHit", false); }

void PlayerController::Expolsion() { JumpExpolsion->SetActive(true); }

void PlayerController::DisableSpark() { Spark->SetActive(false); }

}  // namespace game
