/*
 * Checks that a Ref turns empty once its target is destroyed, and that reading an empty one throws
 * instead of touching dead memory. The second half makes a Fragile read an empty reference in one
 * chosen callback and checks that the engine reports it once and carries on. The global throwIn
 * picks that callback, so it has to be set before the Fragile is added. Witness shows that other
 * behaviours still run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "support/TestEngine.h"

using engine::Behaviour;
using engine::Debug;
using engine::GameObject;
using engine::MissingReference;
using engine::Object;
using engine::Ref;
using engine::Routine;

namespace {

// The callback in which the next Fragile reads its empty reference.
std::string throwIn;

class Fragile : public Behaviour {
  public:
    Ref<GameObject> missing;

    void Awake() override { fail("Awake"); }
    void OnEnable() override { fail("OnEnable"); }
    void Start() override { fail("Start"); }
    void FixedUpdate() override { fail("FixedUpdate"); }
    void Update() override { fail("Update"); }
    void LateUpdate() override { fail("LateUpdate"); }
    void OnDisable() override { fail("OnDisable"); }
    void OnDestroy() override { fail("OnDestroy"); }
    void Hit() { fail("Hit"); }
    Routine Run() {
        // Waits a frame first, so the failure happens when the routine is resumed and not inside
        // StartCoroutine.
        co_await engine::NextFrame{};
        fail("Run");
    }
    static void describe(engine::Describe<Fragile>& d) {
        d.method("Hit", &Fragile::Hit).method("Run", &Fragile::Run);
    }

  private:
    void fail(const char* site) {
        // Every callback comes through here, but only the chosen one goes on to fail.
        if (throwIn != site) return;
        Debug::Log("before");
        // Throws because missing is never assigned, so "after" is never logged.
        Debug::Log(missing->name);
        Debug::Log("after");
    }
};

class Witness : public Behaviour {
  public:
    void Update() override { Debug::Log("witness"); }
};

class RefTest : public testing_support::EngineTest {
  protected:
    // The global outlives each test, and a leftover value would make a later Fragile fail.
    void TearDown() override { throwIn.clear(); }
    long count(const std::string& line) const {
        return std::count(debugLines().begin(), debugLines().end(), line);
    }
};

TEST_F(RefTest, EmptyOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
    GameObject& go = make("target");
    auto& witness = go.AddComponent<Witness>();
    Ref<GameObject> object(go);
    Ref<Witness> component(witness);
    // A Ref to a derived type converts to one of its base, and it must turn empty together with
    // the original.
    Ref<Behaviour> asBase(component);
    EXPECT_EQ(object.get(), &go);
    EXPECT_EQ(asBase.get(), &witness);
    EXPECT_EQ(object->name, "target");

    Object::Destroy(&go);
    EXPECT_TRUE(object) << "still there until the end of the frame";
    EXPECT_TRUE(component);
    step();
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(object == nullptr);
    EXPECT_THROW((void)object->name, MissingReference);
    EXPECT_THROW((void)*component, MissingReference);
}

TEST_F(RefTest, DestroyingOnlyAComponentEmptiesItsRefsButNotTheObjects) {
    GameObject& go = make("target");
    Ref<Witness> component(go.AddComponent<Witness>());
    Ref<GameObject> object(go);
    // Destroy takes a Ref as well as a raw pointer.
    Object::Destroy(component);
    step();
    EXPECT_FALSE(component);
    EXPECT_TRUE(object);
}

TEST_F(RefTest, StaysEmptyWhenANewObjectTakesTheDeadOnesPlace) {
    GameObject& first = make("first");
    Ref<GameObject> stale(first);
    Object::Destroy(&first);
    step();
    // Objects made now reuse what the dead one held; the old handle must not come back to life.
    std::vector<Ref<GameObject>> fresh;
    // Several new objects make it likely that one of them takes over the freed place.
    for (int i = 0; i < 8; ++i) fresh.emplace_back(make("fresh"));
    EXPECT_FALSE(stale);
    for (auto& ref : fresh) EXPECT_TRUE(ref);
}

TEST_F(RefTest, DefaultRefIsEmptyAndThrowsWithTheTypeName) {
    Ref<Witness> none;
    EXPECT_TRUE(none.empty());
    try {
        (void)*none;
        FAIL() << "no exception";
    } catch (const MissingReference& e) {
        // The type name is all an empty reference can offer to help find the mistake.
        EXPECT_NE(std::string(e.what()).find("Witness"), std::string::npos) << e.what();
    }
}

// One way to reach a failing callback. The trigger runs after the Fragile is added and before the
// frame, for callbacks that need a push.
struct Site {
    const char* callback;
    const char* reported;  // what the error line names
    std::function<void(RefTest&, Fragile&)> trigger;
};

class MissingReferenceSite : public RefTest, public testing::WithParamInterface<Site> {};

TEST_P(MissingReferenceSite, OneErrorLineStepsBeforeStayAndOthersStillRun) {
    const Site& site = GetParam();
    // Comes before AddComponent because Awake and OnEnable already run inside it.
    throwIn = site.callback;
    auto& fragile = make("fragile").AddComponent<Fragile>();
    make("witness").AddComponent<Witness>();
    site.trigger(*this, fragile);
    // Triggers such as Destroy, Invoke and the coroutine only take effect in this frame. A single
    // step also means a failing Update is reported just once.
    step();

    EXPECT_EQ(count("before"), 1);
    EXPECT_EQ(count("after"), 0);
    EXPECT_GE(count("witness"), 1);
    ASSERT_EQ(errorLines().size(), 1u) << (errorLines().empty() ? "" : errorLines()[0]);
    const std::string& line = errorLines()[0];
    EXPECT_NE(line.find("missing reference"), std::string::npos) << line;
    EXPECT_NE(line.find(site.reported), std::string::npos) << line;
    // The error names the object as well as the callback, so the faulty one can be found in a
    // scene.
    EXPECT_NE(line.find("'fragile'"), std::string::npos) << line;
}

// For callbacks that run by themselves on adding or during the frame.
void nothing(RefTest&, Fragile&) {}

// Hit is listed twice because Invoke and SendMessage reach it by different paths, and each has to
// catch the exception.
INSTANTIATE_TEST_SUITE_P(
    Callbacks, MissingReferenceSite,
    testing::Values(Site{"Awake", "Awake", nothing}, Site{"OnEnable", "OnEnable", nothing},
                    Site{"Start", "Start", nothing}, Site{"FixedUpdate", "FixedUpdate", nothing},
                    Site{"Update", "Update", nothing}, Site{"LateUpdate", "LateUpdate", nothing},
                    Site{"OnDisable", "OnDisable", [](RefTest&, Fragile& f) { f.SetEnabled(false); }},
                    Site{"OnDestroy", "OnDestroy", [](RefTest&, Fragile& f) { Object::Destroy(&f); }},
                    Site{"Hit", "Hit", [](RefTest&, Fragile& f) { f.Invoke("Hit", 0); }},
                    Site{"Hit", "Hit", [](RefTest&, Fragile& f) { f.gameObject().SendMessage("Hit"); }},
                    Site{"Run", "routine Run", [](RefTest&, Fragile& f) { f.StartCoroutine("Run"); }}),
    [](const testing::TestParamInfo<Site>& info) {
        // Test names must be unique, so the index tells the two Hit cases apart as Hit_8 and
        // Hit_9.
        return std::string(info.param.callback) + "_" + std::to_string(info.index);
    });

}  // namespace
