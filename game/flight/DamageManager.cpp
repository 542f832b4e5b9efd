/*
 * Takes hits off an object's points and carries it through its death. ApplyDamage does the
 * bookkeeping for each hit; when the points run out it announces the death while the object still
 * exists, then hands over to Dead, which counts the kill, leaves the wreck and destroys the
 * object. The kill counters live in the stored preferences, not here, so they outlast the object.
 */
#include "game/flight/DamageManager.h"

#include <string>

#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

void hideMarker(engine::GameObject& object) {
    engine::MinimapItem& marker =
        *engine::Ref<engine::MinimapItem>(object.GetComponent<engine::MinimapItem>());
    marker.size = 0.0f;
    marker.offScreenSize = 0.0f;
    marker.Hide();
}

}  // namespace

void DamageManager::describe(engine::Describe<DamageManager>& d) {
    // ApplyDamage and Dead are registered by name because hits arrive as messages rather than as
    // direct calls.
    d.field("HP", &DamageManager::HP)
        .field("HitSound", &DamageManager::HitSound)
        .field("Effect", &DamageManager::Effect)
        .field("OnFireParticle", &DamageManager::OnFireParticle)
        .method("ApplyDamage", &DamageManager::ApplyDamage)
        .method("Dead", &DamageManager::Dead);
}

void DamageManager::Start() {
    // The burning threshold is measured against this value, so HP has to hold its full amount
    // before Start runs.
    HPmax = HP;
    if (OnFireParticle) OnFireParticle->Stop();
}

void DamageManager::ApplyDamage(DamagePackage dm) {
    // Once at 0 it is dead: a later hit in the same frame must not count it or wreck it again.
    if (HP <= 0) return;
    if (!HitSound.empty())
        engine::AudioSource::PlayClipAtPoint(
            HitSound[engine::Random::Range(0, static_cast<int>(HitSound.size()))], transform().position());
    // HP may end below 0 on a heavy hit; the checks here compare with 0 by order, not by equality.
    HP -= dm.Damage;
    // With HPmax 100 the limit is 50: a hit down to 50 leaves the fire off, one down to 49 lights
    // it. The half is cut to a whole number, so with HPmax 75 the limit is 37 and the fire starts
    // at 36.
    if (OnFireParticle && HP < static_cast<int>(HPmax * 0.5f)) OnFireParticle->Play();
    if (HP > 0) return;
    engine::Debug::Log("Debugggg");
    // Sent before Dead, since Dead destroys the object that has to receive it. An object without
    // an OnDead handler is fine.
    gameObject().SendMessage("OnDead", engine::MessageArg(dm.Owner),
                             engine::SendMessageOptions::DontRequireReceiver);
    if (LevelSelectionManager::levelnumber == 1 && CompareTag(Tags::Pullable)) hideMarker(gameObject());
    Dead();
}

// Called directly, it skips the OnDead message and does not look at HP.
void DamageManager::Dead() {
    engine::Debug::Log("Debug");
    // Levels other than 1 and 2 get no counter, and then neither the count nor the marker is
    // touched here.
    const char* counter = LevelSelectionManager::levelnumber == 1   ? PrefKeys::Enemiesbox
                          : LevelSelectionManager::levelnumber == 2 ? PrefKeys::EnemiesPlane
                                                                    : nullptr;
    if (counter) {
        const int count = engine::PlayerPrefs::GetInt(counter) + 1;
        hideMarker(gameObject());
        engine::Debug::Log("Die" + std::to_string(count));
        engine::PlayerPrefs::SetInt(counter, count);
    }
    if (Effect) {
        engine::GameObject& wreck =
            engine::Object::Instantiate(*Effect, transform().position(), transform().rotation());
        auto* body = GetComponent<engine::Rigidbody>();
        auto* wreckBody = wreck.GetComponent<engine::Rigidbody>();
        if (body && wreckBody) {
            // The wreck takes over the speed of the destroyed object, so it flies on instead of
            // stopping in the air, and gets a random spin. Both need a rigid body; without either
            // one the wreck just stays as it was made.
            wreckBody->SetVelocity(body->velocity());
            wreckBody->AddTorque(engine::Random::rotation().eulerAngles() *
                                 static_cast<float>(engine::Random::Range(100, 2000)));
        }
    }
    engine::Object::Destroy(&gameObject());
}

}  // namespace game
