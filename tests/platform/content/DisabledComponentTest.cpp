/*
 * Checks that a component whose entry says "enabled": false gets Awake at once but OnEnable and
 * Start only after it is enabled. SetUp loads the scene Room, where each Lamp writes its callbacks
 * to the engine's debug log. takeLines() reads and empties that log, so an expectation covers only
 * what happened since the previous take.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/content/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

using engine::GameObject;
using Strings = std::vector<std::string>;

// Logs the callbacks that mark its life as "<object>.<Callback>".
class Lamp : public engine::Behaviour {
  public:
    int power = 0;
    void Awake() override { say("Awake"); }
    void OnEnable() override { say("OnEnable"); }
    void Start() override { say("Start"); }
    static void describe(engine::Describe<Lamp>& d) { d.field("power", &Lamp::power); }

  private:
    // The name is read at each call, so a renamed copy logs under its new name from then on.
    void say(const char* callback) { engine::Debug::Log(gameObject().name + "." + callback); }
};

class DisabledComponents : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registered before the load, because the entries refer to the type by the text "Lamp".
        engine::TypeRegistry::global().add<Lamp>("Lamp");
        folder.writeProject({"Room"});
        folder.writeTemplate(
            "Fixture",
            R"({"name": "Fixture", "components": [{"type": "Lamp", "enabled": false, "power": 3}]})");
        // Off and On state the flag themselves, Kept takes false from the template, and Lit
        // overrides the template with true.
        folder.writeScene("Room", R"({"objects": [
          {"name": "Off", "components": [{"type": "Lamp", "enabled": false, "power": 2}]},
          {"name": "On", "components": [{"type": "Lamp", "enabled": true}]},
          {"template": "Fixture", "name": "Kept"},
          {"template": "Fixture", "name": "Lit", "components": [{"type": "Lamp", "enabled": true}]}
        ]})");
        folder.start();
        std::string error;
        ASSERT_TRUE(folder.engine().system<engine::SceneManager>().loadNow("Room", error)) << error;
    }

    Strings takeLines() {
        Strings lines = folder.engine().log().debugLines();
        folder.engine().log().clear();
        return lines;
    }
    void step() { folder.engine().step(0.02); }
    static Lamp& lampOf(const char* name) {
        GameObject* object = GameObject::Find(name);
        // A reference cannot be null and ASSERT needs a void function, so a missing lamp is
        // reported by throwing.
        if (!object || !object->GetComponent<Lamp>())
            throw std::runtime_error(std::string("no lamp on ") + name);
        return *object->GetComponent<Lamp>();
    }

    testing_support::ContentFolder folder;
};

TEST_F(DisabledComponents, AwakeRunsAndEnableAndStartWaitForTheEnable) {
    EXPECT_TRUE(folder.errorLines().empty()) << folder.errorLines().front();
    // Awake and OnEnable run object by object in scene order, not all Awakes first.
    EXPECT_EQ(takeLines(),
              (Strings{"Off.Awake", "On.Awake", "On.OnEnable", "Kept.Awake", "Lit.Awake", "Lit.OnEnable"}));
    EXPECT_FALSE(lampOf("Off").enabled());
    EXPECT_EQ(lampOf("Off").power, 2) << "the other keys of the entry are still read";
    EXPECT_TRUE(lampOf("On").enabled());
    EXPECT_FALSE(lampOf("Kept").enabled()) << "a copy keeps the template's state";
    EXPECT_EQ(lampOf("Kept").power, 3);
    EXPECT_TRUE(lampOf("Lit").enabled()) << "an instance entry may enable the template's component";
    // The instance's Lamp entry changed the template's Lamp instead of adding a second one.
    EXPECT_EQ(GameObject::Find("Lit")->GetComponents<Lamp>().size(), 1u);

    step();
    EXPECT_EQ(takeLines(), (Strings{"On.Start", "Lit.Start"}));
    lampOf("Off").SetEnabled(true);
    // OnEnable runs inside SetEnabled, while Start waits for the next step.
    EXPECT_EQ(takeLines(), (Strings{"Off.OnEnable"}));
    step();
    EXPECT_EQ(takeLines(), (Strings{"Off.Start"}));
}

TEST_F(DisabledComponents, CopiesMadeInCodeStayDisabled) {
    // Uses up the callbacks of the load and the first Starts, so later takes show only the copies.
    step();
    takeLines();
    std::string error;
    engine::Template* fixture =
        folder.engine().system<engine::SceneManager>().assets().findTemplate("Fixture", error);
    ASSERT_NE(fixture, nullptr) << error;
    GameObject& fromTemplate = engine::Object::Instantiate(*fixture);
    fromTemplate.name = "FromTemplate";
    GameObject& fromObject = engine::Object::Instantiate(*GameObject::Find("Off"));
    fromObject.name = "FromObject";
    // Awake ran inside Instantiate, before the renames, so the lines carry the source names.
    EXPECT_EQ(takeLines(), (Strings{"Fixture.Awake", "Off.Awake"}));
    EXPECT_FALSE(fromTemplate.GetComponent<Lamp>()->enabled());
    EXPECT_FALSE(fromObject.GetComponent<Lamp>()->enabled());

    step();
    EXPECT_TRUE(takeLines().empty());
    fromTemplate.GetComponent<Lamp>()->SetEnabled(true);
    fromObject.GetComponent<Lamp>()->SetEnabled(true);
    step();
    EXPECT_EQ(takeLines(), (Strings{"FromTemplate.OnEnable", "FromObject.OnEnable", "FromTemplate.Start",
                                    "FromObject.Start"}));
    EXPECT_TRUE(folder.errorLines().empty()) << folder.errorLines().front();
}

}  // namespace
