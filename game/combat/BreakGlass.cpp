/*
 * Replaces a glass pane with a randomly chosen broken version. BreakIt, called by a click or
 * through its described name, places the copy where the pane stands, prepares its shards,
 * optionally plays a sound and then destroys the pane. The broken_ flag lets this happen once per
 * pane.
 */
#include "game/combat/BreakGlass.h"

#include "platform/assets/Material.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Template.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/MeshRenderer.h"

namespace game {

void BreakGlass::describe(engine::Describe<BreakGlass>& d) {
    d.field("BrokenGlassGO", &BreakGlass::BrokenGlassGO)
        .field("BreakSound", &BreakGlass::BreakSound)
        .field("SoundEmitter", &BreakGlass::SoundEmitter)
        .field("SoundEmitterLifetime", &BreakGlass::SoundEmitterLifetime)
        .field("ShardsLifetime", &BreakGlass::ShardsLifetime)
        .field("ShardMass", &BreakGlass::ShardMass)
        .field("ShardMaterial", &BreakGlass::ShardMaterial)
        .field("BreakByVelocity", &BreakGlass::BreakByVelocity)
        .field("BreakVelocity", &BreakGlass::BreakVelocity)
        .field("BreakByImpulse", &BreakGlass::BreakByImpulse)
        .field("BreakImpulse", &BreakGlass::BreakImpulse)
        .field("BreakByClick", &BreakGlass::BreakByClick)
        .field("SlowdownCoefficient", &BreakGlass::SlowdownCoefficient)
        .method("BreakIt", &BreakGlass::BreakIt);
}

void BreakGlass::BreakIt() {
    // The pane lives until the end of the frame: two hits in one step must not shatter it twice.
    if (broken_) return;
    // The result is used as an index, so this relies on Range leaving out its upper bound: three
    // versions give 0, 1 or 2.
    const int drawn = engine::Random::Range(0, static_cast<int>(BrokenGlassGO.size()));
    const engine::Template& version = *(BrokenGlassGO.empty() ? engine::Ref<engine::Template>()
                                                              : BrokenGlassGO[static_cast<size_t>(drawn)]);
    engine::Transform& pane = transform();
    engine::GameObject& copy = Instantiate(version, pane.position(), pane.rotation());
    BrokenGlassInstance = engine::Ref<engine::GameObject>(&copy);
    broken_ = true;
    // Instantiate was given only position and rotation. lossyScale includes the pane's parents: a
    // local scale of 1 under a parent scaled by 2 gives the copy 2.
    copy.transform().SetLocalScale(pane.lossyScale());
    // Every direct child counts as a shard and must carry both a mesh renderer and a rigid body.
    for (engine::Transform* shard : copy.transform().children()) {
        engine::MeshRenderer& look =
            *engine::Ref<engine::MeshRenderer>(shard->GetComponent<engine::MeshRenderer>());
        // With no material set, shards keep the one from their template.
        if (ShardMaterial) look.SetSharedMaterial(ShardMaterial.get());
        engine::Ref<engine::Rigidbody>(shard->GetComponent<engine::Rigidbody>())->SetMass(ShardMass);
    }
    if (BreakSound) {
        // The sound gets its own object so that it can outlast the pane; SoundEmitter must be set
        // whenever BreakSound is on.
        engine::GameObject& sound = Instantiate(*SoundEmitter, pane.position(), pane.rotation());
        Destroy(&sound, SoundEmitterLifetime);
    }
    // A lifetime of zero or less leaves the shards in place.
    if (ShardsLifetime > 0.0f) Destroy(&copy, ShardsLifetime);
    Destroy(&gameObject());
}

void BreakGlass::OnMouseDown() {
    if (BreakByClick) BreakIt();
}

}  // namespace game
