/*
 * Writes template and scene JSON into a scratch project, starts an engine on it, and checks the
 * live objects that come out. SetUp registers the two behaviours and writes the shared files; a
 * test that needs other files writes them before it calls startIn, which starts the engine and
 * loads the scene. Copies then come either from findTemplate followed by Instantiate, or from
 * scene entries that name a template. expectWholeTurret is the common check that a copy is
 * complete and that its references stay inside it. The last test asks a template for its root tag
 * and makes sure that nothing was created to find it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Sits on the turret's Barrel, so that a typed reference has a component to find below the root.
class Gun : public engine::Behaviour {
  public:
    int damage = 0;
    static void describe(engine::Describe<Gun>& d) { d.field("damage", &Gun::damage); }
};

class TurretBrain : public engine::Behaviour {
  public:
    // Shared by all instances and never reset, so a test reads it first and compares against that
    // value instead of an absolute count.
    static inline int awakes = 0;
    float rate = 0.0f;
    std::string callsign;
    Ref<GameObject> self;
    Ref<Transform> tip;
    Ref<Gun> gun;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> parts;

    void Awake() override { ++awakes; }
    // The names given here are the keys used in the JSON below. target is described but absent
    // from kTurret, which leaves it for scene overrides to fill in.
    static void describe(engine::Describe<TurretBrain>& d) {
        d.field("rate", &TurretBrain::rate).field("callsign", &TurretBrain::callsign);
        d.field("self", &TurretBrain::self).field("tip", &TurretBrain::tip).field("gun", &TurretBrain::gun);
        d.field("target", &TurretBrain::target).field("parts", &TurretBrain::parts);
    }
};

// Reference strings are paths that start at the object carrying the component: "." is the Turret
// itself and "Barrel/Tip" goes down two levels. For a Ref<Gun> the path names the object, and the
// reference ends up at the Gun on it.
constexpr const char* kTurret = R"({"name": "Turret", "position": [0, 1, 0], "components": [
    {"type": "TurretBrain", "rate": 2.5, "callsign": "T", "self": ".", "tip": "Barrel/Tip", "gun": "Barrel",
     "parts": ["Barrel", "Base"]}],
  "children": [
    {"name": "Barrel", "position": [0, 0.5, 1], "components": [{"type": "Gun", "damage": 5}],
     "children": [{"name": "Tip", "position": [0, 0, 2]}]},
    {"name": "Base", "active": false}]})";

class Templates : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::TypeRegistry::global().add<Gun>("Gun");
        engine::TypeRegistry::global().add<TurretBrain>("TurretBrain");
        folder.writeProject({"Field"});
        folder.writeTemplate("Turret", kTurret);
        // Nests the Turret one level down, so paths written for the Turret's root have to resolve
        // from an object that is not the root of the copy.
        folder.writeTemplate("Post", R"({"name": "Post", "children": [{"template": "Turret"}]})");
        folder.writeScene("Field", R"({"objects": [{"name": "Ground"}]})");
    }

    // Uses EXPECT because ASSERT macros return without a value and therefore do not compile in a
    // function that returns a reference. A failed load is reported, and the test carries on.
    engine::Engine& startIn(const std::string& scene) {
        engine::Engine& e = folder.start();
        std::string error;
        EXPECT_TRUE(e.system<engine::SceneManager>().loadNow(scene, error)) << error;
        return e;
    }

    // Needs a running engine, so call startIn first. A missing template throws, since ASSERT
    // cannot be used here and there is no object to return a reference to.
    engine::Template& turret() {
        std::string error;
        engine::Template* t =
            folder.engine().system<engine::SceneManager>().assets().findTemplate("Turret", error);
        if (!t) throw std::runtime_error(error);
        return *t;
    }

    // The copy's own tree and settings, with every reference pointing inside it.
    static void expectWholeTurret(GameObject& root, const std::string& name = "Turret") {
        EXPECT_EQ(root.name, name);
        Transform* barrel = root.transform().Find("Barrel");
        Transform* tip = root.transform().Find("Barrel/Tip");
        Transform* base = root.transform().Find("Base");
        // Guards the dereferences below. A failed ASSERT leaves this helper only; the calling test
        // continues after it.
        ASSERT_TRUE(barrel && tip && base);
        // Counts direct children: Barrel and Base, not Tip, which hangs under Barrel. An instance
        // with an added child would fail here.
        EXPECT_EQ(root.transform().childCount(), 2);
        EXPECT_FALSE(base->gameObject().activeSelf());
        auto* brain = root.GetComponent<TurretBrain>();
        auto* gun = barrel->gameObject().GetComponent<Gun>();
        ASSERT_TRUE(brain && gun);
        EXPECT_EQ(gun->damage, 5);
        EXPECT_FLOAT_EQ(brain->rate, 2.5f);
        EXPECT_EQ(brain->callsign, "T");
        EXPECT_EQ(brain->self.get(), &root);
        EXPECT_EQ(brain->tip.get(), tip);
        EXPECT_EQ(brain->gun.get(), gun);
        ASSERT_EQ(brain->parts.size(), 2u);
        // The list keeps the order of the JSON, Barrel before Base.
        EXPECT_EQ(brain->parts[0].get(), &barrel->gameObject());
        EXPECT_EQ(brain->parts[1].get(), &base->gameObject());
        EXPECT_TRUE(root.adopted());
        EXPECT_TRUE(tip->gameObject().adopted());
    }

    testing_support::ContentFolder folder;
};

TEST_F(Templates, InstantiateBuildsTheTreeAtThePoseUnderTheParent) {
    startIn("Field");
    GameObject* ground = GameObject::Find("Ground");
    ASSERT_NE(ground, nullptr);
    // Moves the parent off the origin so that world and local positions differ: a copy at world x
    // 12 under a parent at x 10 must have local x 2.
    ground->transform().SetPosition({10, 0, 0});
    int awakes = TurretBrain::awakes;
    Quaternion facing = Quaternion::Euler(0, 90, 0);

    GameObject& copy = engine::Object::Instantiate(turret(), Vector3(12, 3, 4), facing, &ground->transform());

    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(folder.errorLines().empty()) << folder.errorLines().front();
    expectWholeTurret(copy);
    EXPECT_EQ(copy.transform().parent(), &ground->transform());
    EXPECT_TRUE(engine::Mathf::Approximately(copy.transform().position(), Vector3(12, 3, 4)));
    EXPECT_TRUE(engine::Mathf::Approximately(copy.transform().localPosition(), Vector3(2, 3, 4)));
    EXPECT_LT(Quaternion::Angle(copy.transform().rotation(), facing), 1e-3f);
    // Children keep their template-local pose relative to the rotated root.
    Vector3 tipWorld = copy.transform().Find("Barrel/Tip")->position();
    // Barrel (0, 0.5, 1) plus Tip (0, 0, 2) gives (0, 0.5, 3) from the root. A turn of 90 degrees
    // about y takes that to (3, 0.5, 0), so the tip ends near (15, 3.5, 4).
    EXPECT_TRUE(
        engine::Mathf::Approximately(tipWorld, Vector3(12, 3, 4) + facing * Vector3(0, 0.5f, 3), 1e-4f));
    EXPECT_EQ(TurretBrain::awakes, awakes + 1);  // brought to life before Instantiate returns
    EXPECT_EQ(copy.sceneHandle(), engine::SceneManager::GetActiveScene().handle);
}

TEST_F(Templates, TwoCopiesShareNoObjects) {
    startIn("Field");
    GameObject& first = engine::Object::Instantiate(turret(), Vector3(0, 0, 0), Quaternion::identity());
    GameObject& second = engine::Object::Instantiate(turret(), Vector3(5, 0, 0), Quaternion::identity());
    ASSERT_NE(&first, &second);
    expectWholeTurret(first);
    expectWholeTurret(second);
    auto* a = first.GetComponent<TurretBrain>();
    auto* b = second.GetComponent<TurretBrain>();
    EXPECT_NE(a->gun.get(), b->gun.get());
    EXPECT_NE(a->tip.get(), b->tip.get());
    EXPECT_NE(a->parts[0].get(), b->parts[0].get());
    // Changing one copy leaves the other and the template alone.
    a->gun->damage = 99;
    engine::Object::Destroy(&first);
    // Destroy takes effect when the frame ends, so a step must pass before the second copy is
    // checked without the first.
    folder.engine().step(0.02);
    EXPECT_EQ(b->gun->damage, 5);
    GameObject& third = engine::Object::Instantiate(turret());
    // A third copy made after the change still has damage 5, which shows that the 99 was not
    // written through to the template.
    EXPECT_EQ(third.GetComponent<TurretBrain>()->gun->damage, 5);
    EXPECT_TRUE(
        engine::Mathf::Approximately(third.transform().position(), Vector3(0, 1, 0)));  // the template's own
}

TEST_F(Templates, NestedTemplatesResolveInsideTheirOwnCopy) {
    startIn("Field");
    std::string error;
    engine::Template* post =
        folder.engine().system<engine::SceneManager>().assets().findTemplate("Post", error);
    ASSERT_NE(post, nullptr) << error;
    GameObject& copy = engine::Object::Instantiate(*post);
    EXPECT_TRUE(folder.errorLines().empty()) << folder.errorLines().front();
    Transform* inner = copy.transform().Find("Turret");
    ASSERT_NE(inner, nullptr);
    // The brain's "." must give the inner Turret, not the Post around it; the helper checks this
    // by comparing self with the object passed in.
    expectWholeTurret(inner->gameObject());
}

TEST_F(Templates, SceneInstancesTakeOverridesAndStayApart) {
    // Replaces the scene written by SetUp, so it has to run before startIn loads it. North lists
    // South in its parts although South comes later in the file, so references can be bound only
    // once the scene's objects exist.
    folder.writeScene("Field", R"({"objects": [
      {"name": "Tower"},
      {"template": "Turret", "name": "North", "position": [5, 0, 0], "rotation": [0, 180, 0],
       "components": [{"type": "TurretBrain", "rate": 9, "target": "Tower", "gun": null, "parts": ["Tower", "South", "Tower"]},
                      {"type": "Gun", "damage": 1}],
       "children": [{"name": "Flag"}]},
      {"template": "Turret", "name": "South"},
      {"name": "Spotter", "components": [{"type": "TurretBrain", "target": "North/Barrel/Tip", "gun": "South/Barrel"}]}
    ]})");
    startIn("Field");
    ASSERT_TRUE(folder.errorLines().empty()) << folder.errorLines().front();
    GameObject* north = GameObject::Find("North");
    GameObject* south = GameObject::Find("South");
    GameObject* tower = GameObject::Find("Tower");
    ASSERT_TRUE(north && south && tower);

    EXPECT_EQ(north->transform().localPosition(), Vector3(5, 0, 0));
    EXPECT_LT(Quaternion::Angle(north->transform().localRotation(), Quaternion::Euler(0, 180, 0)), 1e-3f);
    ASSERT_NE(north->transform().Find("Flag"), nullptr);
    auto* brain = north->GetComponent<TurretBrain>();
    ASSERT_NE(brain, nullptr);
    EXPECT_EQ(north->GetComponents<TurretBrain>().size(), 1u);  // the template's component, not a second one
    EXPECT_FLOAT_EQ(brain->rate, 9.0f);
    EXPECT_EQ(brain->callsign, "T");      // not overridden: the template's value
    EXPECT_EQ(brain->self.get(), north);  // template references still point inside
    EXPECT_EQ(brain->tip.get(), north->transform().Find("Barrel/Tip"));
    EXPECT_EQ(brain->target.get(), tower);  // overrides resolve in the scene
    // Without the override, "Barrel" from the template would have given the Gun on this instance's
    // Barrel.
    EXPECT_FALSE(brain->gun) << "an override to null must win over the template's reference";
    // Longer than the template's list, so the list moves: nothing may still bind into the old one.
    ASSERT_EQ(brain->parts.size(), 3u);
    EXPECT_EQ(brain->parts[0].get(), tower);
    EXPECT_EQ(brain->parts[1].get(), south);
    // Tower is listed twice and must appear twice; duplicates are not merged.
    EXPECT_EQ(brain->parts[2].get(), tower);
    ASSERT_NE(north->GetComponent<Gun>(), nullptr);  // a component the template lacks is added
    // This is the Gun on North's root with damage 1, separate from the template's Gun on the
    // Barrel, because GetComponent does not look into children.
    EXPECT_EQ(north->GetComponent<Gun>()->damage, 1);

    // South overrides nothing but its name, so passing the full check also shows that North's
    // overrides did not leak into the template.
    expectWholeTurret(*south, "South");
    auto* spotter = GameObject::Find("Spotter")->GetComponent<TurretBrain>();
    // Paths from a plain scene object can lead into a template instance, both to an object and to
    // a component on one.
    EXPECT_EQ(spotter->target.get(), &north->transform().Find("Barrel/Tip")->gameObject());
    EXPECT_EQ(spotter->gun.get(), south->transform().Find("Barrel")->gameObject().GetComponent<Gun>());
}

TEST_F(Templates, ABrokenTemplateWritesItsErrorsWhenInstantiated) {
    folder.writeTemplate("Wreck", R"({"name": "Wreck", "components": [{"type": "Gun", "damage": "lots"}]})");
    startIn("Field");
    std::string error;
    engine::Template* wreck =
        folder.engine().system<engine::SceneManager>().assets().findTemplate("Wreck", error);
    // Finding the template succeeds in spite of the bad field; the error appears when a copy is
    // made.
    ASSERT_NE(wreck, nullptr) << error;
    GameObject& made = engine::Object::Instantiate(*wreck);
    ASSERT_EQ(folder.errorLines().size(), 1u);
    EXPECT_NE(
        folder.errorLines()[0].find(
            "templates/Wreck.json: object 'Wreck', component 'Gun', field 'damage': expected a whole number"),
        std::string::npos)
        << folder.errorLines()[0];
    EXPECT_EQ(made.GetComponent<Gun>(), nullptr);  // none of the broken description is used
}

}  // namespace

namespace {

// A spawner counts the copies of a template by the tag they will carry, before any exists.
TEST_F(Templates, RootTagIsTheTagCopiesGetWithoutMakingOne) {
    // The second argument lists the project's tags. "Nobody" is left out of it on purpose for the
    // Broken template.
    folder.writeProject({"Field"}, R"(["Enemy", "Boss"])");
    folder.writeTemplate("Grunt",
                         R"({"name": "Grunt", "tag": "Enemy", "components": [{"type": "TurretBrain"}]})");
    // Built on Grunt with a tag of its own, so the outer tag must win over the inner "Enemy".
    folder.writeTemplate("Chief", R"({"template": "Grunt", "name": "Chief", "tag": "Boss"})");
    folder.writeTemplate("Broken", R"({"name": "Broken", "tag": "Nobody"})");
    engine::Engine& e = startIn("Field");
    auto& assets = e.system<engine::SceneManager>().assets();
    struct Case {
        const char* name;
        const char* tag;
    } cases[] = {{"Grunt", "Enemy"}, {"Chief", "Boss"}, {"Turret", "Untagged"}, {"Broken", "Untagged"}};
    const int awakes = TurretBrain::awakes;
    // Taken after the scene has loaded, so the scene's own objects are already in the count.
    const std::size_t objects = e.objects().size();
    for (const Case& c : cases) {
        std::string error;
        engine::Template* t = assets.findTemplate(c.name, error);
        ASSERT_NE(t, nullptr) << error;
        EXPECT_EQ(t->rootTag(e), c.tag) << c.name;
    }
    // Runs a frame so that work put off until the next step would show up in the two counts below.
    e.step(0.02);
    EXPECT_EQ(TurretBrain::awakes, awakes) << "nothing came to life";
    EXPECT_EQ(e.objects().size(), objects);
}

}  // namespace
