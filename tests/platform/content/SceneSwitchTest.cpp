/*
 * Drives scene switches through the engine and checks when a switch takes effect, what outlives it
 * and what a refused request leaves behind. The fixture writes a project of three small scenes,
 * starts the engine on it and loads One, so a test begins with OneThing in the active scene.
 * LoadScene and LoadSceneAsync only record a request that a later part of a stepped frame carries
 * out, whereas loadNow switches before it returns. Two behaviours, registered by name so that
 * scene JSON can use them, make requests from inside frame callbacks. The tests tell the scenes
 * apart by their single object and by the active scene's name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "tests/platform/content/ContentFolder.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

// Asks for a scene switch in its Update and looks at the old scene in its LateUpdate.
class SwitchProbe : public engine::Behaviour {
  public:
    // Static because the probe sits in scene One and is gone after the switch, when the test reads
    // the result. The value outlives a test too, so it is reset before use.
    static inline bool oldSceneSeenInLateUpdate = false;
    std::string loadOnUpdate;

    void Update() override {
        if (loadOnUpdate.empty()) return;
        SceneManager::LoadScene(loadOnUpdate);
        // Clearing the name makes this a single request; the flag then tells LateUpdate of the
        // same frame to take its look.
        loadOnUpdate.clear();
        checkInLateUpdate = true;
    }
    void LateUpdate() override {
        // Only the frame that asked is recorded. Without the flag, a later LateUpdate could
        // overwrite the result.
        if (checkInLateUpdate) oldSceneSeenInLateUpdate = GameObject::Find("OneThing") != nullptr;
        checkInLateUpdate = false;
    }
    static void describe(engine::Describe<SwitchProbe>& d) {
        // Scene One leaves this field out, so the probe stays idle until a test sets the name
        // directly.
        d.field("loadOnUpdate", &SwitchProbe::loadOnUpdate);
    }

  private:
    bool checkInLateUpdate = false;
};

// Asks for the next scene as soon as it wakes, as a splash or loading scene may.
class MovesOn : public engine::Behaviour {
  public:
    std::string to;
    bool inAwake = true;  // else in OnEnable
    bool async = false;

    void Awake() override {
        if (inAwake) ask();
    }
    void OnEnable() override {
        if (!inAwake) ask();
    }
    static void describe(engine::Describe<MovesOn>& d) {
        // These keys must match the ones in the JSON that the moving-on test builds for scene Two.
        d.field("to", &MovesOn::to).field("inAwake", &MovesOn::inAwake).field("async", &MovesOn::async);
    }

  private:
    void ask() {
        // The operation returned by LoadSceneAsync is dropped here, so the switch must complete
        // without this component holding on to it.
        if (async)
            SceneManager::LoadSceneAsync(to);
        else
            SceneManager::LoadScene(to);
    }
};

class Scenes : public ::testing::Test {
  protected:
    void SetUp() override {
        // The types are registered before scene One is loaded, because its JSON refers to
        // SwitchProbe by this name.
        engine::TypeRegistry::global().add<SwitchProbe>("SwitchProbe");
        engine::TypeRegistry::global().add<MovesOn>("MovesOn");
        folder.writeProject({"One", "Two", "Three"});
        folder.writeScene("One",
                          R"({"objects": [{"name": "OneThing", "components": [{"type": "SwitchProbe"}]}]})");
        folder.writeScene("Two", R"({"objects": [{"name": "TwoThing"}]})");
        folder.writeScene("Three", R"({"objects": [{"name": "ThreeThing"}]})");
        folder.start();
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on One
        // being active.
        ASSERT_TRUE(folder.engine().system<engine::SceneManager>().loadNow("One", error)) << error;
    }

    void step() { folder.engine().step(0.02); }
    static std::string activeName() { return SceneManager::GetActiveScene().name; }

    testing_support::ContentFolder folder;
};

// With three scenes the valid indices are 0 to 2, so 3 and -1 both give null. Names are matched
// with their case: "Two" is index 1, while "two" gives -1.
TEST_F(Scenes, TheBuildListMapsIndicesToNames) {
    const engine::Project& project = folder.engine().system<engine::SceneManager>().project();
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
    ASSERT_NE(project.sceneAt(2), nullptr);
    EXPECT_EQ(*project.sceneAt(2), "Three");
    EXPECT_EQ(project.sceneAt(3), nullptr);
    EXPECT_EQ(project.sceneAt(-1), nullptr);
    EXPECT_EQ(project.buildIndexOf("Two"), 1);
    EXPECT_EQ(project.buildIndexOf("two"), -1);
    engine::Scene active = SceneManager::GetActiveScene();
    EXPECT_EQ(active.name, "One");
    EXPECT_EQ(active.buildIndex, 0);
    EXPECT_TRUE(active.IsValid());
}

TEST_F(Scenes, LoadSceneByNameSwitchesAtTheEndOfTheFrame) {
    GameObject::Find("OneThing")->GetComponent<SwitchProbe>()->loadOnUpdate = "Two";
    // The handle is compared as well as the name, since it identifies the loaded scene rather than
    // its entry in the build list.
    int oldHandle = SceneManager::GetActiveScene().handle;
    SwitchProbe::oldSceneSeenInLateUpdate = false;
    step();
    EXPECT_TRUE(SwitchProbe::oldSceneSeenInLateUpdate) << "the old scene must last until the frame ends";
    EXPECT_EQ(GameObject::Find("OneThing"), nullptr);
    EXPECT_NE(GameObject::Find("TwoThing"), nullptr);
    engine::Scene active = SceneManager::GetActiveScene();
    EXPECT_EQ(active.name, "Two");
    EXPECT_EQ(active.buildIndex, 1);
    EXPECT_NE(active.handle, oldHandle);
    EXPECT_TRUE(folder.errorLines().empty());
}

// Here the request comes from outside a frame, and still nothing changes until the next step.
TEST_F(Scenes, LoadSceneByIndexWaitsForTheFrame) {
    SceneManager::LoadScene(2);
    EXPECT_EQ(activeName(), "One");
    EXPECT_NE(GameObject::Find("OneThing"), nullptr);
    step();
    EXPECT_EQ(activeName(), "Three");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_EQ(GameObject::Find("OneThing"), nullptr);
    EXPECT_NE(GameObject::Find("ThreeThing"), nullptr);
}

TEST_F(Scenes, ObjectsKeptAcrossLoadsSurviveWithTheirChildren) {
    GameObject& keeper = GameObject::Create("Keeper");
    GameObject& child = GameObject::Create("KeeperChild", &keeper.transform());
    GameObject& dropped = GameObject::Create("Dropped");
    // A Ref tests false once its object is destroyed, so survival can be checked without touching
    // a plain reference that may dangle.
    engine::Ref<GameObject> keptRef(keeper), childRef(child), droppedRef(dropped);
    engine::Object::DontDestroyOnLoad(keeper);
    engine::Object::DontDestroyOnLoad(*GameObject::Find("OneThing"));  // one that came from content
    SceneManager::LoadScene("Two");
    step();
    // The second switch shows that being kept is not used up by the first load.
    SceneManager::LoadScene("Three");
    step();
    EXPECT_EQ(activeName(), "Three");
    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(child.transform().parent(), &keeper.transform());
    EXPECT_FALSE(droppedRef);
    EXPECT_NE(GameObject::Find("OneThing"), nullptr);
    EXPECT_EQ(GameObject::Find("TwoThing"), nullptr);
}

TEST_F(Scenes, AChildCannotBeKeptAloneAndGoesWithItsScene) {
    GameObject& parent = GameObject::Create("Parent");
    engine::Ref<GameObject> child(GameObject::Create("Child", &parent.transform()));
    // The child is not a root, so the call only logs an error and the child is still destroyed
    // with its parent's scene.
    engine::Object::DontDestroyOnLoad(*child);
    ASSERT_EQ(folder.errorLines().size(), 1u);
    EXPECT_NE(folder.errorLines()[0].find("'Parent/Child' is not a root object"), std::string::npos);
    SceneManager::LoadScene("Two");
    step();
    EXPECT_FALSE(child);
}

TEST_F(Scenes, AnUnknownSceneGivesAnErrorLineAndNoSwitch) {
    struct Case {
        void (*ask)();
        const char* expected;
    };
    // Each case is a lambda without captures, which converts to the plain function pointer in
    // Case.
    const Case cases[] = {
        {[] { SceneManager::LoadScene("Nowhere"); }, "LoadScene: scene 'Nowhere' is not in the build list"},
        {[] { SceneManager::LoadScene(3); }, "LoadScene: no scene at build index 3"},
        {[] { SceneManager::LoadScene(-1); }, "LoadScene: no scene at build index -1"},
        {[] { SceneManager::LoadSceneAsync(7); }, "LoadSceneAsync: no scene at build index 7"},
        {[] { SceneManager::LoadSceneAsync("Nowhere"); },
         "LoadSceneAsync: scene 'Nowhere' is not in the build list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Error lines pile up over the cases, so each case counts from its own starting point.
        size_t linesBefore = folder.errorLines().size();
        c.ask();
        ASSERT_EQ(folder.errorLines().size(), linesBefore + 1);
        EXPECT_EQ(folder.errorLines().back(), c.expected);
        // The extra frames would reveal a request that was queued despite the error, or an error
        // repeated each frame.
        for (int i = 0; i < 3; ++i) step();
        EXPECT_EQ(folder.errorLines().size(), linesBefore + 1);
        EXPECT_EQ(activeName(), "One");
        EXPECT_NE(GameObject::Find("OneThing"), nullptr);
    }
}

TEST_F(Scenes, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_NE(op, nullptr);
    // This must be set before the first step, or that step could already activate the scene.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress(), 0.0f);
    EXPECT_FALSE(op->isDone());
    // Progress goes from 0 to 0.9 in the first frame and then stays there for as long as
    // activation is refused; the old scene remains fully in place.
    for (int i = 0; i < 5; ++i) {
        step();
        EXPECT_FLOAT_EQ(op->progress(), 0.9f);
        EXPECT_FALSE(op->isDone());
        EXPECT_EQ(activeName(), "One");
        EXPECT_NE(GameObject::Find("OneThing"), nullptr);
    }
    op->allowSceneActivation = true;
    step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(activeName(), "Two");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
    EXPECT_EQ(GameObject::Find("OneThing"), nullptr);
    EXPECT_NE(GameObject::Find("TwoThing"), nullptr);
    EXPECT_TRUE(folder.errorLines().empty());
}

// Two asks for Three while the switch to Two is still waking its objects. That inner request must
// neither be lost nor be wiped out when the outer switch finishes.
TEST_F(Scenes, ASceneThatMovesOnAsItWakesIsNotHeldBack) {
    struct Case {
        const char* label;
        bool reachedAsync;  // how One switches to Two
        bool inAwake;       // where Two asks for Three
        bool asksAsync;     // how Two asks for Three
    };
    const Case cases[] = {
        {"async, then LoadScene in Awake", true, true, false},
        {"async, then LoadSceneAsync in Awake", true, true, true},
        {"async, then LoadScene in OnEnable", true, false, false},
        {"async, then LoadSceneAsync in OnEnable", true, false, true},
        {"LoadScene, then LoadScene in Awake", false, true, false},
        {"LoadScene, then LoadSceneAsync in OnEnable", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        // The previous case ended in Three, so each case goes back to One first.
        ASSERT_TRUE(folder.engine().system<engine::SceneManager>().loadNow("One", error)) << error;
        // The scene file is rewritten for each case with the engine already running, which works
        // because its text is read when the scene is loaded. The first case yields "inAwake":
        // true, "async": false.
        folder.writeScene("Two", std::string(R"({"objects": [{"name": "TwoThing", "components": [
            {"type": "MovesOn", "to": "Three", "inAwake": )") +
                                     (c.inAwake ? "true" : "false") + R"(, "async": )" +
                                     (c.asksAsync ? "true" : "false") + "}]}]}");
        std::shared_ptr<engine::AsyncOperation> op;
        if (c.reachedAsync)
            op = SceneManager::LoadSceneAsync("Two");
        else
            SceneManager::LoadScene("Two");
        // Six frames leave room for both switches, including those that go through the async path.
        for (int i = 0; i < 6; ++i) step();
        // The operation exists only in the async cases. It must count as done even though its
        // scene was replaced right away.
        if (op) {
            EXPECT_TRUE(op->isDone());
        }
        EXPECT_EQ(activeName(), "Three");
        EXPECT_NE(GameObject::Find("ThreeThing"), nullptr);
        EXPECT_TRUE(folder.errorLines().empty());
    }
}

TEST_F(Scenes, AsyncLoadOfAnUnknownSceneNeverCompletes) {
    // An unknown index still returns an operation, not null, so a caller that waits on isDone
    // would wait forever.
    auto op = SceneManager::LoadSceneAsync(9);
    ASSERT_NE(op, nullptr);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(activeName(), "One");
}

TEST_F(Scenes, ABrokenSceneInTheBuildListKeepsTheCurrentOne) {
    // Two is in the build list, so the request is accepted; the unknown layer makes the load
    // itself fail later, during a step.
    folder.writeScene("Two", R"({"objects": [{"name": "TwoThing", "layer": "Nope"}]})");
    auto op = SceneManager::LoadSceneAsync("Two");
    step();
    step();
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(activeName(), "One");
    EXPECT_NE(GameObject::Find("OneThing"), nullptr);
    EXPECT_EQ(GameObject::Find("TwoThing"), nullptr);
    // Exactly one line after two steps means that the failed load is not tried again each frame.
    ASSERT_EQ(folder.errorLines().size(), 1u);
    EXPECT_NE(folder.errorLines()[0].find("scenes/Two.json: object 'TwoThing', field 'layer'"),
              std::string::npos)
        << folder.errorLines()[0];
}

}  // namespace
