/*
 * Checks that Animator and Animation components are built correctly from JSON content and that
 * mistakes in it are reported with their exact place. The helper load() writes a one-object scene
 * around the given component text, starts the content folder and loads the scene, returning the
 * error text, which is empty on success. Tests of good content then look up the "Robot" object and
 * read or run its component. Tests of bad content compare the error and check that nothing was
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "tests/platform/content/ContentFolder.h"

using engine::Animator;
using engine::GameObject;

namespace {

class AnimationContentTest : public ::testing::Test {
  protected:
    // Loads a scene with one object "Robot" carrying the given components; returns the load errors.
    std::string load(const std::string& components) {
        // Each call writes the same scene file anew and starts the folder again, so one test can
        // try many components in turn.
        folder.writeProject({"Scene"});
        // The text goes straight into the components array, so callers pass a complete JSON
        // object, or several separated by commas.
        folder.writeScene("Scene", R"({"objects": [{"name": "Robot", "components": [)" + components + "]}]}");
        folder.start();
        std::string error;
        folder.engine().system<engine::SceneManager>().loadNow("Scene", error);
        return error;
    }
    testing_support::ContentFolder folder;
};

TEST_F(AnimationContentTest, ControllerFromContentDrivesTheAnimator) {
    const std::string error = load(R"({"type": "Animator", "speed": 2, "controller": {
        "parameters": [{"name": "Fade", "type": "Bool", "default": true}, {"name": "Hit", "type": "Trigger"},
                       {"name": "Vspeed", "type": "Float"}, {"name": "Lives", "type": "Int", "default": 3}],
        "entry": "Idle",
        "states": [{"name": "Walk", "length": 0.5, "loop": false},
                   {"name": "Idle", "events": [{"time": 0.5, "method": "Play", "argument": "Walk"}]}],
        "transitions": [{"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Vspeed", "less": 0.1}]},
                        {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Hit"}], "toSelf": true}]}})");
    ASSERT_EQ(error, "");
    Animator* animator = GameObject::Find("Robot")->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // Walk is listed first, so starting in Idle shows that "entry" decides and not the order of
    // the states.
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("Fade"));
    EXPECT_EQ(animator->GetInteger("Lives"), 3);

    // Walk returns to Idle when Vspeed is below 0.1. Raising it first keeps Walk in place once the
    // event has played it, so that the check below can see it.
    animator->SetFloat("Vspeed", 1.0f);
    // 0.26 s at speed 2 advances Idle by 0.52 of its length of 1, just past the event at 0.5.
    folder.engine().runFor(0.26, 0.02);  // at speed 2 Idle is half-way: its event plays Walk
    EXPECT_EQ(animator->currentStateName(), "Walk");
    // 0 is below 0.1, so the transition's condition holds and the next step leads back to Idle.
    animator->SetFloat("Vspeed", 0.0f);
    folder.engine().step(0.02);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(folder.errorLines().empty());
}

TEST_F(AnimationContentTest, EveryControllerProblemNamesItsPlace) {
    // Each case pairs a controller holding one mistake with the message for it, whose path counts
    // array entries from 0. Among them, 4294967296 is 2 to the power of 32, one more than 32 bits
    // can hold; it must be refused, since cutting it down would quietly turn it into 0.
    struct Case {
        const char* controller;
        const char* expected;
    } cases[] = {
        {R"({"states": [{"name": "Idle", "length": "long"}]})",
         R"(states[0].length: expected a number, got "long")"},
        {R"({"states": [{"name": "Idle"}], "transitions": [{"from": "Idle", "to": "Run", "exitTime": 1}]})",
         "transitions[0].to: no state 'Run'"},
        {R"({"parameters": [{"name": "Speed", "type": "Float"}], "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Speed", "is": true}]}]})",
         "transitions[0].conditions[0]: this test does not fit parameter 'Speed', a Float"},
        {R"({"states": [{"name": "A", "loops": true}]})",
         "states[0].loops: unknown key in a state (known: name, length, loop, speed, speedParameter, events, "
         "poses)"},
        {R"({"states": [{"name": "A", "poses": [{"rotation": [0, 0, 5]}]}]})",
         "states[0].poses[0]: 'target' is required"},
        {R"({"states": [{"name": "A", "poses": [{"target": "Leg", "turn": [0, 0, 5]}]}]})",
         "states[0].poses[0].turn: unknown key in a pose (known: target, rotation, swing, position, bob, "
         "phase, "
         "cycles)"},
        {R"({"parameters": [{"name": "Walking", "type": "Bool"}], "states": [{"name": "A", "speedParameter": "Walking"}]})",
         "states[0].speedParameter: no Float parameter 'Walking'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "exitTime": 1, "duration": -1}]})",
         "transitions[0].duration: must be 0 or more"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "method": "M", "argument": 4294967296}]}]})",
         "states[0].events[0].argument: number out of range: 4294967296"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "method": "M", "argument": 1e300}]}]})",
         "states[0].events[0].argument: number out of range: 1e+300"},
        {R"({"parameters": [{"name": "T", "type": "Trigger", "default": true}]})",
         "parameters[0].default: a trigger starts clear and takes no default"},
        {R"({"parameters": [{"name": "T", "type": "Flag"}]})",
         "parameters[0].type: unknown parameter type 'Flag' (one of Float, Int, Bool, Trigger)"},
        {R"({"states": [{"name": "A", "events": [{"time": 1.5, "method": "X"}]}]})",
         "states[0].events[0].time: must be 0 to 1"},
        {R"({"states": [{"length": 1}]})", "states[0]: 'name' is required"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
             "conditions": [{"parameter": "x", "greater": 1, "less": 2}]}]})",
         "transitions[0].conditions[0]: give one test: is, greater, less, equals or notEquals"},
        {R"("Idle")", R"(expected an animator controller as an object {...}, got "Idle")"},
    };
    for (const Case& c : cases) {
        const std::string error =
            load(std::string(R"({"type": "Animator", "controller": )") + c.controller + "}");
        // The reader of the controller gives only the path inside it; the file, object, component
        // and field in front complete the place.
        const std::string expected =
            std::string("scenes/Scene.json: object 'Robot', component 'Animator', field 'controller': ") +
            c.expected;
        // A search instead of an equality check allows other text around the expected message.
        EXPECT_NE(error.find(expected), std::string::npos) << "expected: " << expected << "\ngot: " << error;
        // The name "Robot" is valid in every case, so finding no such object means the whole scene
        // was turned down and not just its animator.
        EXPECT_EQ(GameObject::Find("Robot"), nullptr) << "a scene with a problem does not load";
    }
}

TEST_F(AnimationContentTest, PosesAndBlendsComeFromContent) {
    ASSERT_EQ(load(R"({"type": "Animator", "controller": {
        "parameters": [{"name": "Speed", "type": "Float"}],
        "states": [{"name": "Walk", "length": 1.6, "speedParameter": "Speed", "poses": [
                      {"target": "HipL", "swing": [35, 0, 0], "phase": 0.5},
                      {"target": "Body", "position": [0, -0.02, 0], "bob": [0, 0.04, 0], "cycles": 2}]},
                   {"name": "Idle"}],
        "transitions": [{"from": "Walk", "to": "Idle", "exitTime": 1, "duration": 0.25}]}})"),
              "");
    // A reference into the component on the loaded object, so it must not be used after another
    // load().
    const auto& states = GameObject::Find("Robot")->GetComponent<Animator>()->controller.states();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].speedParameter, "Speed");
    ASSERT_EQ(states[0].poses.size(), 2u);
    EXPECT_EQ(states[0].poses[0].target, "HipL");
    EXPECT_EQ(states[0].poses[0].swing, engine::Vector3(35, 0, 0));
    EXPECT_EQ(states[0].poses[0].phase, 0.5f);
    // The HipL pose gives no cycles, so this is the default of one swing per run of the state; the
    // Body pose sets 2.
    EXPECT_EQ(states[0].poses[0].cycles, 1.0f);
    EXPECT_EQ(states[0].poses[1].position, engine::Vector3(0, -0.02f, 0));
    EXPECT_EQ(states[0].poses[1].bob, engine::Vector3(0, 0.04f, 0));
    EXPECT_EQ(states[0].poses[1].cycles, 2.0f);
    // The blend time is read through the first link, whose source points back to the transition as
    // the content described it.
    EXPECT_EQ(GameObject::Find("Robot")->GetComponent<Animator>()->controller.links()[0].source->duration,
              0.25f);
}

TEST_F(AnimationContentTest, ClipsAreNamesOrObjects) {
    ASSERT_EQ(load(R"({"type": "Animation", "clip": "Rotor", "clips": ["Idle",
                       {"name": "Rotor", "length": 0.5, "spin": [0, 720, 0]}]})"),
              "");
    auto* animation = GameObject::Find("Robot")->GetComponent<engine::Animation>();
    ASSERT_NE(animation, nullptr);
    // "clip" picks what plays at the start; without that choice the first in the list, Idle, would
    // be the natural candidate.
    EXPECT_TRUE(animation->IsPlaying("Rotor"));
    ASSERT_EQ(animation->clips.size(), 2u);
    // A clip given as a bare name takes the defaults: a length of 1 and looping.
    EXPECT_EQ(animation->clips[0].length, 1.0f);
    EXPECT_TRUE(animation->clips[0].loop);

    // A length of 0 is refused while loading, and the message names the key inside the "clips"
    // field. The component pointer from the first load is not used beyond this point, because the
    // folder is started again.
    const std::string error = load(R"({"type": "Animation", "clips": [{"name": "Rotor", "length": 0}]})");
    EXPECT_NE(error.find("field 'clips': length: must be above 0"), std::string::npos) << error;
}

}  // namespace
