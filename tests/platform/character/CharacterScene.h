#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/character/HitCounter.h"
#include "platform/character/Inventory.h"
#include "platform/character/Shooter.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "tests/support/TestEngine.h"

namespace charactertest {

using engine::GameObject;
using engine::Vector3;

// An engine with flat ground and helpers that build a robot, its gun and targets in code. The class-wide
// flags start cleared in every test.
class CharacterScene : public testing_support::EngineTest {
  protected:
    static constexpr int kGunId = 10;

    void SetUp() override {
        engine::HitCounter::count = 0;
        engine::ThirdPersonController::aiming = false;
        GameObject& g = make("Ground");
        g.transform().SetPosition({0, -0.5f, 0});
        g.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    }
    void TearDown() override { engine::ThirdPersonController::aiming = false; }

    // A walking robot standing at the origin, facing +z.
    engine::ThirdPersonController& robot() {
        GameObject& r = make("Robot");
        r.transform().SetPosition({0, 1.1f, 0});
        r.AddComponent<engine::CharacterController>();
        auto& c = r.AddComponent<engine::ThirdPersonController>();
        step();
        return c;
    }
    // A shooter at (0, 1, 0) facing +z whose inventory holds and has equipped a gun.
    engine::Shooter& gunner(engine::WeaponSettings weapon = {}) {
        GameObject& s = make("Gunner");
        s.transform().SetPosition({0, 1, 0});
        auto& inventory = s.AddComponent<engine::Inventory>();
        engine::ItemDefinition gun;
        gun.id = kGunId;
        gun.name = "Rifle";
        gun.isWeapon = true;
        gun.weapon = weapon;
        inventory.database.push_back(gun);
        inventory.AddItem({kGunId, true}, true);
        auto& shooter = s.AddComponent<engine::Shooter>();
        shooter.countedTags = {"Metal", "Enemy1"};
        shooter.progressKey = "Progress";
        return shooter;
    }
    GameObject& target(const std::string& name, Vector3 position, const std::string& tag, int layer = 0) {
        GameObject& t = make(name);
        t.transform().SetPosition(position);
        t.SetTag(tag);
        t.layer = layer;
        t.AddComponent<engine::BoxCollider>().SetSize({1, 1, 0.2f});
        return t;
    }
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
};

}  // namespace charactertest
