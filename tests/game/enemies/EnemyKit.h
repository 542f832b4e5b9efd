/*
 * Builds the scene that enemy tests run in and counts what the enemies do there. The constructor
 * registers the templates, the clip and the player's bodies first, because enemy() and kind<>()
 * hand those pointers on. A test calls enemy() for the object, may add colliders or triggers, then
 * calls kind<>() for the vehicle component and steps the engine. Outcomes are read by counting
 * live template copies and plays of the Gun clip.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/combat/SpawnProjectilesScript1.h"
#include "game/combat/SpawnProjectilesScript2.h"
#include "game/enemies/EnemyVehicle.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/rendering/Decoration.h"
#include "platform/rendering/MeshRenderer.h"
#include "tests/support/GameTest.h"

namespace testing_support {

// The player's three bodies, a shot and a torpedo template, and enemies built in code with what
// every kind needs: audio source, free rigid body, bare animator, minimap marker, both launchers
// aimed from a muzzle, a body (child 0) and a rotor (child 1).
class EnemyTest : public GameTest {
  public:
    EnemyTest() {
        auto& assets = engine().system<engine::SceneManager>().assets();
        std::string error;
        // Each template carries a Decoration because copies() finds its objects through that
        // component type.
        EXPECT_TRUE(
            assets.addTemplate("Shot", R"({"name": "Shot", "components": [{"type": "Decoration"}]})", error))
            << error;
        EXPECT_TRUE(assets.addTemplate(
            "Torpedo", R"({"name": "Torpedo", "components": [{"type": "Decoration"}]})", error))
            << error;
        shot = assets.findTemplate("Shot", error);
        torpedo = assets.findTemplate("Torpedo", error);
        // The asset store takes ownership of the clip; gun only points to it.
        gun = &assets.add(std::make_unique<engine::AudioClip>("Gun"));
        car = &make("Car");
        robot = &make("Robot");
        jet = &make("Jet");
        // Far from the enemy at the origin, until a test moves one closer.
        for (engine::GameObject* body : {car, robot, jet}) body->transform().SetPosition({0, 0, 500});
    }

    // An enemy at the origin facing +z; its kind is added by kind<>().
    engine::GameObject& enemy(const std::string& name = "Enemy", const std::string& tag = "Untagged") {
        engine::GameObject& e = make(name);
        e.SetTag(tag);
        // Child indexes follow the order of creation, so Body and Rotor must be made before the
        // muzzles and Cameras to stay at 0 and 1.
        make("Body", &e.transform()).AddComponent<engine::MeshRenderer>();
        make("Rotor", &e.transform()).AddComponent<engine::Animation>();
        engine::GameObject& muzzle = make("Muzzle", &e.transform());
        muzzle.transform().SetLocalPosition({0, 1, 2});
        engine::GameObject& muzzle1 = make("Muzzle1", &e.transform());
        muzzle1.transform().SetLocalPosition({1, 1, 2});
        engine::GameObject& cameras = make("Cameras", &e.transform());
        e.AddComponent<engine::AudioSource>();
        e.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        e.AddComponent<engine::Animator>();
        e.AddComponent<engine::MinimapItem>();
        auto& single = e.AddComponent<game::SpawnProjectilesScript1>();
        auto& twin = e.AddComponent<game::SpawnProjectilesScript2>();
        // The list needs a single element type, hence the casts to the common base. The twin's
        // second muzzle is not part of that base and is set after the loop.
        for (game::ProjectileLauncher* launcher : {static_cast<game::ProjectileLauncher*>(&single),
                                                   static_cast<game::ProjectileLauncher*>(&twin)}) {
            launcher->cameras = &cameras;
            launcher->firePoint = &muzzle;
            launcher->VFXs = {shot};
        }
        twin.firePoint1 = &muzzle1;
        return e;
    }

    // The kind on the enemy, wired to the bodies; asleep, it waits to be enabled.
    template <class Kind>
    Kind& kind(engine::GameObject& e, bool awake = true) {
        Kind& k = e.AddComponent<Kind>();
        // Disabled before the test's next step. The fields below are wired either way, so the kind
        // is ready when something enables it later.
        if (!awake) k.SetEnabled(false);
        k.Player = car;
        k.robot = robot;
        // Kinds spell this field jet or Jet, or lack it; each assignment is compiled only for a
        // kind that has that spelling.
        if constexpr (requires { k.jet; }) k.jet = jet;
        if constexpr (requires { k.Jet; }) k.Jet = jet;
        k.Speed = 10.0f;
        k.HitClip = gun;
        k.torpedoPrefab = torpedo;
        // Looked up by child name, so the object must come from enemy().
        k.torpedoSpawns = e.transform().Find("Muzzle");
        return k;
    }

    // Copies of the named template alive now.
    static int copies(const std::string& name) {
        int n = 0;
        for (engine::Decoration* d : engine::Object::FindObjectsOfType<engine::Decoration>())
            if (d->gameObject().name == name) ++n;
        return n;
    }
    // Counts plays of the clip that kind<>() sets as HitClip. A test that wants only new plays
    // compares the counts before and after.
    int gunShots() {
        int n = 0;
        for (const engine::AudioPlayRecord& r : engine().system<engine::AudioSystem>().played())
            if (r.clip == "Gun") ++n;
        return n;
    }

    engine::Template* shot = nullptr;
    engine::Template* torpedo = nullptr;
    engine::AudioClip* gun = nullptr;
    engine::GameObject* car = nullptr;
    engine::GameObject* robot = nullptr;
    engine::GameObject* jet = nullptr;
};

}  // namespace testing_support
