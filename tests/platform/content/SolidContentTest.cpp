/*
 * Builds content in a real engine and lists each drawn solid primitive that no collider covers.
 * uncoveredSolids loads the scenes of the build list and instantiates the templates that nothing
 * copies, then hands their root objects to checkTree. That walks down the tree, while covered
 * walks up from a part through its parents in search of a collider or a Decoration mark. Findings
 * are plain strings, so a test just compares lists. One test proves the rules on a small invented
 * project, and the other demands an empty list for the shipped content.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "platform/assets/Mesh.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/rendering/Decoration.h"
#include "platform/rendering/MeshRenderer.h"
#include "support/TestEngine.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

using engine::Engine;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

// Every solid thing drawn has a collider: the robot and the camera must not pass through what the
// player sees. A part counts as covered by an enabled, solid collider on it or above it whose bounds
// hold the part's centre, or by a Decoration mark on it or above it.
bool solid(engine::PrimitiveShape shape) {
    using P = engine::PrimitiveShape;
    // A shape not named here is never reported, so a new solid primitive has to be added to this
    // list to be checked.
    return shape == P::Cube || shape == P::Sphere || shape == P::Cylinder || shape == P::Capsule ||
           shape == P::Cone;  // a Plane or a Quad is a flat sheet
}

// Recurses to the root first, so names come out from the top down, as in 'Far/Sign'.
std::string pathOf(const Transform& t) {
    return t.parent() ? pathOf(*t.parent()) + "/" + t.gameObject().name : t.gameObject().name;
}

// Whether the collider's world bounds hold the point.
bool holds(const engine::Collider& c, Vector3 point) {
    const Transform& t = c.transform();
    // The world scale goes in here, so the steps below apply only rotation and translation.
    const engine::ShapeDesc s = c.scaledShape(t.lossyScale());
    Vector3 half = s.halfExtents;
    // A sphere is treated as the box around it. With radius 0.5, the point (0.4, 0.4, 0.4) is held
    // although it lies about 0.69 from the centre.
    if (s.type == engine::ShapeType::Sphere) half = Vector3(s.radius, s.radius, s.radius);
    // The capsule stands along its own Y axis. Its half height never drops below the radius:
    // height 0.5 with radius 0.5 gives 0.5, not 0.25.
    if (s.type == engine::ShapeType::Capsule)
        half = Vector3(s.radius, std::max(s.height / 2, s.radius), s.radius);
    // The object's rotation comes first and the shape's own is applied within it; swapping them
    // gives a wrong box when both are set. For 'Turned' below, a box 8 long has a half size of 4,
    // and the tip 3.5 along the turned axis maps back to 3.5, so it is held.
    const Quaternion turn = t.rotation() * s.rotation;
    const Vector3 centre = t.position() + t.rotation() * s.position;
    // The part's centre in the shape's own axes, against its half sizes, with a hair for rounding.
    const Vector3 local = Quaternion::Inverse(turn) * (point - centre);
    return std::abs(local.x) <= half.x + 1e-3f && std::abs(local.y) <= half.y + 1e-3f &&
           std::abs(local.z) <= half.z + 1e-3f;
}

bool covered(const GameObject& part) {
    if (engine::Decoration::covers(part)) return true;
    // Only this one point is tested, so a part that sticks out of its collider still passes as
    // long as its position lies inside.
    const Vector3 centre = part.transform().position();
    // The search starts at the part itself and goes up. Colliders on siblings or children do not
    // count.
    for (const Transform* t = &part.transform(); t; t = t->parent())
        for (const engine::Collider* c : t->gameObject().GetComponents<engine::Collider>())
            if (c->enabled() && !c->isTrigger() && holds(*c, centre)) return true;
    return false;
}

// One line per solid part drawn in the tree under root (inactive parts too: they are shown later).
void checkTree(const Transform& root, const std::string& file, std::vector<std::string>& out) {
    const GameObject& object = root.gameObject();
    for (const engine::MeshRenderer* r : object.GetComponents<engine::MeshRenderer>()) {
        const engine::Mesh* mesh = r->mesh.get();
        // The order matters: the null check must come before the primitive is read, and the walk
        // up the parents runs only for parts that are still in question.
        if (!r->enabled() || !mesh || !solid(mesh->primitive) || covered(object)) continue;
        out.push_back(file + ": object '" + pathOf(root) + "': a " +
                      engine::EnumNames<engine::PrimitiveShape>::nameOf(mesh->primitive) +
                      " is drawn with no collider on it or above it that covers it (give it one, or mark "
                      "it Decoration)");
    }
    // Children are visited even when their parent was reported or has no renderer. Parents come
    // before children in the list.
    for (const Transform* child : root.children()) checkTree(*child, file, out);
}

// Templates the content copies somewhere: those are checked where they are copied, in their holder.
std::set<std::string> copiedTemplates(const std::string& contentRoot) {
    std::set<std::string> out;
    // This searches the raw text rather than parsed JSON, and the group captures the name:
    // {"template": "Prop", "name": "Held"} gives Prop.
    const std::regex copy(R"re("template"\s*:\s*"([^"]+)")re");
    for (const char* folder : {"scenes", "templates"}) {
        const std::filesystem::path dir = std::filesystem::path(contentRoot) / folder;
        // A project may lack one of the folders, and iterating over a missing directory would
        // throw.
        if (!std::filesystem::exists(dir)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path());
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // A default-constructed regex iterator marks the end. The set absorbs templates that
            // are copied more than once.
            for (std::sregex_iterator m(text.begin(), text.end(), copy), end; m != end; ++m)
                out.insert((*m)[1]);
        }
    }
    return out;
}

// Every scene of the build list, each in an engine of its own, then every template nothing copies,
// instantiated on its own.
std::vector<std::string> uncoveredSolids(const std::string& contentRoot) {
    std::vector<std::string> out;
    auto start = [&] {
        return testing_support::startEngine(engine::EngineOptions{.contentRoot = contentRoot});
    };
    std::vector<std::string> scenes;
    std::vector<std::string> templates;
    {
        // This engine only supplies the names. They are copied into the outer vectors because the
        // engine is destroyed at the end of the block.
        auto probe = start();
        scenes = probe->system<engine::SceneManager>().project().buildList();
        templates = probe->system<engine::SceneManager>().assets().templateFiles();
    }
    for (const std::string& scene : scenes) {
        auto engine = start();
        std::string error;
        if (!engine->system<engine::SceneManager>().loadNow(scene, error)) {
            // A load failure becomes a finding of its own, so a broken scene cannot pass as one
            // with nothing to report.
            out.push_back("scenes/" + scene + ".json: does not load: " + error);
            continue;
        }
        // Only roots are passed on, as checkTree reaches the rest; passing each object would
        // report nested parts repeatedly. No frame is stepped, so parts are judged where loading
        // put them.
        for (const auto& object : engine->objects())
            if (object && !object->transform().parent())
                checkTree(object->transform(), "scenes/" + scene + ".json", out);
    }
    const std::set<std::string> copied = copiedTemplates(contentRoot);
    for (const std::string& name : templates) {
        // A copied template may rely on a collider in its holder, so judging it alone would give
        // false findings.
        if (copied.count(name) != 0) continue;
        auto engine = start();
        std::string error;
        engine::Template* source = engine->system<engine::SceneManager>().assets().findTemplate(name, error);
        if (!source) {
            out.push_back("templates/" + name + ".json: does not load: " + error);
            continue;
        }
        checkTree(engine::Object::Instantiate(*source).transform(), "templates/" + name + ".json", out);
    }
    return out;
}

// Joining the findings lets a failed comparison print one part per line; an empty list gives an
// empty string.
std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& line : all) out += line + "\n";
    return out;
}

TEST(SolidContent, ASolidPartWithoutACoveringColliderIsNamedByFileAndPath) {
    testing_support::ContentFolder folder;
    folder.writeProject({"Yard"});
    folder.write("assets.json", R"({"meshes": {"Box": {"primitive": "Cube"}, "Ball": {"primitive": "Sphere"},
                                              "Sheet": {"primitive": "Plane"}}})");
    const std::string box = R"({"type": "MeshRenderer", "mesh": "Box"})";
    // Prop and Loose have the same uncovered body. Prop is copied into 'Crate', whose collider
    // covers it, while nothing copies Loose, so only Loose is reported.
    folder.writeTemplate("Prop",
                         R"({"name": "Prop", "children": [{"name": "Body", "components": [)" + box + "]}]}");
    folder.writeTemplate("Loose",
                         R"({"name": "Loose", "children": [{"name": "Body", "components": [)" + box + "]}]}");
    // Each object tries one rule. 'Lid' at height 0.9 lies within the crate's half size of 1,
    // while 'Sign' is 50 units away from its parent's collider. A trigger or a disabled collider
    // does not count, an inactive object is still checked, the Decoration on 'Backdrop' excuses
    // its child, and the flat 'Floor' needs nothing.
    folder.writeScene("Yard", R"({"objects": [
      {"name": "Open", "components": [)" +
                                  box + R"(]},
      {"name": "Walled", "components": [)" +
                                  box + R"(, {"type": "BoxCollider"}]},
      {"name": "Crate", "components": [{"type": "BoxCollider", "size": [2, 2, 2]}],
       "children": [{"name": "Lid", "position": [0, 0.9, 0], "components": [)" +
                                  box + R"(]},
                    {"template": "Prop", "name": "Held"}]},
      {"name": "Far", "components": [{"type": "BoxCollider"}],
       "children": [{"name": "Sign", "position": [50, 0, 0], "components": [)" +
                                  box + R"(]}]},
      {"name": "Ghost", "components": [)" +
                                  box + R"(, {"type": "BoxCollider", "isTrigger": true}]},
      {"name": "Off", "components": [)" +
                                  box + R"(, {"type": "BoxCollider", "enabled": false}]},
      {"name": "Later", "active": false, "components": [{"type": "MeshRenderer", "mesh": "Ball"}]},
      {"name": "Turned", "rotation": [0, 90, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 8]}],
       "children": [{"name": "Tip", "position": [0, 0, 3.5], "components": [)" +
                                  box + R"(]}]},
      {"name": "Backdrop", "components": [{"type": "Decoration"}],
       "children": [{"name": "Tower", "components": [)" +
                                  box + R"(]}]},
      {"name": "Floor", "components": [{"type": "MeshRenderer", "mesh": "Sheet"}]}]})");
    folder.start();  // the engine would report a content error here
    ASSERT_TRUE(folder.errorLines().empty()) << lines(folder.errorLines());

    // This text must match the message built in checkTree word for word.
    const std::string tail =
        " is drawn with no collider on it or above it that covers it (give it one, or mark it "
        "Decoration)";
    // The order is part of the check: scene objects as the file lists them, then templates.
    EXPECT_EQ(uncoveredSolids(folder.root()), (std::vector<std::string>{
                                                  "scenes/Yard.json: object 'Open': a Cube" + tail,
                                                  "scenes/Yard.json: object 'Far/Sign': a Cube" + tail,
                                                  "scenes/Yard.json: object 'Ghost': a Cube" + tail,
                                                  "scenes/Yard.json: object 'Off': a Cube" + tail,
                                                  "scenes/Yard.json: object 'Later': a Sphere" + tail,
                                                  "templates/Loose.json: object 'Loose/Body': a Cube" + tail,
                                              }));
}

TEST(SolidContent, EverySolidThingTheShippedContentDrawsHasACollider) {
    // Registered once, before uncoveredSolids starts its series of engines on the shipped content.
    game::RegisterGameTypes();
    EXPECT_EQ(lines(uncoveredSolids(IRONSHIFT_CONTENT_DIR)), "");
}

}  // namespace
