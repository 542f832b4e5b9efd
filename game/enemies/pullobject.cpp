/*
 * Removes an enemy in timed steps after the tornado touches it. The trigger locks the transform
 * button and starts a routine; the routine waits, counts the kill, shuts the enemy down and hides
 * its marker; a delayed call then frees the button and destroys the object. Each accepted touch
 * starts a routine of its own, so several may be waiting at once, and the first to wake stops the
 * rest. The kill count is kept in the player preferences.
 */
#include "game/enemies/pullobject.h"

#include "game/combat/SpawnProjectilesScript1.h"
#include "game/combat/SpawnProjectilesScript2.h"
#include "game/enemies/carAi.h"
#include "game/enemies/carAi3.h"
#include "game/enemies/carAi4.h"
#include "game/enemies/carAiNw.h"
#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

namespace {

constexpr float kTimeInTornado = 10.0f;
constexpr float kRemoveAfter = 1.0f;

template <class T>
void disable(const engine::Component& self) {
    engine::Ref<T>(self.GetComponent<T>())->SetEnabled(false);
}

// The animator, the enemy's own behaviour and its launcher.
template <class Enemy, class Launcher>
void stop(const engine::Component& self) {
    disable<engine::Animator>(self);
    disable<Enemy>(self);
    disable<Launcher>(self);
}

}  // namespace

void pullobject::describe(engine::Describe<pullobject>& d) {
    d.field("transformbtn", &pullobject::transformbtn);
    // These two names are the strings given to StartCoroutine and Invoke below, so a rename has to
    // change both places.
    d.method("Death", &pullobject::Death).method("delay", &pullobject::delay);
}

void pullobject::Start() { isonce = false; }

void pullobject::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(Tags::Tornado) || isonce) return;
    engine::Debug::Log("yes mein ");
    setButton(false);
    StartCoroutine("Death");
}

engine::Routine pullobject::Death() {
    co_await engine::WaitForSeconds{kTimeInTornado};
    if (!isonce) {
        // Raised and lowered again with no wait between, so it covers one unbroken stretch of the
        // routine.
        isonce = true;
        // The others end at their next wait: only this one counts.
        StopAllCoroutines();
        stopFighting();
    }
    isonce = false;
    engine::MinimapItem& marker = *engine::Ref<engine::MinimapItem>(GetComponent<engine::MinimapItem>());
    // The enemy stays in the scene for one more second, so its marker is shrunk to nothing here
    // instead of going with the object.
    marker.size = 0.0f;
    marker.offScreenSize = 0.0f;
    Invoke("delay", kRemoveAfter);
}

// An enemy of the four fighting kinds counts as a kill, then stops; any other only goes.
void pullobject::stopFighting() {
    const engine::GameObject& self = gameObject();
    const bool fighter = self.CompareTag(Tags::Enemy1) || self.CompareTag(Tags::Enemy2) ||
                         self.CompareTag(Tags::EnemyCars) || self.CompareTag(Tags::EnemyCars12);
    if (!fighter) return;
    // A stored 4 becomes 5. The tag test above keeps enemies of other kinds out of the tally.
    engine::PlayerPrefs::SetInt(PrefKeys::EnemiesCount,
                                engine::PlayerPrefs::GetInt(PrefKeys::EnemiesCount) + 1);
    // Each tag is paired with the behaviour and launcher types its enemy carries. The last branch
    // needs no test, because the guard above leaves just EnemyCars12 for it.
    if (self.CompareTag(Tags::Enemy1))
        stop<carAi3, SpawnProjectilesScript1>(*this);
    else if (self.CompareTag(Tags::Enemy2))
        stop<carAi4, SpawnProjectilesScript2>(*this);
    else if (self.CompareTag(Tags::EnemyCars))
        stop<carAi, SpawnProjectilesScript1>(*this);
    else
        stop<carAiNw, SpawnProjectilesScript1>(*this);
}

void pullobject::delay() {
    // Freed here and not in the routine, so with a single touch the button stays locked for 10 + 1
    // = 11 seconds.
    setButton(true);
    Destroy(&gameObject());
}

void pullobject::setButton(bool usable) {
    const engine::GameObject& button = *transformbtn;
    // Image and button switch together, so a locked button is out of sight as well as unpressable.
    engine::Ref<engine::Image>(button.GetComponent<engine::Image>())->SetEnabled(usable);
    engine::Ref<engine::Button>(button.GetComponent<engine::Button>())->SetEnabled(usable);
}

}  // namespace game
