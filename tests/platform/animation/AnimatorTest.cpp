/*
 * Drives an Animator in a test engine and checks its state changes, triggers, events, parameters,
 * errors and the poses it gives to child objects. A typical test builds an AnimatorGraph, hands it
 * to animatorWith, which wraps it in a controller on a game object, then advances time with step
 * or runFor and reads the result back. EventReceiver records the calls that animation events make
 * by name. A plain step is a 0.02 s frame, and many expected values count such frames exactly, so
 * one frame more or less can end in another state. PosedRobot adds a hip and an arm for the pose
 * tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorGraph;
using engine::AnimatorParameterType;
using engine::GameObject;

namespace {

// Notes when animation events reach it, with the game time of each call.
class EventReceiver : public engine::Behaviour {
  public:
    // Both lists grow together in note, so entry i of one belongs to entry i of the other.
    std::vector<std::string> calls;
    std::vector<float> times;
    Animator* replay = nullptr;  // set: the handler restarts this animator's "Attack"

    void Expolsion() { note("Expolsion"); }
    void Count(int n) { note("Count " + std::to_string(n)); }
    // Records itself first and then switches the state from inside the event call, which lets a
    // test see what happens to events still due in that frame. With replay null it only records.
    void Restart() {
        note("Restart");
        if (replay) replay->Play("Idle");
    }
    // Makes the methods reachable by name. An event carries only a string, so the text here must
    // match the one in the graph exactly; a name that nothing on the object answers to ends in the
    // "has no receiver" error.
    static void describe(engine::Describe<EventReceiver>& d) {
        d.method("Expolsion", &EventReceiver::Expolsion)
            .method("Count", &EventReceiver::Count)
            .method("Restart", &EventReceiver::Restart);
    }

  private:
    void note(std::string what) {
        calls.push_back(std::move(what));
        // Read at the moment of the call, so it gives the time of the frame that fired the event:
        // one due at 0.25 s is noted at 0.26.
        times.push_back(engine::Time::time());
    }
};

// The time is a fraction of the clip, not seconds: in a 0.1 s clip an event at 0.2 falls due after
// 0.02 s. Without an argument the event carries an empty MessageArg, for methods that take
// nothing.
engine::AnimationEvent event(float time, std::string method, engine::MessageArg argument = {}) {
    return engine::AnimationEvent{time, std::move(method), std::move(argument)};
}

class AnimatorTest : public testing_support::EngineTest {
  protected:
    // Uses the given object, or a new one named "Robot" when on is null; the expected error texts
    // quote that name. The graph is moved into the controller, whose constructor throws for an
    // unsound graph. The object owns the returned component, so the reference is good only while
    // that object keeps it.
    Animator& animatorWith(AnimatorGraph graph, GameObject* on = nullptr) {
        GameObject& object = on ? *on : make("Robot");
        auto& animator = object.AddComponent<Animator>();
        animator.controller = AnimatorController(std::move(graph));
        return animator;
    }

    // Idle loops; a "HitRecoil" trigger plays Hit (half a second, once), which returns to Idle
    // when its clip ends.
    static AnimatorGraph recoilGraph() {
        AnimatorGraph g;
        g.parameters = {{"HitRecoil", AnimatorParameterType::Trigger}};
        // The first state listed is the one the animator starts in. "Idle" gives only its name and
        // takes the default length of one second.
        g.states = {{"Idle"}, {"Hit", 0.5f, false}};
        // The 1.0 is an exit time counted in plays of the clip: with no conditions to meet, Hit
        // leaves once its whole clip has run.
        g.transitions = {{"Idle", "Hit", {{"HitRecoil"}}}, {"Hit", "Idle", {}, 1.0f}};
        return g;
    }
};

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesItUp) {
    Animator& animator = animatorWith(recoilGraph());
    // The start state can be read before any frame has run.
    EXPECT_EQ(animator.currentStateName(), "Idle");

    animator.SetTrigger("HitRecoil");
    EXPECT_TRUE(animator.IsTriggerSet("HitRecoil"));
    step();
    EXPECT_EQ(animator.currentStateName(), "Hit");
    EXPECT_FALSE(animator.IsTriggerSet("HitRecoil")) << "the transition uses the trigger up";

    // Nothing in Hit tests the trigger: set again, it waits there until Idle can use it.
    animator.SetTrigger("HitRecoil");
    // The frame that entered Hit already played 0.02 s of it, so this ends at 0.42 s, short of the
    // clip's 0.5 s.
    runFor(0.4);
    EXPECT_EQ(animator.currentStateName(), "Hit");
    EXPECT_TRUE(animator.IsTriggerSet("HitRecoil"));
    // Four of these five frames bring the clip to 0.5 s, and the fifth takes the exit transition.
    runFor(0.1);  // the clip has ended: back to Idle, where the waiting trigger fires next frame
    EXPECT_EQ(animator.currentStateName(), "Idle");
    step();
    EXPECT_EQ(animator.currentStateName(), "Hit");
    EXPECT_FALSE(animator.IsTriggerSet("HitRecoil"));
}

TEST_F(AnimatorTest, TriggersCanBeSetByNameFromMessagesAndEvents) {
    Animator& animator = animatorWith(recoilGraph());
    // The name goes in once as a std::string and once as a character literal; both forms have to
    // reach the method.
    animator.gameObject().SendMessage("SetTrigger", std::string("HitRecoil"));
    EXPECT_TRUE(animator.IsTriggerSet("HitRecoil"));
    animator.gameObject().SendMessage("ResetTrigger", "HitRecoil");
    EXPECT_FALSE(animator.IsTriggerSet("HitRecoil"));
    // GoogleTest builds the streamed text only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(AnimatorTest, ResetTriggerClearsItBeforeAnyTransitionSeesIt) {
    Animator& animator = animatorWith(recoilGraph());
    animator.SetTrigger("HitRecoil");
    animator.ResetTrigger("HitRecoil");
    // Had the trigger survived, Hit would have started in the first of these frames and, being 0.5
    // s long, would still be playing at the check.
    runFor(0.2);
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ClipEndTransitionWaitsForTheWholeClip) {
    Animator& animator = animatorWith(recoilGraph());
    animator.Play("Hit");
    runFor(0.5);  // 25 frames: the clip has just reached its end
    EXPECT_EQ(animator.currentStateName(), "Hit");
    EXPECT_NEAR(animator.normalizedTime(), 1.0f, 1e-5f);
    // Reaching the end and leaving are two frames: the clip stands at 1.0 after one, and the next
    // takes the transition.
    step();
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlayStartsTheStateFromItsStartEvenWhenItIsPlaying) {
    AnimatorGraph g;
    // The values of a state are its name, length in seconds, whether it loops, its speed and its
    // events.
    g.states = {{"Idle"}, {"Attack", 1.0f, true, 1.0f, {event(0.0f, "Expolsion")}}};
    Animator& animator = animatorWith(std::move(g));
    auto& receiver = animator.gameObject().AddComponent<EventReceiver>();

    animator.Play("Attack");
    // Half of a one-second loop passes the start only once; the event would fall due again at 1.0
    // s.
    runFor(0.5);
    EXPECT_EQ(receiver.calls.size(), 1u) << "the event at the start fires once";
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-5f);

    animator.Play("Attack");
    // Play moves the time at once, with no frame needed, so an exact comparison holds.
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    step();
    EXPECT_EQ(receiver.calls.size(), 2u) << "a restart passes the start again";

    // The second argument is where to start, as a fraction of the clip.
    animator.Play("Attack", 0.25f);
    EXPECT_EQ(animator.normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateIsAnErrorAndChangesNothing) {
    Animator& animator = animatorWith(recoilGraph());
    // Idle is given some play first, so a failed Play that restarted it would read 0 instead of
    // 0.1.
    runFor(0.1);
    animator.Play("Death");
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_NEAR(animator.normalizedTime(), 0.1f, 1e-5f);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(errorLines()[0], "Animator on 'Robot': Play: no state 'Death'");
}

TEST_F(AnimatorTest, EventsCallMethodsByNameAtTheirTimeOnEveryLoop) {
    AnimatorGraph g;
    // The later event is listed first, so the order of the calls has to come from the times and
    // not from the list. The 3 is passed on to Count.
    g.states = {{"Jump", 1.0f, true, 1.0f, {event(0.5f, "Expolsion"), event(0.25f, "Count", 3)}}};
    Animator& animator = animatorWith(std::move(g));
    auto& receiver = animator.gameObject().AddComponent<EventReceiver>();

    // Stops one frame short of the event at 0.5. The 1.02 s that follow end at 1.5 s, in the
    // middle of the second loop and on the frame of its last event.
    runFor(0.48);
    EXPECT_EQ(receiver.calls, std::vector<std::string>{"Count 3"});
    runFor(1.02);
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Count 3", "Expolsion", "Count 3", "Expolsion"}));
    ASSERT_EQ(receiver.times.size(), 4u);
    // Frames end at multiples of 0.02 s: 0.24 is still before the event and 0.26 is past it. The
    // second loop repeats this one second later.
    EXPECT_FLOAT_EQ(receiver.times[0], 0.26f) << "the first frame at or past a quarter";
    EXPECT_FLOAT_EQ(receiver.times[1], 0.5f);
    EXPECT_FLOAT_EQ(receiver.times[2], 1.26f);
    EXPECT_FLOAT_EQ(receiver.times[3], 1.5f);
}

TEST_F(AnimatorTest, EventsOfOneFrameRunInTimeOrderAndStopWhenAHandlerSwitchesState) {
    AnimatorGraph g;
    // Attack lasts as long as the single frame below, so its three events fall due together and
    // are sorted to 0.1, 0.2, 0.9. Restart then plays Idle, and the event at 0.9 is dropped
    // because its state is no longer the one playing.
    g.states = {{"Idle"},
                {"Attack",
                 0.1f,
                 true,
                 1.0f,
                 {event(0.9f, "Expolsion"), event(0.2f, "Restart"), event(0.1f, "Count", 1)}}};
    Animator& animator = animatorWith(std::move(g));
    auto& receiver = animator.gameObject().AddComponent<EventReceiver>();
    receiver.replay = &animator;

    animator.Play("Attack");
    step(0.1);  // the whole clip in one frame
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Count 1", "Restart"}));
    EXPECT_EQ(animator.currentStateName(), "Idle");
}

TEST_F(AnimatorTest, EventsGoToTheChosenReceiverInsteadOfItsOwnObject) {
    GameObject& body = make("Body");
    auto& onBody = body.AddComponent<EventReceiver>();
    GameObject& model = make("Model", &body.transform());
    auto& onModel = model.AddComponent<EventReceiver>();
    AnimatorGraph g;
    g.states = {{"Jump", 1.0f, true, 1.0f, {event(0.5f, "Expolsion")}}};
    // The animator sits on Model while the chosen receiver is its parent Body. Both carry an
    // EventReceiver, so a call that goes to the wrong one shows up.
    Animator& animator = animatorWith(std::move(g), &model);
    animator.eventReceiver = engine::Ref<GameObject>(&body);
    runFor(0.5);
    EXPECT_EQ(onBody.calls, std::vector<std::string>{"Expolsion"});
    EXPECT_TRUE(onModel.calls.empty());
    // onBody must not be read after this.
    engine::Object::Destroy(&onBody);
    animator.eventReceiver = nullptr;
    // Playback stands at 0.5 s, so one more second reaches 1.5 s and the event falls due exactly
    // once more.
    runFor(1);
    EXPECT_EQ(onModel.calls, std::vector<std::string>{"Expolsion"}) << "none: its own object again";
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReported) {
    AnimatorGraph g;
    // An event at 0 falls due in the first frame, so a single step is enough to raise the error.
    g.states = {{"Idle", 1.0f, true, 1.0f, {event(0.0f, "Nobody")}}};
    animatorWith(std::move(g));
    step();
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(errorLines()[0], "SendMessage Nobody has no receiver on 'Robot'");
}

TEST_F(AnimatorTest, ConditionsCompareParametersWithTheirThresholds) {
    // Each row sets one parameter to value, tests it against threshold and says in moves whether A
    // should change to B. The rows where both are 0.1, or both 2 with Less, show that Greater and
    // Less are strict. For a Bool, a value other than 0 stands for true.
    struct Case {
        AnimatorParameterType type;
        AnimatorConditionMode mode;
        float threshold;
        float value;
        bool moves;
    } cases[] = {
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 1, true},
        {AnimatorParameterType::Bool, AnimatorConditionMode::If, 0, 0, false},
        {AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 0, true},
        {AnimatorParameterType::Bool, AnimatorConditionMode::IfNot, 0, 1, false},
        {AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.1f, 0.7f, true},
        {AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.1f, 0.1f, false},
        {AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.1f, -0.5f, true},
        {AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.1f, 0.1f, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2, 2, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2, 3, false},
        {AnimatorParameterType::Int, AnimatorConditionMode::NotEqual, 2, 3, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2, 3, true},
        {AnimatorParameterType::Int, AnimatorConditionMode::Less, 2, 2, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        AnimatorGraph g;
        g.parameters = {{"p", c.type}};
        g.states = {{"A"}, {"B"}};
        g.transitions = {{"A", "B", {{"p", c.mode, c.threshold}}}};
        // Every case gets an object of its own, and animators of earlier cases stay in the scene
        // without being checked again. index is already one ahead when the failure message is
        // built, hence the index - 1 there.
        Animator& animator = animatorWith(std::move(g), &make("Case" + std::to_string(index++)));
        // The setter has to fit the declared type: one of another type is refused with an error,
        // and the test ends by expecting none.
        if (c.type == AnimatorParameterType::Bool) animator.SetBool("p", c.value != 0);
        if (c.type == AnimatorParameterType::Float) animator.SetFloat("p", c.value);
        if (c.type == AnimatorParameterType::Int) animator.SetInteger("p", static_cast<int>(c.value));
        step();
        EXPECT_EQ(animator.IsInState("B"), c.moves) << "case " << index - 1;
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndRestartOnlyWhenAllowed) {
    AnimatorGraph g;
    g.parameters = {{"Dead", AnimatorParameterType::Bool}, {"Hit", AnimatorParameterType::Trigger}};
    g.states = {{"Idle"}, {"Run"}, {"Death", 2.0f, false}, {"Recoil", 0.5f, false}};
    // With no conditions and an exit time of 0, Idle's own transition is ready in the first frame,
    // and it is listed first. Death can win only because transitions from "Any" are tried before
    // it. The final true lets Recoil restart while it is already playing; Death keeps the default,
    // which does not.
    g.transitions = {{"Idle", "Run", {}, 0.0f},
                     {"Any", "Death", {{"Dead", AnimatorConditionMode::If}}},
                     {"Any", "Recoil", {{"Hit"}}, std::nullopt, true}};
    Animator& animator = animatorWith(std::move(g));
    animator.SetBool("Dead", true);
    step();
    EXPECT_EQ(animator.currentStateName(), "Death") << "before Idle's own transition";
    // Dead stays true throughout. The entering frame played 0.02 s and these 50 add 1 s, so Death
    // is at 1.02 s of 2 s, or 0.51. Restarted every frame it would stay near 0.01.
    runFor(1.0);
    EXPECT_NEAR(animator.normalizedTime(), 0.51f / 1.0f, 0.02f) << "Death is not restarted every frame";

    // Dead has to be false before Recoil plays, or its transition from "Any" would pull the
    // animator back to Death.
    animator.SetBool("Dead", false);
    animator.SetTrigger("Hit");
    step();
    runFor(0.2);
    animator.SetTrigger("Hit");
    step();
    EXPECT_EQ(animator.currentStateName(), "Recoil");
    // Without the restart Recoil would have played 0.02 + 0.2 + 0.02 s, which is 0.48 of its clip
    // and not 0.04.
    EXPECT_NEAR(animator.normalizedTime(), 0.02f / 0.5f, 1e-5f) << "a restart allowed to itself";
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndTheTimeScaleHoldsItUnlessUnscaled) {
    AnimatorGraph g;
    g.parameters = {{"Rest", AnimatorParameterType::Bool}};
    g.states = {{"Walk", 2.0f, true, 0.5f}, {"Sit"}};
    g.transitions = {{"Walk", "Sit", {{"Rest"}}}};
    Animator& animator = animatorWith(std::move(g));
    animator.speed = 4.0f;
    runFor(0.5);
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-5f) << "0.5 s x 4 x 0.5 over a 2 s clip";

    engine::Time::SetTimeScale(0.0f);
    // The transition to Sit has no exit time, so Rest alone would let it fire in the next frame
    // that moves time forward.
    animator.SetBool("Rest", true);
    runFor(0.5);
    EXPECT_EQ(animator.currentStateName(), "Walk") << "a paused game takes no transition";
    EXPECT_NEAR(animator.normalizedTime(), 0.5f, 1e-5f);
    // The time scale is still 0 here; counting unscaled time is what lets this one frame take the
    // waiting transition.
    animator.useUnscaledTime = true;
    step();
    EXPECT_EQ(animator.currentStateName(), "Sit");
}

TEST_F(AnimatorTest, SwitchedOffItFreezesAndHiddenItStartsOverOnShow) {
    Animator& animator = animatorWith(recoilGraph());
    animator.Play("Hit");
    runFor(0.2);
    animator.SetEnabled(false);
    // Time spent switched off is not caught up: Hit stays at 0.2 s of its 0.5 s, and the first
    // frame after switching on makes that 0.22 s, or 0.44.
    runFor(0.2);
    EXPECT_EQ(animator.currentStateName(), "Hit");
    EXPECT_NEAR(animator.normalizedTime(), 0.4f, 1e-5f);
    animator.SetEnabled(true);
    step();
    EXPECT_NEAR(animator.normalizedTime(), 0.44f, 1e-5f) << "goes on from where it froze";

    animator.SetTrigger("HitRecoil");
    // Hiding the object resets the state, unlike switching off the component. No frame runs before
    // the checks, so no transition can use the trigger up.
    animator.gameObject().SetActive(false);
    animator.gameObject().SetActive(true);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_EQ(animator.normalizedTime(), 0.0f);
    EXPECT_TRUE(animator.IsTriggerSet("HitRecoil")) << "parameters keep their values";
}

TEST_F(AnimatorTest, BareAnimatorTakesAnyParameterNameOnFirstUse) {
    // With no controller there is no list of parameters to check names against, so each setter
    // creates the one it names.
    auto& animator = make("Robot").AddComponent<Animator>();
    animator.SetFloat("Vspeed", 0.75f);
    animator.SetBool("Jump", true);
    animator.SetInteger("Combo", 3);
    animator.SetTrigger("Punch");
    EXPECT_EQ(animator.GetFloat("Vspeed"), 0.75f);
    EXPECT_TRUE(animator.GetBool("Jump"));
    EXPECT_EQ(animator.GetInteger("Combo"), 3);
    EXPECT_TRUE(animator.IsTriggerSet("Punch"));
    EXPECT_FALSE(animator.GetBool("Never")) << "an unknown name reads as its default";
    // One for each setter: reading "Never" has not added it.
    EXPECT_EQ(animator.parameters().size(), 4u);
    EXPECT_EQ(animator.currentStateName(), "");
    step();
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(AnimatorTest, DeclaredParametersStartAtTheirDefaultsAndRejectWrongUse) {
    AnimatorGraph g;
    engine::AnimatorParameter fade{"Fade", AnimatorParameterType::Bool};
    fade.defaultBool = true;
    engine::AnimatorParameter speed{"Speed", AnimatorParameterType::Float};
    speed.defaultFloat = 1.5f;
    g.parameters = {fade, speed};
    Animator& animator = animatorWith(std::move(g));
    EXPECT_TRUE(animator.GetBool("Fade"));
    EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);

    // The second call makes the same mistake as the first and adds no second line. "Fades" is
    // refused because a graph that declares its parameters takes no others.
    animator.SetFloat("Fade", 2.0f);
    animator.SetFloat("Fade", 3.0f);
    animator.SetBool("Fades", false);
    EXPECT_TRUE(animator.GetBool("Fade")) << "a wrong-typed set changes nothing";
    EXPECT_FALSE(animator.HasParameter("Fades"));
    EXPECT_EQ(errorLines(), (std::vector<std::string>{
                                "Animator on 'Robot': SetFloat: parameter 'Fade' is a Bool, not a Float",
                                "Animator on 'Robot': no parameter 'Fades'"}))
        << "each mistake is reported once";
}

TEST_F(AnimatorTest, UnsoundGraphBuiltInCodeIsRefused) {
    AnimatorGraph g;
    g.parameters = {{"Run", AnimatorParameterType::Float}};
    g.states = {{"Idle"}, {"Idle"}};
    // Together with the repeated state this makes four problems in one graph. problems() collects
    // them all, states before transitions, instead of stopping at the first; the controller's
    // constructor throws instead.
    g.transitions = {{"Idle", "Walk", {{"Run", AnimatorConditionMode::If}}}, {"Idle", "Idle"}};
    EXPECT_EQ(g.problems(),
              (std::vector<std::string>{
                  "states[1]: state 'Idle' is listed twice", "transitions[0].to: no state 'Walk'",
                  "transitions[0].conditions[0]: this test does not fit parameter 'Run', a Float",
                  "transitions[1]: needs conditions or an exit time, or it would fire at once"}));
    EXPECT_THROW(AnimatorController{g}, std::invalid_argument);
}

TEST_F(AnimatorTest, CopiesShareTheGraphButPlayOnTheirOwn) {
    Animator& original = animatorWith(recoilGraph());
    GameObject& copy = engine::Object::Instantiate(original.gameObject());
    auto* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    // Equal identity means both animators refer to one graph. State and triggers belong to each
    // animator, so the trigger set on the copy leaves the original in Idle.
    EXPECT_EQ(copied->controller.identity(), original.controller.identity());
    copied->SetTrigger("HitRecoil");
    step();
    EXPECT_EQ(copied->currentStateName(), "Hit");
    EXPECT_EQ(original.currentStateName(), "Idle");
}

// A robot whose hip rests turned and raised, and an arm: Idle holds the arm out; Walk swings the hip
// once per play, played at the "Speed" parameter, and bobs the arm twice a play. Each way the
// poses blend over 0.2 s.
class PosedRobot : public AnimatorTest {
  protected:
    void SetUp() override {
        // The children get their names and rest pose before the animator is added, because poses
        // find them by name below the robot and are applied on top of that rest.
        GameObject& robot = make("Robot");
        hip = &make("HipL", &robot.transform()).transform();
        hip->SetLocalPosition({0.3f, 0.9f, 0});
        hip->SetLocalRotation(hipRest);
        arm = &make("ArmL", &robot.transform()).transform();
        AnimatorGraph g;
        g.parameters = {{"Speed", AnimatorParameterType::Float}};
        // Idle turns the arm by a fixed -8 degrees and does not mention the hip. Walk gives the
        // arm no rotation, so that part returns to rest while the arm bobs. Walk keeps the default
        // length of one second, so "Speed" is its number of plays a second.
        g.states = {{.name = "Idle", .length = 3.0f, .poses = {{.target = "ArmL", .rotation = {0, 0, -8}}}},
                    {.name = "Walk",
                     .speedParameter = "Speed",
                     .poses = {{.target = "HipL", .swing = {30, 0, 0}},
                               {.target = "ArmL", .bob = {0, 0.05f, 0}, .cycles = 2}}}};
        // Both tests are strict, so a speed of exactly 0.5 meets neither and keeps the current
        // state.
        g.transitions = {{.from = "Idle",
                          .to = "Walk",
                          .conditions = {{"Speed", AnimatorConditionMode::Greater, 0.5f}},
                          .duration = 0.2f},
                         {.from = "Walk",
                          .to = "Idle",
                          .conditions = {{"Speed", AnimatorConditionMode::Less, 0.5f}},
                          .duration = 0.2f}};
        animator = &animatorWith(std::move(g), &robot);
    }
    // Degrees between the hip's rotation and its rest turned by euler.
    float hipOff(engine::Vector3 euler) const {
        // The extra turn is multiplied on the right, so euler is taken about the hip's own,
        // already turned axes.
        return engine::Quaternion::Angle(hip->localRotation(), hipRest * engine::Quaternion::Euler(euler));
    }

    const engine::Quaternion hipRest = engine::Quaternion::Euler(0, 0, 10);
    engine::Transform* hip = nullptr;
    engine::Transform* arm = nullptr;
    Animator* animator = nullptr;
};

TEST_F(PosedRobot, StatesPoseTheirObjectsFromRestAtTheSpeedParameterAndBlendBetween) {
    step();
    EXPECT_LT(engine::Quaternion::Angle(arm->localRotation(), engine::Quaternion::Euler(0, 0, -8)), 0.01f);
    EXPECT_LT(hipOff({}), 0.01f) << "a state that does not pose the hip leaves it at rest";
    EXPECT_EQ(hip->localPosition(), engine::Vector3(0.3f, 0.9f, 0));

    animator->SetFloat("Speed", 2.5f);  // 2.5 plays a second: 0.05 of a play per 0.02 s frame
    // 20 frames of 0.05 make exactly one play, which is the start of a cycle again. The 0.2 s
    // blend is over by half-way, so Idle no longer adds anything.
    runFor(0.4);
    ASSERT_TRUE(animator->IsInState("Walk"));
    EXPECT_NEAR(animator->normalizedTime(), 1.0f, 1e-4f);
    EXPECT_LT(hipOff({30, 0, 0}), 0.05f) << "a cycle's start is the swing's forward peak";
    EXPECT_LT(engine::Quaternion::Angle(arm->localRotation(), engine::Quaternion::identity()), 0.01f)
        << "Idle's arm pose has faded out";
    EXPECT_NEAR(arm->localPosition().y, 0.05f, 1e-4f);
    // Ten more frames are half a play: the swing is at its opposite end, while the bob, at two
    // cycles a play, is at its top again.
    runFor(0.2);
    EXPECT_LT(hipOff({-30, 0, 0}), 0.05f) << "half a play later it is back";
    EXPECT_NEAR(arm->localPosition().y, 0.05f, 1e-4f) << "the bob runs two cycles a play";

    animator->SetFloat("Speed", 0.0f);  // the walk stops where it is and fades into Idle
    // At speed 0 the hip's swing stays at -30 while Walk fades. Half of the 0.2 s blend leaves -15
    // on the hip and brings in half of the arm's -8, which is -4.
    runFor(0.1);
    ASSERT_TRUE(animator->IsInState("Idle"));
    EXPECT_LT(hipOff({-15, 0, 0}), 0.05f) << "half-way through the blend";
    EXPECT_LT(engine::Quaternion::Angle(arm->localRotation(), engine::Quaternion::Euler(0, 0, -4)), 0.05f);
    runFor(0.2);
    EXPECT_LT(hipOff({}), 0.01f);
    EXPECT_EQ(hip->localPosition(), engine::Vector3(0.3f, 0.9f, 0));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(PosedRobot, APoseOfAMissingObjectIsReportedOnceAndTheRestStillMove) {
    // At the scene root the hip is out of reach of a search below the robot. Walk wants to pose it
    // in frame after frame, yet only one error is expected.
    hip->SetParent(nullptr);  // no longer below the animator when it first poses
    step();
    animator->SetFloat("Speed", 2.5f);
    runFor(0.4);
    EXPECT_NEAR(arm->localPosition().y, 0.05f, 1e-4f);
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{"Animator on 'Robot': no object 'HipL' below it to pose"});

    // A paused game holds the pose.
    engine::Time::SetTimeScale(0.0f);
    const engine::Vector3 held = arm->localPosition();
    // Frames still run at a time scale of 0 but add no play, so the position can be compared
    // exactly.
    runFor(0.1);
    EXPECT_EQ(arm->localPosition(), held);
}

}  // namespace
