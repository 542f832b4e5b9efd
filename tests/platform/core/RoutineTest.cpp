/*
 * Checks how coroutines started on a behaviour run, wait, stop and fail. Runner supplies routines
 * that log a line with the scaled time and the frame at their steps, so a test starts some of
 * them, advances the engine by whole frames and then compares or counts the debug lines. Starting
 * a routine already runs it up to its first wait, so lines appear before a frame has passed. Tests
 * that loop over ways of stopping build a fresh engine per case, which keeps the log and the count
 * of running routines separate.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

using engine::Behaviour;
using engine::Coroutine;
using engine::Debug;
using engine::GameObject;
using engine::NextFrame;
using engine::Object;
using engine::Ref;
using engine::Routine;
using engine::Time;
using engine::WaitForSeconds;
using Strings = std::vector<std::string>;

namespace {

// Each routine logs "<name> <step> t=<scaled ms> f=<frame>" at every step.
class Runner : public Behaviour {
  public:
    // Filled from the handle that StartCoroutine returns, which is after the routine has run to
    // its first wait. StopsItself() can therefore read it only once it has passed a co_await.
    Coroutine self;
    Ref<GameObject> missing;

    Routine Wait(float seconds) {
        note("Wait", 0);
        co_await WaitForSeconds{seconds};
        note("Wait", 1);
    }
    Routine Frames() {
        note("Frames", 0);
        co_await NextFrame{};
        note("Frames", 1);
        co_await NextFrame{};
        note("Frames", 2);
    }
    Routine Forever() {
        // No end condition: the routine goes on until it is stopped or its object is deactivated
        // or destroyed.
        for (int i = 0;; ++i) {
            note("Forever", i);
            co_await WaitForSeconds{0.1f};
        }
    }
    Routine Broken() {
        note("Broken", 0);
        co_await NextFrame{};
        note("Broken", 1);
        // Nothing assigns the reference, so reaching through it ends the routine here and step 2
        // is not logged.
        Debug::Log(missing->name);
        note("Broken", 2);
    }
    Routine StopsItself() {
        note("StopsItself", 0);
        co_await NextFrame{};
        // Does not cut the body off at this line: step 1 is still logged, and the routine ends at
        // the co_await after it.
        StopCoroutine(self);
        note("StopsItself", 1);
        co_await NextFrame{};
        note("StopsItself", 2);
    }
    // Takes the string by value, so the coroutine frame keeps its own copy across the wait. A
    // reference could dangle once the caller's temporary is gone.
    Routine Greet(std::string who) {
        co_await NextFrame{};
        Debug::Log("hello " + who);
    }
    void NotARoutine() {}

    // StartCoroutine(name) finds routines by the names given here. NotARoutine is listed although
    // it returns void, to provoke the error for a name that exists but cannot be started.
    static void describe(engine::Describe<Runner>& d) {
        d.method("Frames", &Runner::Frames)
            .method("Forever", &Runner::Forever)
            .method("Greet", &Runner::Greet)
            .method("NotARoutine", &Runner::NotARoutine);
    }

  private:
    void note(const char* name, int step) {
        // Adds 0.5 before the cast truncates, so a float time a hair below 1.02 s still prints as
        // 1020.
        Debug::Log(std::string(name) + " " + std::to_string(step) +
                   " t=" + std::to_string(static_cast<long>(Time::time() * 1000.0f + 0.5f)) +
                   " f=" + std::to_string(Time::frameCount()));
    }
};

class RoutineTest : public testing_support::EngineTest {
  protected:
    Runner& runner() { return make("runner").AddComponent<Runner>(); }
    long count(const std::string& prefix) const {
        long n = 0;
        // With start position 0, rfind can match only at the beginning of the line, which makes
        // this a starts-with test that adds 0 or 1.
        for (const std::string& line : debugLines()) n += line.rfind(prefix, 0) == 0;
        return n;
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesOnScaledTime) {
    Runner& r = runner();
    step();
    Coroutine handle = r.StartCoroutine(r.Wait(1.0f));
    EXPECT_TRUE(handle);
    EXPECT_EQ(debugLines(), (Strings{"Wait 0 t=20 f=1"}));
    // 49 frames of 20 ms bring the clock from 20 to 1000 ms, one frame short of the 1020 ms at
    // which the wait ends.
    runFor(0.98);
    EXPECT_EQ(debugLines().size(), 1u);
    step();
    EXPECT_EQ(debugLines().back(), "Wait 1 t=1020 f=51");
    EXPECT_EQ(engine().routines().running(), 0u);
}

TEST_F(RoutineTest, ScaleZeroHoldsTimedWaitsButNotFrameWaits) {
    Runner& r = runner();
    Time::SetTimeScale(0.0f);
    r.StartCoroutine(r.Wait(0.1f));
    r.StartCoroutine(r.Frames());
    // Frames keep passing while the scaled clock stands still, so Frames() finishes and Wait()
    // does not.
    runFor(1.0);
    EXPECT_EQ(count("Wait 1"), 0);
    EXPECT_EQ(count("Frames 2"), 1);
    Time::SetTimeScale(1.0f);
    runFor(0.1);
    EXPECT_EQ(count("Wait 1"), 1);
}

TEST_F(RoutineTest, NextFrameAndZeroSecondsResumeOnTheFollowingFrame) {
    Runner& r = runner();
    step();
    r.StartCoroutine(r.Frames());
    r.StartCoroutine(r.Wait(0.0f));
    step();
    step();
    // Both resume on frame 2, in the order they were started. A wait of zero seconds does not
    // continue within the frame that started it.
    EXPECT_EQ(debugLines(), (Strings{"Frames 0 t=20 f=1", "Wait 0 t=20 f=1", "Frames 1 t=40 f=2",
                                     "Wait 1 t=40 f=2", "Frames 2 t=60 f=3"}));
}

TEST_F(RoutineTest, StartedByNameWithAnArgument) {
    Runner& r = runner();
    EXPECT_TRUE(r.StartCoroutine("Frames"));
    EXPECT_TRUE(r.StartCoroutine("Greet", std::string("a rather long name that does not fit inline")));
    step();
    EXPECT_EQ(count("Frames 1"), 1);
    EXPECT_EQ(count("hello a rather long name that does not fit inline"), 1);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(RoutineTest, StartByAnUnknownOrNonRoutineNameGivesOneErrorLine) {
    Runner& r = runner();
    for (const char* name : {"Missing", "NotARoutine"}) {
        SCOPED_TRACE(name);
        // Drops the line logged for the previous name, so that the count of one holds for each
        // name.
        engine().log().clear();
        EXPECT_FALSE(r.StartCoroutine(name));
        ASSERT_EQ(errorLines().size(), 1u);
        EXPECT_NE(errorLines()[0].find(name), std::string::npos) << errorLines()[0];
    }
    EXPECT_EQ(engine().routines().running(), 0u);
}

TEST_F(RoutineTest, StopByHandleByNameOrAll) {
    struct Case {
        const char* how;
        long foreverSteps;  // steps of the Forever routine after 1 s
        long framesSteps;   // steps of the Frames routine
    };
    // Forever logs step 0 during StartCoroutine, so it leaves 1 line even when stopped before the
    // first frame. Frames reaches 3 lines when left alone and stays at 1 when all are stopped.
    for (const Case& c : {Case{"handle", 1, 3}, Case{"name", 1, 3}, Case{"all", 1, 1}}) {
        SCOPED_TRACE(c.how);
        // Objects created from here on log to this engine, so the results are read from
        // fresh.log() and not through the fixture's helpers.
        engine::Engine fresh;
        auto& r = GameObject::Create("runner").AddComponent<Runner>();
        Coroutine forever = r.StartCoroutine("Forever");
        r.StartCoroutine(r.Frames());
        if (std::string(c.how) == "handle") r.StopCoroutine(forever);
        if (std::string(c.how) == "name") r.StopCoroutine("Forever");
        if (std::string(c.how) == "all") r.StopAllCoroutines();
        fresh.runFor(1.0, 0.02);
        long forevers = 0, frames = 0;
        for (const std::string& line : fresh.log().debugLines()) {
            forevers += line.rfind("Forever", 0) == 0;
            frames += line.rfind("Frames", 0) == 0;
        }
        EXPECT_EQ(forevers, c.foreverSteps);
        EXPECT_EQ(frames, c.framesSteps);
    }
}

TEST_F(RoutineTest, DisablingKeepsItRunningDeactivatingOrDestroyingStopsIt) {
    struct Case {
        const char* how;
        bool keepsRunning;
    };
    for (const Case& c : {Case{"disable", true}, Case{"deactivate", false}, Case{"destroy", false}}) {
        SCOPED_TRACE(c.how);
        engine::Engine fresh;
        auto& r = GameObject::Create("runner").AddComponent<Runner>();
        r.StartCoroutine(r.Forever());
        const std::string how = c.how;
        if (how == "disable") r.SetEnabled(false);
        if (how == "deactivate") r.gameObject().SetActive(false);
        // The frames below carry out the destruction, so r must not be used after them in this
        // case. Only the deactivate case touches it again.
        if (how == "destroy") Object::Destroy(&r.gameObject());
        fresh.runFor(0.5, 0.02);
        // One line at the start and one per 0.1 s make 1 + 5 = 6 in 0.5 s. A stopped routine keeps
        // just its first line.
        EXPECT_EQ(fresh.log().debugLines().size(), c.keepsRunning ? 6u : 1u);
        if (how == "deactivate") {
            r.gameObject().SetActive(true);
            fresh.runFor(0.5, 0.02);
            EXPECT_EQ(fresh.log().debugLines().size(), 1u) << "a stopped routine does not come back";
        }
        EXPECT_EQ(fresh.routines().running(), c.keepsRunning ? 1u : 0u);
    }
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    Runner& r = runner();
    r.gameObject().SetActive(false);
    // Calling r.Frames() only creates the routine. Its body would begin inside StartCoroutine,
    // which refuses here, hence no debug line.
    EXPECT_FALSE(r.StartCoroutine(r.Frames()));
    EXPECT_EQ(errorLines().size(), 1u);
    EXPECT_TRUE(debugLines().empty());
}

TEST_F(RoutineTest, MissingReferenceEndsOnlyThatRoutineWithOneErrorLine) {
    Runner& r = runner();
    r.StartCoroutine(r.Broken());
    r.StartCoroutine(r.Forever());
    runFor(0.5);
    EXPECT_EQ(count("Broken 1"), 1);
    EXPECT_EQ(count("Broken 2"), 0);
    // The failure on the first frame removes Broken alone; Forever still logs its 6 lines and is
    // the one left running.
    EXPECT_EQ(count("Forever"), 6);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("missing reference"), std::string::npos) << errorLines()[0];
    EXPECT_EQ(engine().routines().running(), 1u);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndEndsAtItsNextWait) {
    Runner& r = runner();
    r.self = r.StartCoroutine(r.StopsItself());
    runFor(0.2);
    EXPECT_EQ(count("StopsItself 1"), 1);
    EXPECT_EQ(count("StopsItself 2"), 0);
    EXPECT_EQ(engine().routines().running(), 0u);
}

}  // namespace
