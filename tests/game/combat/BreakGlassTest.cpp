/*
 * Breaks panes of glass in a small physics scene and checks when they break, what replaces them
 * and how the breaker is slowed. Some tests feed a hand-made contact to the breaker for exact
 * numbers; others throw a real ball, call BreakIt or click. A pane that breaks is destroyed at the
 * end of its frame, so a test must read its fields before the next step and hold a Ref to see it
 * go. The broken copy and the sound are then followed through their own Refs until their time runs
 * out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/combat/BreakGlass.h"
#include "game/combat/GlassBreaker.h"
#include "platform/assets/Material.h"
#include "platform/cameras/Camera.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Template.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/MeshRenderer.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using game::BreakGlass;
using game::GlassBreaker;

constexpr const char* kShards = R"({"name": "Broken", "children": [
  {"name": "A", "position": [-0.3, 0, 0], "components": [{"type": "MeshRenderer"}, {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
  {"name": "B", "position": [0, 0, 0], "components": [{"type": "MeshRenderer"}, {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]},
  {"name": "C", "position": [0.3, 0, 0], "components": [{"type": "MeshRenderer"}, {"type": "Rigidbody", "useGravity": false}, {"type": "BoxCollider"}]}]})";
// The child has no Rigidbody, which makes the break fail after the copy is made.
constexpr const char* kShardWithoutBody = R"({"name": "Bare", "children": [
  {"name": "A", "components": [{"type": "MeshRenderer"}]}]})";

// A pane at the origin, standing across the x axis, with its broken versions, sound and shard glass.
class BreakGlassTest : public testing_support::GameTest {
  protected:
    BreakGlassTest() {
        addTemplate("Broken", kShards);
        addTemplate("Bare", kShardWithoutBody);
        addTemplate("Sound", R"({"name": "Sound"})");
        shardGlass = &assets().add(std::make_unique<engine::Material>("ShardGlass"));
        pane = &make("Pane");
        pane->transform().SetLocalScale({0.1f, 2, 3});
        pane->AddComponent<engine::BoxCollider>();
        glass = &pane->AddComponent<BreakGlass>();
        glass->BrokenGlassGO = {find("Broken")};
        glass->SoundEmitter = find("Sound");
        glass->ShardMaterial = Ref<engine::Material>(shardGlass);
    }
    engine::AssetDatabase& assets() { return engine().system<engine::SceneManager>().assets(); }
    // The ASSERT macros of gtest return from the enclosing function, so they need one that returns
    // void and cannot stand in a constructor. On a failure this helper returns early, but the
    // fixture's constructor goes on.
    void addTemplate(const std::string& name, const char* json) {
        std::string error;
        ASSERT_TRUE(assets().addTemplate(name, json, error)) << error;
    }
    Ref<engine::Template> find(const std::string& name) {
        std::string error;
        return Ref<engine::Template>(assets().findTemplate(name, error));
    }
    // A floating ball with a breaker, moving at the velocity since the last physics step.
    GlassBreaker& ball(Vector3 at, Vector3 velocity, float mass = 1) {
        GameObject& b = make("Ball");
        b.transform().SetPosition(at);
        b.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        auto& body = b.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetMass(mass);
        body.SetVelocity(velocity);
        auto& breaker = b.AddComponent<GlassBreaker>();
        // The breaker stores its velocity during a step, and the slowdown is worked out from that
        // stored value, so one step must pass before the first hit.
        step();
        return breaker;
    }
    // The pane's contact report to the breaker, at a relative speed.
    static void hit(GlassBreaker& breaker, GameObject& what, float speed) {
        engine::Collision c;
        c.gameObject = &what;
        c.transform = &what.transform();
        c.relativeVelocity = {-speed, 0, 0};
        breaker.OnCollisionEnter(c);
    }
    static engine::Rigidbody& body(const GlassBreaker& b) { return *b.GetComponent<engine::Rigidbody>(); }
    GameObject* lookFor(const std::string& name) const { return GameObject::Find(name); }

    // These raw pointers do not notice destruction: pane and glass dangle once the pane has broken
    // and a step has passed, so tests take a Ref beforehand. The material belongs to the asset
    // database.
    engine::Material* shardGlass = nullptr;
    GameObject* pane = nullptr;
    BreakGlass* glass = nullptr;
};

// Both limits are inclusive, and either mode is enough to break the pane. The impulse is mass
// times relative speed: 2 * 1.0 = 2 breaks, 1.99 * 1.0 = 1.99 does not, and 2 * 1.5 = 3 breaks a
// pane that a speed of 1.5 alone would not. With the impulse mode off, 100 * 1.99 = 199 counts for
// nothing.
TEST_F(BreakGlassTest, ItBreaksAtTheThresholdOfTheModeInUse) {
    struct Case {
        const char* name;
        bool byVelocity;
        bool byImpulse;
        float speed;
        float mass;
        bool breaks;
    } const cases[] = {
        {"speed exactly 2", true, false, 2.0f, 1, true},
        {"speed 1.99, impulse off", true, false, 1.99f, 100, false},
        {"impulse exactly 2", false, true, 1.0f, 2, true},
        {"impulse 1.99", false, true, 1.0f, 1.99f, false},
        {"too slow, but heavy enough", true, true, 1.5f, 2, true},
        {"both off", false, false, 50.0f, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& p = make("Pane");
        p.AddComponent<engine::BoxCollider>();
        auto& g = p.AddComponent<BreakGlass>();
        g.BrokenGlassGO = {find("Broken")};
        g.BreakSound = false;
        g.BreakByVelocity = c.byVelocity;
        g.BreakByImpulse = c.byImpulse;
        GlassBreaker& b = ball({0, 10, 0}, {}, c.mass);
        hit(b, p, c.speed);
        EXPECT_EQ(b.lastPane().get(), &g);
        EXPECT_EQ(static_cast<bool>(g.brokenCopy()), c.breaks);
        // The copy is read now because the component goes with its pane in the next step.
        const Ref<GameObject> copy = g.brokenCopy();
        Ref<GameObject> watched(&p);
        step();
        EXPECT_EQ(watched.empty(), c.breaks);
        engine::Object::Destroy(&b.gameObject());
        if (!c.breaks) engine::Object::Destroy(&p);
        if (c.breaks) engine::Object::Destroy(copy.get());
        step();
    }
}

TEST_F(BreakGlassTest, EveryHitSlowsTheBreakerToItsVelocityBeforeTimesTheCoefficient) {
    glass->SlowdownCoefficient = 0.5f;
    GlassBreaker& b = ball({0, 10, 0}, {4, 0, 1});
    EXPECT_EQ(b.lastVelocity(), Vector3(4, 0, 1));
    body(b).SetVelocity({-9, 9, 9});  // as the contact bounced it
    hit(b, *pane, 1.0f);
    EXPECT_TRUE(pane->activeSelf());
    EXPECT_FALSE(glass->brokenCopy()) << "too slow to break";
    // The stored (4, 0, 1) times 0.5 gives (2, 0, 0.5); the bounced velocity plays no part. No
    // step passes between the two hits, so the stored value and the result stay the same.
    EXPECT_EQ(body(b).velocity(), Vector3(2, 0, 0.5f));
    hit(b, *pane, 3.0f);
    EXPECT_TRUE(glass->brokenCopy());
    EXPECT_EQ(body(b).velocity(), Vector3(2, 0, 0.5f)) << "slowed from the stored velocity, breaking or not";

    GameObject& wall = make("Wall");
    wall.AddComponent<engine::BoxCollider>();
    body(b).SetVelocity({-9, 9, 9});
    hit(b, wall, 30.0f);
    EXPECT_EQ(body(b).velocity(), Vector3(-9, 9, 9)) << "what is not glass leaves it alone";
}

TEST_F(BreakGlassTest, ABallThrownAtThePaneShattersItAndGoesOnThrough) {
    GlassBreaker& b = ball({-3, 0, 0}, {8, 0, 0});
    Ref<GameObject> watched(pane);
    // From 3 units away at 8 units per second the ball arrives in under 0.4 s, which leaves over
    // half a second for it to travel on, slowed, past x 0.5.
    runFor(1);
    EXPECT_TRUE(watched.empty());
    EXPECT_GT(b.transform().position().x, 0.5f) << "through the pane";
    EXPECT_GT(body(b).velocity().x, 0.0f);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(BreakGlassTest, BreakingMakesOneShardedCopyAndASoundThatGoInTime) {
    pane->transform().SetPosition({1, 2, 3});
    glass->BreakIt();
    // The second call comes in the same frame, while the pane still exists, and must not make
    // another copy.
    glass->BreakIt();
    Ref<GameObject> copy = glass->brokenCopy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy->transform().localScale(), Vector3(0.1f, 2, 3));
    ASSERT_EQ(copy->transform().childCount(), 3);
    for (engine::Transform* shard : copy->transform().children()) {
        EXPECT_EQ(shard->GetComponent<engine::MeshRenderer>()->sharedMaterial(), shardGlass);
        EXPECT_FLOAT_EQ(shard->GetComponent<engine::Rigidbody>()->mass(), 0.5f);
    }
    Ref<GameObject> sound(lookFor("Sound"));
    EXPECT_TRUE(sound);
    step();
    EXPECT_TRUE(engine::Object::FindObjectsOfType<BreakGlass>().empty()) << "the pane is gone";
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::MeshRenderer>().size(), 3u) << "one set of shards";
    // With the step above, this run ends 1.92 s after the break, the next at 2.12 s and the last
    // at 3.12 s. The sound must go between the first two marks and the shards between the last
    // two.
    runFor(1.9);
    EXPECT_TRUE(sound);
    runFor(0.2);
    EXPECT_FALSE(sound);
    EXPECT_TRUE(copy);
    runFor(1.0);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(BreakGlassTest, ShardsWithoutALifetimeStayAndASilentPaneMakesNoSound) {
    // A lifetime of 0 means the shards are kept, not removed at once.
    glass->ShardsLifetime = 0;
    glass->BreakSound = false;
    glass->BreakIt();
    Ref<GameObject> copy = glass->brokenCopy();
    runFor(10);
    EXPECT_TRUE(copy);
    EXPECT_EQ(lookFor("Sound"), nullptr);
}

TEST_F(BreakGlassTest, AnEmptyListOrAShardWithoutABodyLeavesThePaneWithOneErrorLine) {
    struct Case {
        const char* name;
        const char* version;  // none: an empty list
        bool copyMade;
    } const cases[] = {{"empty list", nullptr, false}, {"shard without a rigid body", "Bare", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& p = make("Pane");
        auto& g = p.AddComponent<BreakGlass>();
        g.SoundEmitter = find("Sound");
        if (c.version) g.BrokenGlassGO = {find(c.version)};
        const size_t errors = errorLines().size();
        // Invoke leaves the call to the engine during the step, so a failure in BreakIt ends up as
        // an error line instead of reaching the test.
        g.Invoke("BreakIt", 0);
        step();
        EXPECT_EQ(errorLines().size(), errors + 1);
        EXPECT_TRUE(Ref<GameObject>(&p)) << "the pane stays";
        EXPECT_EQ(static_cast<bool>(g.brokenCopy()), c.copyMade);
        EXPECT_EQ(lookFor("Sound"), nullptr) << "no sound either";
        // The version without bodies fails after its copy was made, so that copy is left for the
        // test to clear.
        if (g.brokenCopy()) engine::Object::Destroy(g.brokenCopy().get());
        step();
    }
}

TEST_F(BreakGlassTest, AClickBreaksItOnlyWhenClickingIsAllowed) {
    GameObject& eye = make("Eye");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({-10, 0, 0});
    eye.transform().LookAt(Vector3::zero());
    eye.AddComponent<engine::Camera>();
    step();
    auto& input = engine().system<engine::InputSystem>();
    const engine::Vector2 centre(engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f);
    // The camera looks from x -10 at the origin, so the middle of the screen is over the pane.
    input.setMousePosition(centre);
    // A broken pane is gone at the end of the frame it breaks in, its shards in its place.
    const Ref<BreakGlass> watched(glass);
    // The refusal comes first because the allowed click destroys the pane. The button is released
    // for a step in between, so the second press is a new one.
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        watched->BreakByClick = allowed;
        input.setMouseButton(0, true);
        step();
        input.setMouseButton(0, false);
        step();
        EXPECT_EQ(watched.empty(), allowed);
        EXPECT_EQ(lookFor("Broken") != nullptr, allowed);
    }
}

}  // namespace
