/*
 * Turns a crash into damage on the aircraft itself, passing over objects whose tag is not listed
 * and the airport. A hurting touch plays a sound and then goes through Hits like any other hit.
 */
#include "game/flight/FlightOnHit.h"

#include <algorithm>

#include "game/shared/Hits.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collision.h"

namespace game {

void FlightOnHit::describe(engine::Describe<FlightOnHit>& d) {
    d.field("Tag", &FlightOnHit::Tag)
        .field("AirportTag", &FlightOnHit::AirportTag)
        .field("Damage", &FlightOnHit::Damage)
        .field("SoundOnHit", &FlightOnHit::SoundOnHit);
}

void FlightOnHit::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject& other = *collision.gameObject;
    const bool listed = std::find(Tag.begin(), Tag.end(), other.tag()) != Tag.end();
    // The airport test comes on top of the list, so adding its tag to Tag changes nothing.
    if (!listed || other.CompareTag(AirportTag)) return;
    if (!SoundOnHit.empty())
        engine::AudioSource::PlayClipAtPoint(
            SoundOnHit[engine::Random::Range(0, static_cast<int>(SoundOnHit.size()))],
            transform().position());
    // The aircraft is the target and the thing it struck is the owner, so the scenery is what gets
    // credited with the damage.
    Hits::ApplyDamage(gameObject(), DamagePackage{Damage, engine::Ref<engine::GameObject>(&other)});
}

}  // namespace game
