/*
 * Checks calls that a behaviour schedules by name with Invoke and InvokeRepeating. A Caller
 * records the method, scaled time and frame of each call that runs, and a test schedules calls on
 * it, moves the engine clock with step or runFor, then compares the record. Nothing runs until the
 * clock moves, so scheduling has to come before stepping. Several Caller methods also schedule or
 * cancel calls from inside a running call.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

using engine::Behaviour;
using engine::GameObject;
using engine::Object;
using engine::Time;

namespace {

// Keeps the scaled time and frame of every call.
class Caller : public Behaviour {
  public:
    struct Call {
        std::string method;
        float time;
        int frame;
    };
    std::vector<Call> calls;
    // Starts true, so the later check for false also proves that Once really ran.
    bool invokingInside = true;
    int chainLeft = 0;

    void Fire() { note("Fire"); }
    void Tick() { note("Tick"); }
    void Once() {
        note("Once");
        invokingInside = IsInvoking("Once");
    }
    void Chain() {
        note("Chain");
        // The count is tested before it drops: with chainLeft 2 the calls see 2, 1 and 0, so two
        // of them reschedule and Chain runs three times.
        if (chainLeft-- > 0) Invoke("Chain", 0.5f);
    }
    void Soon() {
        note("Soon");
        Invoke("Fire", 0);
    }
    void StopTicking() {
        note("StopTicking");
        CancelInvoke("Tick");
    }

    static void describe(engine::Describe<Caller>& d) {
        // These strings must match the ones the tests pass to Invoke and CancelInvoke.
        d.method("Fire", &Caller::Fire)
            .method("Tick", &Caller::Tick)
            .method("Once", &Caller::Once)
            .method("Chain", &Caller::Chain)
            .method("Soon", &Caller::Soon)
            .method("StopTicking", &Caller::StopTicking);
    }

    std::vector<float> timesOf(const std::string& method) const {
        std::vector<float> out;
        for (const Call& c : calls)
            if (c.method == method) out.push_back(c.time);
        return out;
    }

  private:
    void note(const char* method) { calls.push_back({method, Time::time(), Time::frameCount()}); }
};

class InvokeTest : public testing_support::EngineTest {
  protected:
    Caller& caller() { return make("caller").AddComponent<Caller>(); }
};

TEST_F(InvokeTest, InvokeRunsExactlyOnTime) {
    Caller& c = caller();
    c.Invoke("Fire", 2.0f);
    EXPECT_TRUE(c.IsInvoking("Fire"));
    EXPECT_TRUE(c.IsInvoking());
    runFor(1.98);
    EXPECT_TRUE(c.calls.empty());
    // The last 0.02 s brings the clock to 2.0, so the call may come neither a frame early nor a
    // frame late.
    step(0.02);
    EXPECT_EQ(c.timesOf("Fire"), std::vector<float>{2.0f});
    EXPECT_FALSE(c.IsInvoking("Fire"));
    runFor(1.0);
    EXPECT_EQ(c.calls.size(), 1u);
}

TEST_F(InvokeTest, RepeatingRunsAfterTheFirstDelayThenAtTheRate) {
    Caller& c = caller();
    c.InvokeRepeating("Tick", 1.0f, 0.5f);
    runFor(2.5);
    // The end is included: the call due at 2.5 runs in the frame that reaches 2.5. The extra
    // parentheses stop the macro from splitting the list at its commas.
    EXPECT_EQ(c.timesOf("Tick"), (std::vector<float>{1.0f, 1.5f, 2.0f, 2.5f}));
    EXPECT_TRUE(c.IsInvoking("Tick"));
}

TEST_F(InvokeTest, CancelByNameOrAll) {
    Caller& c = caller();
    c.InvokeRepeating("Tick", 0.1f, 0.1f);
    c.Invoke("Fire", 0.5f);
    c.CancelInvoke("Tick");
    EXPECT_FALSE(c.IsInvoking("Tick"));
    EXPECT_TRUE(c.IsInvoking("Fire"));
    runFor(1.0);
    EXPECT_EQ(c.timesOf("Tick").size(), 0u);
    EXPECT_EQ(c.timesOf("Fire").size(), 1u);

    c.InvokeRepeating("Tick", 0.1f, 0.1f);
    c.Invoke("Fire", 0.5f);
    c.CancelInvoke();
    EXPECT_FALSE(c.IsInvoking());
    runFor(1.0);
    // The one call is Fire from the first half; the cancelled pair adds nothing.
    EXPECT_EQ(c.calls.size(), 1u);
}

TEST_F(InvokeTest, ARepeatingCallCanBeCancelledFromAnotherCall) {
    Caller& c = caller();
    c.InvokeRepeating("Tick", 0.1f, 0.1f);
    c.Invoke("StopTicking", 0.35f);
    runFor(1.0);
    // Ticks at 0.1, 0.2 and 0.3 get through before StopTicking runs at 0.35.
    EXPECT_EQ(c.timesOf("Tick").size(), 3u);
}

TEST_F(InvokeTest, KeepsRunningWhileDisabledOrInactive) {
    struct Case {
        const char* name;
        bool disable;
        bool deactivate;
    };
    for (const Case& k : {Case{"disabled", true, false}, Case{"inactive", false, true}}) {
        SCOPED_TRACE(k.name);
        Caller& c = caller();
        c.InvokeRepeating("Tick", 0.1f, 0.1f);
        if (k.disable) c.SetEnabled(false);
        if (k.deactivate) c.gameObject().SetActive(false);
        runFor(0.5);
        EXPECT_EQ(c.timesOf("Tick").size(), 5u);
    }
}

TEST_F(InvokeTest, EndsWhenTheBehaviourIsDestroyed) {
    Caller& c = caller();
    GameObject& go = c.gameObject();
    c.InvokeRepeating("Tick", 0.1f, 0.1f);
    step();
    // Destruction waits for the end of the frame, so the next step is needed before the queue can
    // be checked.
    Object::Destroy(&c);
    step();
    // The entry must leave the queue, not just be skipped when it comes due.
    EXPECT_EQ(engine().invokes().pending(), 0u);
    runFor(1.0);
    EXPECT_EQ(go.GetComponent<Caller>(), nullptr);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(InvokeTest, TimeScaleZeroHoldsThem) {
    Caller& c = caller();
    c.Invoke("Fire", 0.5f);
    Time::SetTimeScale(0.0f);
    // Delays count scaled time, so these two seconds use up none of the 0.5.
    runFor(2.0);
    EXPECT_TRUE(c.calls.empty());
    Time::SetTimeScale(1.0f);
    runFor(0.5);
    EXPECT_EQ(c.calls.size(), 1u);
}

TEST_F(InvokeTest, ACallIsOffTheQueueWhileItRunsAndMayInvokeItselfAgain) {
    Caller& c = caller();
    c.Invoke("Once", 0.1f);
    c.chainLeft = 2;
    c.Invoke("Chain", 0.5f);
    runFor(3.0);
    EXPECT_FALSE(c.invokingInside);
    EXPECT_EQ(c.timesOf("Chain"), (std::vector<float>{0.5f, 1.0f, 1.5f}));
}

TEST_F(InvokeTest, ZeroDelayFromInsideADelayedCallWaitsForTheNextFrame) {
    Caller& c = caller();
    c.Invoke("Soon", 0.1f);
    runFor(0.3);
    ASSERT_EQ(c.calls.size(), 2u);
    EXPECT_EQ(c.calls[0].method, "Soon");
    EXPECT_EQ(c.calls[1].method, "Fire");
    // Soon asks for Fire with no delay, yet Fire must not join the pass already running, or a call
    // that reschedules itself at zero could hold up the frame for ever.
    EXPECT_EQ(c.calls[1].frame, c.calls[0].frame + 1);
}

TEST_F(InvokeTest, ZeroDelayFromOutsideRunsInTheComingFrame) {
    Caller& c = caller();
    c.Invoke("Fire", 0);
    step();
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_EQ(c.calls[0].frame, 1);
}

TEST_F(InvokeTest, HugeOrEndlessDelaysNeverComeDue) {
    Caller& c = caller();
    c.Invoke("Fire", std::numeric_limits<float>::infinity());
    // Close to the largest float, so it is finite but still far beyond any time the test reaches.
    c.Invoke("Fire", 3e38f);
    c.InvokeRepeating("Tick", std::numeric_limits<float>::max(), 1.0f);
    runFor(1.0);
    EXPECT_TRUE(c.calls.empty());
    // A call that never comes due still counts as pending.
    EXPECT_TRUE(c.IsInvoking("Fire"));
}

TEST_F(InvokeTest, UnknownMethodGivesOneErrorLineAndSchedulesNothing) {
    Caller& c = caller();
    c.Invoke("Nope", 0.1f);
    EXPECT_EQ(errorLines().size(), 1u);
    c.InvokeRepeating("Nope", 0.1f, 0.1f);
    EXPECT_EQ(errorLines().size(), 2u);
    EXPECT_NE(errorLines()[0].find("Nope"), std::string::npos) << errorLines()[0];
    EXPECT_FALSE(c.IsInvoking());
    runFor(0.5);
    // The errors come when scheduling, so running on adds no more.
    EXPECT_EQ(errorLines().size(), 2u);
}

}  // namespace
