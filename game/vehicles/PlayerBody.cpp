/*
 * Carries out hits, the wreck and the pedal's engine pitch for the player's bodies. ChangeHealth
 * lowers health and bar together until a hit finds the health at the limit, then calls wreck, and
 * IsDead makes further hits do nothing. OnRace and OnStop write the pedal state through a
 * reference to the derived class's static flag.
 */
#include "game/vehicles/PlayerBody.h"

#include "game/shared/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/NumberText.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/rendering/MeshRenderer.h"

namespace game {

namespace {

constexpr float kFullHealth = 100.0f;
// At or below this the next hit wrecks the body.
constexpr float kLastHealth = 1.0f;
constexpr float kRacePitch = 1.2f;
constexpr float kIdlePitch = 1.0f;

}  // namespace

void PlayerBody::describe(engine::Describe<PlayerBody>& d) {
    d.field("carhealthbar", &PlayerBody::carhealthbar);
    d.method("ChangeHealth", &PlayerBody::ChangeHealth);
    d.method("OnRace", &PlayerBody::OnRace);
    d.method("OnStop", &PlayerBody::OnStop);
}

void PlayerBody::Start() { PlayerHealth = kFullHealth; }

void PlayerBody::ChangeHealth() {
    if (IsDead) return;
    if (PlayerHealth > kLastHealth) {
        engine::Debug::Log("Player health is" + engine::NumberText(PlayerHealth));
        engine::Image& bar = *carhealthbar;
        // The bar is lowered by its own step, not computed from PlayerHealth, so the two agree
        // only while fillStep_ is healthStep_ / 100, as with 5 and 0.05.
        bar.SetFillAmount(bar.fillAmount() - fillStep_);
        PlayerHealth -= healthStep_;
        return;
    }
    wreck();
}

void PlayerBody::wreck() {
    IsDead = true;
    // Only the first child is painted, so that child must carry the mesh renderer.
    engine::Transform& shell = *engine::Ref<engine::Transform>(transform().GetChild(0));
    engine::MeshRenderer& renderer =
        *engine::Ref<engine::MeshRenderer>(shell.GetComponent<engine::MeshRenderer>());
    // Its own copy: other bodies sharing the paint keep their colour.
    renderer.material().color = engine::Color::black();
    // Kept in the preferences, so the mark outlasts this body; nothing in this class sets it back.
    engine::PlayerPrefs::SetInt(PrefKeys::PlayersCarDestroys, 1);
}

void PlayerBody::OnRace() {
    engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>())->pitch = kRacePitch;
    engine::Debug::Log("Helloo race");
    pedalFlag_ = true;
}

void PlayerBody::OnStop() {
    engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>())->pitch = kIdlePitch;
    engine::Debug::Log("Helloo stop");
    pedalFlag_ = false;
}

}  // namespace game
