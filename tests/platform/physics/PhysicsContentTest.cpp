/*
 * Checks that physics components written as JSON in scenes and templates come out with the right
 * settings, and that bad input is reported in exact words. The fixture's load writes a small
 * project to a content folder, starts the engine on it and loads the one scene, returning the
 * error text. Tests then look objects up by name and read their components back. Problems in the
 * content come back from load, while values refused when a body is made appear in the folder's
 * error lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;
using engine::Vector3;

// The folder member holds both the files and the running engine, so a test can go on using the
// engine after load returns.
class PhysicsContent : public ::testing::Test {
  protected:
    // Loads a scene of the given objects; returns the load errors.
    std::string load(const std::string& objects) {
        // The layer name Props is defined here because the Crate objects refer to it by name.
        folder.writeProject({"Level"}, "", R"({"Props": 8})");
        // Written for each load, so the template can be found even when the scene itself is empty.
        folder.writeTemplate("Shell", R"({"name": "Shell", "components": [
            {"type": "SphereCollider", "radius": 0.2}, {"type": "Rigidbody", "mass": 3, "drag": 0.5}]})");
        // The objects argument is the inside of a JSON array: objects separated by commas, without
        // the brackets. An empty string gives a valid scene with no objects.
        folder.writeScene("Level", R"({"objects": [)" + objects + "]}");
        // The files must be written before this, as the engine is started on the folder's content.
        folder.start();
        std::string error;
        folder.engine().system<engine::SceneManager>().loadNow("Level", error);
        return error;
    }
    testing_support::ContentFolder folder;
};

// Three of the objects are well formed and the Orb has a field that SphereCollider does not know.
// The exact comparison shows that the others add no errors, and that the message lists the fields
// the component does accept.
TEST_F(PhysicsContent, SettingsAreFilledFromContent) {
    ASSERT_EQ(
        load(R"(
        {"name": "Crate", "layer": "Props", "components": [
            {"type": "Rigidbody", "mass": 2.5, "drag": 0.1, "angularDrag": 0.2, "useGravity": false,
             "isKinematic": true, "constraints": ["FreezePositionY", "FreezeRotation"]},
            {"type": "BoxCollider", "size": [2, 1, 1], "center": [0, 0.5, 0], "isTrigger": true}]},
        {"name": "Pipe", "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": "Z"}]},
        {"name": "Orb", "components": [{"type": "SphereCollider", "radius": 2, "constraints": "x"}]},
        {"name": "Robot", "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8,
            "slopeLimit": 30, "stepOffset": 0.2, "skinWidth": 0.05, "center": [0, 0.9, 0]}]})"),
        "scenes/Level.json: object 'Orb', component 'SphereCollider', field 'constraints': unknown field "
        "(SphereCollider has: isTrigger, center, radius)");
}

// The same scene without the Orb must load with no error text, after which each setting is read
// back.
TEST_F(PhysicsContent, EveryPhysicsComponentReadsItsFields) {
    ASSERT_EQ(load(R"(
        {"name": "Crate", "layer": "Props", "components": [
            {"type": "Rigidbody", "mass": 2.5, "drag": 0.1, "angularDrag": 0.2, "useGravity": false,
             "isKinematic": true, "constraints": ["FreezePositionY", "FreezeRotation"]},
            {"type": "BoxCollider", "size": [2, 1, 1], "center": [0, 0.5, 0], "isTrigger": true}]},
        {"name": "Pipe", "components": [{"type": "CapsuleCollider", "radius": 0.25, "height": 3, "direction": "Z"}]},
        {"name": "Robot", "components": [{"type": "CharacterController", "radius": 0.4, "height": 1.8,
            "slopeLimit": 30, "stepOffset": 0.2, "skinWidth": 0.05, "center": [0, 0.9, 0]}]})"),
              "");
    // The ASSERT on load has to come first: the pointers from Find and GetComponent are
    // dereferenced here without a check.
    const auto& crate = *GameObject::Find("Crate");
    const auto& rb = *crate.GetComponent<engine::Rigidbody>();
    // Compared with no tolerance, so the number in the JSON must arrive as the same float as the
    // literal.
    EXPECT_EQ(rb.mass(), 2.5f);
    EXPECT_EQ(rb.drag(), 0.1f);
    EXPECT_EQ(rb.angularDrag(), 0.2f);
    EXPECT_FALSE(rb.useGravity());
    EXPECT_TRUE(rb.isKinematic());
    // The two names in the JSON list are combined into one set of flags.
    EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    const auto& box = *crate.GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box.size(), Vector3(2, 1, 1));
    EXPECT_EQ(box.center(), Vector3(0, 0.5f, 0));
    EXPECT_TRUE(box.isTrigger());
    // The collider finds the Rigidbody on its own object, although the box is also a trigger.
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    const auto& pipe = *GameObject::Find("Pipe")->GetComponent<engine::CapsuleCollider>();
    EXPECT_EQ(pipe.radius(), 0.25f);
    EXPECT_EQ(pipe.height(), 3.0f);
    EXPECT_EQ(pipe.direction(), engine::CapsuleDirection::Z);
    const auto& robot = *GameObject::Find("Robot")->GetComponent<engine::CharacterController>();
    EXPECT_EQ(robot.radius(), 0.4f);
    EXPECT_EQ(robot.height(), 1.8f);
    EXPECT_EQ(robot.slopeLimit(), 30.0f);
    EXPECT_EQ(robot.stepOffset(), 0.2f);
    EXPECT_EQ(robot.skinWidth(), 0.05f);
    EXPECT_EQ(robot.center(), Vector3(0, 0.9f, 0));
    // Nothing was refused later either, when the components were set up.
    EXPECT_TRUE(folder.errorLines().empty());
}

TEST_F(PhysicsContent, BadValuesAreReportedByFileObjectAndField) {
    // One load reports both mistakes, one per line and in file order, so the first does not hide
    // the second. The number 3 in the list is enough to reject the constraints field.
    EXPECT_EQ(
        load(R"({"name": "Crate", "components": [{"type": "Rigidbody", "constraints": ["FreezeAll", 3]},
                                                       {"type": "CapsuleCollider", "direction": "W"}]})"),
        "scenes/Level.json: object 'Crate', component 'Rigidbody', field 'constraints': expected the name "
        "of a rigidbody constraint or a list of names\n"
        "scenes/Level.json: object 'Crate', component 'CapsuleCollider', field 'direction': unknown capsule "
        "direction 'W' (one of X, Y, Z)");
    // A number the body cannot take loads, is reported once when the body is made, and is replaced.
    EXPECT_EQ(load(R"({"name": "Heavy", "components": [{"type": "Rigidbody", "mass": -1}]})"), "");
    // Exactly one line, so the refused mass is not reported again.
    ASSERT_EQ(folder.errorLines().size(), 1u);
    EXPECT_EQ(folder.errorLines()[0], "Rigidbody on 'Heavy': mass -1 is not allowed; using 1");
    // The component itself gives back the replacement, not the -1 from the file.
    EXPECT_EQ(GameObject::Find("Heavy")->GetComponent<engine::Rigidbody>()->mass(), 1.0f);
}

TEST_F(PhysicsContent, CopiesOfATemplateKeepTheirPhysicsSettings) {
    // No scene objects are needed; the template comes from the files that load writes.
    ASSERT_EQ(load(""), "");
    std::string error;
    engine::Template* shell =
        folder.engine().system<engine::SceneManager>().assets().findTemplate("Shell", error);
    ASSERT_NE(shell, nullptr) << error;
    GameObject& first =
        engine::Object::Instantiate(*shell, Vector3(0, 10, 0), engine::Quaternion::identity());
    // Copied from the first copy instead of the template, so settings must also survive cloning a
    // live object. It is placed 5 away, well clear of the other sphere of radius 0.2.
    GameObject& second =
        engine::Object::Instantiate(first, Vector3(5, 10, 0), engine::Quaternion::identity());
    for (GameObject* copy : {&first, &second}) {
        EXPECT_EQ(copy->GetComponent<engine::Rigidbody>()->mass(), 3.0f);
        EXPECT_EQ(copy->GetComponent<engine::Rigidbody>()->drag(), 0.5f);
        EXPECT_EQ(copy->GetComponent<engine::SphereCollider>()->radius(), 0.2f);
        // Each copy's collider must point to the Rigidbody on that same copy, not to the one on
        // the object it was cloned from.
        EXPECT_EQ(copy->GetComponent<engine::SphereCollider>()->attachedRigidbody(),
                  copy->GetComponent<engine::Rigidbody>());
    }
    // Half a second in frames of 0.02. Both start at y = 10 with nothing below, so dropping under
    // 9.5 shows that the copies are simulated and not just holding the right numbers.
    folder.engine().runFor(0.5, 0.02);
    EXPECT_LT(first.transform().position().y, 9.5f);
    EXPECT_LT(second.transform().position().y, 9.5f);
}

}  // namespace
