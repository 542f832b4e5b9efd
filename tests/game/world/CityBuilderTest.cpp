/*
 * Builds a small town from content and probes it with rays to check that CityBuilder turns its
 * plan into solid ground, buildings and harbour. Each test writes a project, its assets and a
 * scene into a folder, starts the engine on them and loads the scene, so the reading of the
 * settings is tested along with the building. Failures come in two kinds: bad settings make the
 * load itself fail, while a missing mesh lets the scene load and leaves one error line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/CityBuilder.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "tests/platform/content/ContentFolder.h"
#include "tests/support/GameGlobals.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CityBuilder;

// Joins the logged lines so that a failed check prints them all.
std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& line : all) out += line + "\n";
    return out;
}

// A small town read from content, as the level scene gives its city: a 200 m square with a paved
// square in the middle, a harbour to the south with a pier and a slipway.
class CityBuilderTest : public ::testing::Test {
  protected:
    // Game globals outlive a single test, so each one starts by resetting them.
    void SetUp() override { testing_support::ResetGameGlobals(); }

    // Loads a scene holding one CityBuilder with these extra settings; false with the errors.
    bool load(const std::string& settings, std::string& error) {
        // The files must be complete before the engine starts on the folder. The settings are
        // pasted into the component's JSON object after "type" and a comma, so they must be at
        // least one field and must not end with a comma.
        folder.writeProject({"Town"});
        // The names given here are the ones the settings refer to, such as "cube": "Cube" in
        // town().
        folder.write("assets.json",
                     R"({"meshes": {"Cube": {"primitive": "Cube"}, "Cylinder": {"primitive": "Cylinder"},
                                                   "Sphere": {"primitive": "Sphere"}},
                                        "materials": {"Wall": {"color": "#AA8866"}}})");
        folder.writeScene("Town", R"({"objects": [{"name": "Town", "components": [{"type": "CityBuilder", )" +
                                      settings + R"(}]}]})");
        folder.start();
        return folder.engine().system<engine::SceneManager>().loadNow("Town", error);
    }
    static std::string town() {
        // Bare fields without outer braces, as load() needs them. The land ends at z = -80, so the
        // pier at x = 0, 12 long, reaches z = -92.
        return R"("extent": 100, "harbourLine": -80, "pierLength": 12, "piers": [0], "slipways": [60],
                  "openAreas": [{"name": "Square", "min": [-24, -24], "max": [24, 24], "surface": "Paved"}],
                  "cube": "Cube", "cylinder": "Cylinder", "sphere": "Sphere", "palette": ["Wall"])";
    }
    // Finds the object by name and follows the pointers unchecked, so it may be called only after
    // a load that succeeded.
    const CityBuilder& builder() { return *GameObject::Find("Town")->GetComponent<CityBuilder>(); }

    // What a ray straight down from high above meets.
    static bool below(float x, float z, engine::RaycastHit& hit) {
        // Starts at 200 and is 400 long, so it covers heights from 200 down to -200 and reports
        // the topmost surface. Anything taller than 200 would be missed.
        return engine::Physics::Raycast({x, 200, z}, {0, -1, 0}, hit, 400.0f);
    }

    testing_support::ContentFolder folder;
};

// Ground, pavements, roofs, water, pier, slipway and wall are solid where the plan puts them, at
// the heights a driver and a walker meet them, on the layers the vehicles and characters expect.
TEST_F(CityBuilderTest, EachPartIsSolidWhereThePlanPutsItAtItsHeightAndLayer) {
    std::string error;
    ASSERT_TRUE(load(town(), error)) << error;
    folder.engine().step(0.02);
    ASSERT_TRUE(folder.errorLines().empty()) << lines(folder.errorLines());
    const game::CityPlan& plan = builder().plan();
    // front() on an empty list is undefined, so both lists are checked before it is used below.
    ASSERT_FALSE(plan.blocks.empty());
    ASSERT_FALSE(plan.buildings.empty());
    const game::CityArea& block = plan.blocks.front();
    const game::CityBuilding& tower = plan.buildings.front();

    // Heights are measured from the street at 0. A roof lies at 0.15 + height, because the
    // building stands on the pavement. The slipway point is 5 m past the harbour line at -80 and
    // at -0.25, half the drop to the water at -0.5. The pier point, -86, is the middle of its 12
    // m, and the wall is met 2 m outside the extent of 100.
    const struct {
        const char* what;
        float x, z;
        float top;
        int layer;
        const char* tag;
    } cases[] = {
        {"a crossing", 30, 30, 0.0f, 8, "Untagged"},
        {"the paved square", 0, 0, 0.0f, 8, "Untagged"},
        {"a pavement", block.min.x + 2.0f, block.min.y + 1.5f, 0.15f, 8, "Untagged"},
        {"a roof", tower.footprint.centre().x, tower.footprint.centre().z, 0.15f + tower.height, 0, "City"},
        {"the harbour", -50, -90, -0.5f, 4, "Untagged"},
        {"the pier", 0, -86, 0.0f, 8, "Untagged"},
        {"half way down the slipway", 60, -85, -0.25f, 8, "Untagged"},
        {"the wall at the edge", 0, 102, 4.0f, 0, "City"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RaycastHit hit;
        // Must be an assertion that stops the test: without a hit the collider read below would
        // not be set.
        ASSERT_TRUE(below(c.x, c.z, hit));
        EXPECT_NEAR(hit.point.y, c.top, 0.005f);
        const GameObject& struck = hit.collider->gameObject();
        EXPECT_EQ(struck.layer, c.layer) << struck.path();
        EXPECT_EQ(struck.tag(), c.tag) << struck.path();
    }
    // A street's whole width is clear for driving: nothing but the ground under the carriageway.
    for (const game::CityStreet& street : plan.streets)
        for (float t = 0.0f; t <= 1.0f; t += 0.125f)
            for (float across : {-5.5f, 0.0f, 5.5f}) {
                // A step of 0.125 is exact in binary, so t reaches 1 and the street is probed at
                // nine places, three rays each. The next line shifts the point on the axis across
                // the street: z for a street along x, otherwise x.
                Vector3 p = street.from + (street.to - street.from) * t;
                (street.alongX() ? p.z : p.x) += across;
                engine::RaycastHit hit;
                ASSERT_TRUE(below(p.x, p.z, hit));
                // A tolerance of a millimetre: a pavement, 0.15 high, reaching into the
                // carriageway would fail here.
                EXPECT_NEAR(hit.point.y, 0.0f, 0.001f)
                    << p.x << ", " << p.z << ": " << hit.collider->gameObject().path();
            }
}

TEST_F(CityBuilderTest, WithoutTheBoxMeshNothingIsBuiltAndOneLineSaysWhy) {
    std::string error;
    // The load still succeeds, because the missing mesh is noticed only when the builder wakes.
    ASSERT_TRUE(load(R"("extent": 100, "harbourLine": -80)", error)) << error;
    ASSERT_EQ(folder.errorLines().size(), 1u) << lines(folder.errorLines());
    EXPECT_NE(folder.errorLines()[0].find("CityBuilder.Awake on 'Town'"), std::string::npos)
        << folder.errorLines()[0];
    EXPECT_TRUE(GameObject::Find("Town")->transform().children().empty());
    // The plan has no buildings either, so what was planned and what stands in the scene agree.
    EXPECT_TRUE(builder().plan().buildings.empty());
}

TEST_F(CityBuilderTest, AnOpenAreaNeedsItsCornersInOrderAndAKnownSurface) {
    // "Flat" has the same x in both corners, which shows that equal is not enough and an area
    // needs a real width on each axis. "Half" leaves out max altogether.
    const struct {
        const char* area;
        const char* problem;
    } cases[] = {
        {R"({"name": "Backwards", "min": [10, 10], "max": [0, 20]})", "must be beyond min on both axes"},
        {R"({"name": "Flat", "min": [0, 10], "max": [10, 10]})", "must be beyond min on both axes"},
        {R"({"name": "Lawn", "min": [0, 0], "max": [10, 10], "surface": "Lawn"})",
         "must be Grass, Paved or left out"},
        {R"({"name": "Half", "min": [0, 0]})", "'max' is required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        std::string error;
        // A bad area is refused while the scene is read, so load() returns false and the reason
        // arrives in error, not in the log. The box mesh is given so that only the area can be at
        // fault.
        EXPECT_FALSE(load(std::string(R"("cube": "Cube", "openAreas": [)") + c.area + "]", error));
        EXPECT_NE(error.find("field 'openAreas'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}

}  // namespace
