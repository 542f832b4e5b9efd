/*
 * Writes small JSON projects, loads their scene through the scene manager and checks either the
 * particle systems that come out or the error text. The load helper puts a test's entry into the
 * object Fx and adds Quick, an instance of the Spark template that overrides one setting. An empty
 * error means the scene loaded, so tests that read components assert that before they look up an
 * object.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/platform/content/ContentFolder.h"

using engine::GameObject;
using engine::ParticleSystem;

namespace {

class ParticleContentTest : public ::testing::Test {
  protected:
    // Loads a scene with one object "Fx" carrying the given particle system entry; returns the errors.
    std::string load(const std::string& entry) {
        folder.writeProject({"Scene"});
        folder.writeTemplate("Spark", R"({"name": "Spark", "components": [{"type": "ParticleSystem",
            "main": {"duration": 0.5, "loop": false}, "emission": {"rateOverTime": 0}}]})");
        // The entry is pasted in as raw JSON, so it must be a complete component object. Quick
        // names only startLifetime; its other settings have to come from Spark.
        folder.writeScene("Scene", R"({"objects": [{"name": "Fx", "components": [)" + entry + R"(]},
            {"template": "Spark", "name": "Quick", "components": [{"type": "ParticleSystem",
             "main": {"startLifetime": [0.2, 0.4]}}]}]})");
        // Comes after the writes, so that the project, template and scene exist by the time the
        // engine works on the folder.
        folder.start();
        std::string error;
        folder.engine().system<engine::SceneManager>().loadNow("Scene", error);
        return error;
    }
    testing_support::ContentFolder folder;
};

TEST_F(ParticleContentTest, ModulesAreFilledFromContent) {
    ASSERT_EQ(load(R"({"type": "ParticleSystem", "randomSeed": 5,
        "main": {"duration": 2, "loop": false, "startLifetime": [0.5, 1.5], "startSpeed": 3, "startSize": [0.1, 0.2],
                 "startColor": "#FF000080", "gravityModifier": 0.5, "maxParticles": 50, "simulationSpace": "World",
                 "simulationSpeed": 2, "playOnAwake": false},
        "emission": {"enabled": false, "rateOverTime": 12, "bursts": [{"time": 0.25, "count": 4}]},
        "shape": {"shape": "Sphere", "angle": 10, "radius": 0.5, "enabled": true},
        "collision": {"enabled": true, "bounce": 0.25, "lifetimeLoss": 0.5, "radiusScale": 2, "collidesWith": 768,
                      "sendCollisionMessages": true},
        "look": {"endColor": "#FF000000", "endSize": 2.5, "glow": true}})"),
              "");
    const ParticleSystem& ps = *GameObject::Find("Fx")->GetComponent<ParticleSystem>();
    EXPECT_EQ(ps.main.duration, 2.0f);
    EXPECT_FALSE(ps.main.loop);
    EXPECT_EQ(ps.main.startLifetime.largest(), 1.5f);
    // A single number in content fills a range as a constant, so 3 is also its min.
    EXPECT_EQ(ps.main.startSpeed.min, 3.0f);
    // The last two hex digits of the colour are alpha: 80 is 128 out of 255.
    EXPECT_EQ(ps.main.startColor.a, 128.0f / 255.0f);
    EXPECT_EQ(ps.main.simulationSpace, engine::ParticleSimulationSpace::World);
    EXPECT_EQ(ps.main.maxParticles, 50);
    EXPECT_FALSE(ps.isPlaying()) << "playOnAwake off";
    EXPECT_FALSE(ps.emission.enabled);
    ASSERT_EQ(ps.emission.bursts.size(), 1u);
    EXPECT_EQ(ps.emission.bursts[0].count, 4);
    EXPECT_EQ(ps.shape.shape, engine::ParticleShapeType::Sphere);
    EXPECT_EQ(ps.randomSeed, 5);
    EXPECT_TRUE(ps.collision.enabled);
    EXPECT_EQ(ps.collision.bounce, 0.25f);
    EXPECT_EQ(ps.collision.lifetimeLoss, 0.5f);
    EXPECT_EQ(ps.collision.radiusScale, 2.0f);
    // 768 is 256 + 512, the bits of layers 8 and 9.
    EXPECT_EQ(ps.collision.collidesWith, 768);
    EXPECT_TRUE(ps.collision.sendCollisionMessages);
    EXPECT_EQ(ps.look.endColor, engine::Color(1, 0, 0, 0));
    EXPECT_EQ(ps.look.endSize, 2.5f);
    EXPECT_TRUE(ps.look.glow);
}

TEST_F(ParticleContentTest, AnOverrideChangesOnlyTheSettingsItNames) {
    // Fx gets no settings of its own here; the test looks at Quick, which load adds each time.
    ASSERT_EQ(load(R"({"type": "ParticleSystem"})"), "");
    const ParticleSystem& quick = *GameObject::Find("Quick")->GetComponent<ParticleSystem>();
    // The upper end of the override's [0.2, 0.4]; the next three values are Spark's.
    EXPECT_EQ(quick.main.startLifetime.largest(), 0.4f);
    EXPECT_EQ(quick.main.duration, 0.5f) << "kept from the template";
    EXPECT_FALSE(quick.main.loop);
    EXPECT_EQ(quick.emission.rateOverTime, 0.0f);
    // Neither Spark nor Quick mentions collision, so these three are the defaults; -1 has the bit
    // of every layer set.
    EXPECT_FALSE(quick.collision.enabled) << "collisions are off unless asked for";
    EXPECT_FALSE(quick.collision.sendCollisionMessages);
    EXPECT_EQ(quick.collision.collidesWith, -1);
}

TEST_F(ParticleContentTest, BadSettingsNameTheirPlace) {
    // An entry is one key with its value, without the braces of the component. The expected text
    // starts after the component's name and may stop early, as in the lists of known keys, so
    // adding a key at the end of a module does not break a case. 1e300 is a valid JSON number but
    // does not fit a float, which is why it is refused as out of range.
    struct Case {
        const char* entry;
        const char* expected;
    } cases[] = {
        {R"("main": {"startLifetime": [2, 1]})", "field 'main': startLifetime: min is above max in [2,1]"},
        {R"("main": {"startLifetime": [1, 1e300]})", "field 'main': startLifetime: number out of range"},
        {R"("main": {"startLifetime": "long"})",
         R"(field 'main': startLifetime: expected a number or [min, max], got "long")"},
        {R"("main": {"duration": 0})", "field 'main': duration: must be above 0"},
        {R"("main": {"looping": true})",
         "field 'main': looping: unknown key in the main module (known: duration, loop,"},
        {R"("shape": {"angle": 120})", "field 'shape': angle: must be 0 to 90 degrees"},
        {R"("shape": {"shape": "Box"})", "field 'shape': shape: unknown shape 'Box' (one of Cone, Sphere)"},
        {R"("emission": {"bursts": [{"time": -1, "count": 2}]})",
         "field 'emission': bursts: time: must be 0 or more"},
        {R"("emission": 5)", "field 'emission': expected the emission module as an object {...}, got 5"},
        {R"("collision": {"lifetimeLoss": 1.5})", "field 'collision': lifetimeLoss: must be 0 to 1"},
        {R"("collision": {"bounce": -1})", "field 'collision': bounce: must be 0 or more"},
        {R"("collision": {"radiusScale": -0.5})", "field 'collision': radiusScale: must be 0 or more"},
        {R"("collision": {"layers": 3})",
         "field 'collision': layers: unknown key in the collision module (known: enabled, bounce,"},
        {R"("look": {"endSize": -1})", "field 'look': endSize: must be 0 or more"},
        {R"("look": {"fade": 1})", "field 'look': fade: unknown key in the look module (known: endColor,"},
    };
    for (const Case& c : cases) {
        // The added brace closes the component opened in the raw string. Everything else in the
        // scene is the same as in the tests that load, so the error can only come from this entry.
        const std::string error = load(std::string(R"({"type": "ParticleSystem", )") + c.entry + "}");
        // The message leads from the file through object and component to the field, so an author
        // can find the place from the text alone.
        const std::string expected =
            std::string("scenes/Scene.json: object 'Fx', component 'ParticleSystem', ") + c.expected;
        EXPECT_NE(error.find(expected), std::string::npos) << "expected: " << expected << "\ngot: " << error;
    }
}

}  // namespace
