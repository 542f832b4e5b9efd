/*
 * Plays interface sounds through the audio source of a click object, which PlayClick receives from
 * its caller and PlayJingle looks up by tag.
 */
#include "game/shared/ButtonClick.h"

#include "game/shared/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace game {

void PlayClick(const engine::Ref<engine::GameObject>& clickObject) {
    engine::Ref<engine::AudioSource>(clickObject->GetComponent<engine::AudioSource>())->Play();
}

void PlayJingle(const engine::Ref<engine::AudioClip>& jingle) {
    // Without a jingle nothing is looked up, so no click object is needed then.
    if (!jingle) return;
    const engine::Ref<engine::GameObject> clickObject = FindClickObject();
    engine::Ref<engine::AudioSource>(clickObject->GetComponent<engine::AudioSource>())->PlayOneShot(jingle);
}

engine::Ref<engine::GameObject> FindClickObject() {
    return engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag(Tags::ButtonClick));
}

}  // namespace game
