/*
 * Checks when the engine calls a behaviour's lifecycle callbacks and in what order. The probe
 * behaviours write a line to the debug log from their callbacks, and each test changes objects,
 * steps frames and compares the lines. Awake and OnEnable run at once when a behaviour is added to
 * an active object, Start waits for a frame, and destruction waits for the end of one. Because the
 * log keeps growing, tests empty it between stages so that each comparison covers one stage only.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

using engine::Behaviour;
using engine::Debug;
using engine::GameObject;
using engine::Object;
using Strings = std::vector<std::string>;

namespace {

// Logs every callback as "<label>.<Callback>".
class LifeProbe : public Behaviour {
  public:
    std::string label = "p";
    void Awake() override { Debug::Log(label + ".Awake"); }
    void OnEnable() override { Debug::Log(label + ".OnEnable"); }
    void Start() override { Debug::Log(label + ".Start"); }
    void Update() override { Debug::Log(label + ".Update"); }
    void FixedUpdate() override { Debug::Log(label + ".FixedUpdate"); }
    void LateUpdate() override { Debug::Log(label + ".LateUpdate"); }
    void OnDisable() override { Debug::Log(label + ".OnDisable"); }
    void OnDestroy() override { Debug::Log(label + ".OnDestroy"); }
    // The copy test relies on label reaching an instantiated copy before its Awake, since that
    // line already carries the copied text.
    static void describe(engine::Describe<LifeProbe>& d) { d.field("label", &LifeProbe::label); }
};

class LateProbe : public LifeProbe {
  public:
    // Set in the constructor because Awake runs inside AddComponent; a label assigned afterwards
    // would be too late for the Awake and OnEnable lines.
    LateProbe() { label = "late"; }
};

// Only the callbacks that mark the life of a behaviour, so frames do not flood the log.
class EdgeProbe : public Behaviour {
  public:
    void Awake() override { Debug::Log("Awake"); }
    void OnEnable() override { Debug::Log("OnEnable"); }
    void Start() override { Debug::Log("Start"); }
    void OnDisable() override { Debug::Log("OnDisable"); }
    void OnDestroy() override { Debug::Log("OnDestroy"); }
};

class UpdateOnly : public Behaviour {
  public:
    // Logs the object's name, so the order of updates across objects can be read straight from the
    // log.
    void Update() override { Debug::Log(gameObject().name); }
};

// Adds an UpdateOnly to its own object during its first Update.
class Spawner : public Behaviour {
  public:
    void Update() override {
        Debug::Log("spawner");
        if (!added) {
            // Later updates then add nothing, which is why the test can expect exactly one
            // late.Awake.
            added = true;
            gameObject().AddComponent<LateProbe>();
        }
    }
    bool added = false;
};

class DisablesItselfInAwake : public Behaviour {
  public:
    // Runs inside AddComponent, so the behaviour is already disabled before any frame could start
    // it.
    void Awake() override { SetEnabled(false); }
    void Start() override { Debug::Log("Start"); }
    void Update() override { Debug::Log("Update"); }
};

class LifecycleTest : public testing_support::EngineTest {
  protected:
    // Copies the lines before clearing the log, so the next call returns only what was logged in
    // between.
    Strings takeLines() {
        Strings lines = debugLines();
        engine().log().clear();
        return lines;
    }
};

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenTheFrameCallbacks) {
    GameObject& go = make("a");
    go.AddComponent<LifeProbe>();
    // No frame has run yet: both lines come from AddComponent itself.
    EXPECT_EQ(takeLines(), (Strings{"p.Awake", "p.OnEnable"}));
    step(0.02);
    // Start comes before even the first FixedUpdate, and a step of 0.02 s brings exactly one
    // FixedUpdate.
    EXPECT_EQ(takeLines(), (Strings{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
    step(0.02);
    EXPECT_EQ(takeLines(), (Strings{"p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourIsAwokenButNotEnabledOrStartedUntilEnabled) {
    GameObject& go = make("a");
    // Switched off before the probe is added, as otherwise AddComponent would run Awake at once.
    go.SetActive(false);
    auto& probe = go.AddComponent<EdgeProbe>();
    probe.SetEnabled(false);
    EXPECT_TRUE(debugLines().empty()) << "nothing runs on an inactive object";

    go.SetActive(true);
    step();
    // Activating the object is enough for Awake, but OnEnable and Start also need the behaviour
    // itself to be enabled.
    EXPECT_EQ(takeLines(), (Strings{"Awake"}));

    probe.SetEnabled(true);
    // OnEnable runs within SetEnabled, while Start still waits for the next frame.
    EXPECT_EQ(takeLines(), (Strings{"OnEnable"}));
    step();
    EXPECT_EQ(takeLines(), (Strings{"Start"}));
}

TEST_F(LifecycleTest, AwakeAndStartRunOnceAcrossEnableAndActivationChanges) {
    GameObject& parent = make("parent");
    GameObject& child = make("child", &parent.transform());
    auto& probe = child.AddComponent<EdgeProbe>();
    step();
    EXPECT_EQ(takeLines(), (Strings{"Awake", "OnEnable", "Start"}));

    probe.SetEnabled(false);
    probe.SetEnabled(true);
    parent.SetActive(false);
    parent.SetActive(true);
    child.SetActive(false);
    child.SetActive(true);
    step();
    // Each off and on pair gives one OnDisable and one OnEnable, whether it was made on the
    // behaviour, the parent or the object. Awake and Start are missing because they already ran.
    EXPECT_EQ(takeLines(),
              (Strings{"OnDisable", "OnEnable", "OnDisable", "OnEnable", "OnDisable", "OnEnable"}));
}

TEST_F(LifecycleTest, SettingTheSameStateAgainCallsNothing) {
    GameObject& go = make("a");
    auto& probe = go.AddComponent<EdgeProbe>();
    step();
    engine().log().clear();
    // The probe is already enabled and its object active, so these two calls change nothing. Of
    // the two calls that disable it, only the first logs.
    probe.SetEnabled(true);
    go.SetActive(true);
    probe.SetEnabled(false);
    probe.SetEnabled(false);
    EXPECT_EQ(takeLines(), (Strings{"OnDisable"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestor) {
    GameObject& root = make("root");
    GameObject& mid = make("mid", &root.transform());
    GameObject& leaf = make("leaf", &mid.transform());
    root.SetActive(false);
    // The object's own flag stays on; only the combined state follows the ancestors.
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.SetActive(false);
    // The root coming back does not lift the switch set on mid, so mid and leaf stay inactive.
    root.SetActive(true);
    EXPECT_TRUE(root.activeInHierarchy());
    EXPECT_FALSE(mid.activeInHierarchy());
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.SetActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST_F(LifecycleTest, NothingRunsOnAnInactiveObject) {
    GameObject& parent = make("parent");
    parent.SetActive(false);
    GameObject& child = make("child", &parent.transform());
    child.AddComponent<LifeProbe>();
    runFor(0.5);
    EXPECT_TRUE(debugLines().empty());

    parent.SetActive(true);
    // The callbacks held back since AddComponent run inside SetActive, before any further frame.
    EXPECT_EQ(takeLines(), (Strings{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, StartWaitsUntilTheBehaviourIsEnabled) {
    GameObject& go = make("a");
    go.AddComponent<DisablesItselfInAwake>();
    runFor(0.1);
    EXPECT_TRUE(debugLines().empty());
    go.GetComponent<DisablesItselfInAwake>()->SetEnabled(true);
    step();
    // Enabling late costs no extra frame: Start and the first Update fall in the same step.
    EXPECT_EQ(takeLines(), (Strings{"Start", "Update"}));
}

TEST_F(LifecycleTest, BehaviourAddedDuringUpdateWaitsForTheNextFrameAndStartsFirst) {
    make("a").AddComponent<Spawner>();
    step();
    Strings lines = takeLines();
    EXPECT_EQ(lines.front(), "spawner");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "late.Awake"), 1);
    // Awake has already run, but the new behaviour gets no Update in the frame that added it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "late.Update"), 0);

    step();
    Strings second = takeLines();
    // Joins both frames, so the check holds whether late.Start falls at the end of the first frame
    // or the beginning of the second.
    lines.insert(lines.end(), second.begin(), second.end());
    auto start = std::find(lines.begin(), lines.end(), "late.Start");
    auto update = std::find(lines.begin(), lines.end(), "late.Update");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "late.Start"), 1);
    EXPECT_EQ(std::count(second.begin(), second.end(), "late.Update"), 1);
    // Compares positions in the joined log. The counts above show that both lines exist, so
    // neither search ended at end().
    EXPECT_LT(start, update);
    EXPECT_LT(std::find(second.begin(), second.end(), "spawner"),
              std::find(second.begin(), second.end(), "late.Update"))
        << "creation order within a frame";
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndKeepItAfterARemoval) {
    for (const char* name : {"one", "two", "three"}) make(name).AddComponent<UpdateOnly>();
    step();
    EXPECT_EQ(takeLines(), (Strings{"one", "two", "three"}));

    Object::Destroy(GameObject::Find("two"));
    step();
    // Destroy only marks the object, so it still updates once in this frame.
    EXPECT_EQ(takeLines(), (Strings{"one", "two", "three"})) << "destroyed at the end of the frame";
    make("four").AddComponent<UpdateOnly>();
    step();
    // The new object goes to the end and does not take the place that was freed.
    EXPECT_EQ(takeLines(), (Strings{"one", "three", "four"}));
}

TEST_F(LifecycleTest, InstantiatedCopyIsAliveOnReturnAndStartsBeforeItsFirstUpdate) {
    GameObject& original = make("original");
    // The label is set after Awake has logged under the default one; those lines are cleared
    // below.
    original.AddComponent<LifeProbe>().label = "o";
    step();
    engine().log().clear();

    GameObject& copy = Object::Instantiate(original);
    EXPECT_EQ(takeLines(), (Strings{"o.Awake", "o.OnEnable"})) << "the copy, with its copied label";
    // The original still logs as "o", so a new label keeps the copy's lines apart within the same
    // frame.
    copy.GetComponent<LifeProbe>()->label = "c";
    step();
    Strings frame = takeLines();
    auto start = std::find(frame.begin(), frame.end(), "c.Start");
    auto update = std::find(frame.begin(), frame.end(), "c.Update");
    // A missing line would make find return end(), and the order check would then mean nothing.
    ASSERT_NE(start, frame.end());
    ASSERT_NE(update, frame.end());
    EXPECT_LT(start, update);
}

TEST_F(LifecycleTest, DestroyRunsDisableAndDestroyOnceForTheWholeSubtree) {
    GameObject& parent = make("parent");
    GameObject& child = make("child", &parent.transform());
    parent.AddComponent<LifeProbe>().label = "parent";
    child.AddComponent<LifeProbe>().label = "child";
    step();
    engine().log().clear();

    Object::Destroy(&parent);
    // A second request for the same object must not double the callbacks.
    Object::Destroy(&parent);
    step();
    Strings lines = takeLines();
    // The frame's own callbacks are logged first, so only the last four lines belong to the
    // destruction.
    Strings ends(lines.end() - 4, lines.end());
    // The whole subtree is disabled before any of it gets OnDestroy, parent first in both passes.
    EXPECT_EQ(ends, (Strings{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
    EXPECT_EQ(engine().objects().size(), 0u);
    step();
    EXPECT_TRUE(debugLines().empty());
}

TEST_F(LifecycleTest, OnDestroyOnlyForAwokenBehaviours) {
    GameObject& never = make("never");
    never.SetActive(false);
    never.AddComponent<EdgeProbe>();
    GameObject& disabled = make("disabled");
    disabled.AddComponent<EdgeProbe>();
    // OnDisable runs here and is cleared with the log, so it must not show up again at
    // destruction.
    disabled.GetComponent<EdgeProbe>()->SetEnabled(false);
    engine().log().clear();

    Object::Destroy(&never);
    Object::Destroy(&disabled);
    step();
    EXPECT_EQ(takeLines(), (Strings{"OnDestroy"}))
        << "only the awoken one, and no OnDisable for a disabled one";
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject& go = make("a");
    auto& probe = go.AddComponent<EdgeProbe>();
    go.AddComponent<UpdateOnly>();
    step();
    engine().log().clear();
    Object::Destroy(&probe);
    EXPECT_NE(go.GetComponent<EdgeProbe>(), nullptr) << "not before the end of the frame";
    step();
    Strings lines = takeLines();
    // UpdateOnly still logs the name "a" during the frame, and the probe's end comes after it.
    EXPECT_EQ(lines, (Strings{"a", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(go.GetComponent<EdgeProbe>(), nullptr);
    EXPECT_NE(go.GetComponent<UpdateOnly>(), nullptr);
}

}  // namespace
