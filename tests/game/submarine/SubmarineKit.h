/*
 * Shared ground for the submarine tests: a fixture whose constructor builds the objects and whose
 * helpers attach behaviours already wired to them. A test calls one or more helpers, adjusts the
 * returned behaviour's fields and then steps the engine, which starts what was added. The
 * remaining helpers read the results back, counting objects by name and joining logged errors.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/submarine/DamageController.h"
#include "game/submarine/LeakController.h"
#include "game/submarine/PrecisionController.h"
#include "game/submarine/SubmarineController.h"
#include "game/submarine/Weapons.h"
#include "platform/cameras/Camera.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/GameTest.h"

namespace submarine_testing {

// A player submarine built in code at the origin facing +z, with everything its behaviours reach:
// a free rigid body without gravity, a wake, a propeller, the HUD pieces of the flooding model and a
// main camera for the repair touches. The behaviours are added to the submarine, not started.
class SubmarineTest : public testing_support::GameTest {
  protected:
    SubmarineTest() {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        // The template's name passes to the jets made from it, which is how count("Jet") finds
        // them. EXPECT is used because ASSERT cannot return from a constructor.
        EXPECT_TRUE(assets.addTemplate(
            "Jet", R"({"name": "Jet", "components": [{"type": "ParticleSystem"}]})", error))
            << error;
        jet = assets.findTemplate("Jet", error);
        engine::GameObject& camera = make("Camera");
        // The tag is what makes this the main camera.
        camera.SetTag("MainCamera");
        camera.AddComponent<engine::Camera>();
        sub = &make("Submarine");
        sub->SetTag("Player");
        body = &sub->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // Tests place rocks and pickups by this radius: a trigger centred within 1 unit of the
        // submarine overlaps it from the start.
        sub->AddComponent<engine::SphereCollider>().SetRadius(1.0f);
        wake = &make("Wake", &sub->transform()).AddComponent<engine::ParticleSystem>();
        propeller = &make("Propeller", &sub->transform()).transform();
        engine::GameObject& canvasObject = make("Canvas");
        canvas = &canvasObject.AddComponent<engine::RectTransform>();
        canvas->sizeDelta = {1280, 720};
        hp = &make("HP", &canvasObject.transform()).AddComponent<engine::Text>();
        warning = &make("Warning", &canvasObject.transform()).AddComponent<engine::Text>();
        gauge = &make("Gauge", &canvasObject.transform()).AddComponent<engine::RectTransform>();
        engine::GameObject& repair = make("Repair", &canvasObject.transform());
        // The group's alpha shows or hides the repair display as a whole, including the bar placed
        // below it.
        repairGroup = &repair.AddComponent<engine::CanvasGroup>();
        repair.AddComponent<engine::RectTransform>();
        repairBar = &make("Bar", &repair.transform()).AddComponent<engine::RectTransform>();
        icon = &make("Icon", &canvasObject.transform()).AddComponent<engine::Image>();
        switchButton = &make("Switch", &canvasObject.transform());
    }

    // This helper and the three after it add a new component on every call, so use each once per
    // test, and not again after hull().
    game::SubmarineController& controller() {
        auto& c = sub->AddComponent<game::SubmarineController>();
        c.wakeEmitter = wake;
        c.propellerBone = propeller;
        return c;
    }
    // The starting value is taken over when the behaviour starts. To change the hit points later,
    // write currentHP after a step.
    game::DamageController& damage(float startingHP = 100.0f) {
        auto& d = sub->AddComponent<game::DamageController>();
        d.startingHP = startingHP;
        d.hpDisplayText = hp;
        return d;
    }
    // The bars, the message and the jet template are all given here; the rates and the capacity
    // keep their defaults until a test sets them.
    game::LeakController& leaks() {
        auto& l = sub->AddComponent<game::LeakController>();
        l.canvas = canvas;
        l.waterLevelBarFill = gauge;
        l.repairUIGroup = repairGroup;
        l.repairBarFill = repairBar;
        l.messageText = warning;
        l.leakPrefab = jet;
        return l;
    }
    game::Weapons& weapons() {
        auto& w = sub->AddComponent<game::Weapons>();
        w.selectedWeaponImage = icon;
        w.switchWeaponsUI = switchButton;
        return w;
    }
    // The whole hull: steering, weapons, hit points and flooding, as the scene has it.
    void hull() {
        // Nothing is returned, so tests fetch the parts they need from the submarine with
        // GetComponent.
        controller();
        weapons();
        damage();
        leaks();
    }

    // Objects that are inactive, or sit below an inactive parent, are not counted.
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& g : engine_->objects())
            if (g->name == name && g->activeInHierarchy()) ++n;
        return n;
    }
    // Empty when nothing was logged, so comparing it with "" prints the offending lines on
    // failure.
    std::string errors() const {
        std::string out;
        for (const auto& line : errorLines()) out += line + "\n";
        return out;
    }

    // Plain pointers to things the engine holds: they are set once by the constructor, are not
    // deleted here and must not be used after their object is destroyed.
    engine::Template* jet = nullptr;
    engine::GameObject* sub = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::ParticleSystem* wake = nullptr;
    engine::Transform* propeller = nullptr;
    engine::RectTransform* canvas = nullptr;
    engine::Text* hp = nullptr;
    engine::Text* warning = nullptr;
    engine::RectTransform* gauge = nullptr;
    engine::CanvasGroup* repairGroup = nullptr;
    engine::RectTransform* repairBar = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* switchButton = nullptr;
};

}  // namespace submarine_testing
