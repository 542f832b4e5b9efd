/*
 * Drives a robot's PlayerController with simulated keys and axes and reads the result from the
 * animator's parameters, the PlayerHit preference, the audio records and the error lines. Steps
 * last 0.02 s by default, so the limits of a tenth of a second are checked by running 0.08 s, when
 * a state must still hold, and then one step more. Timers started by one punch can run into the
 * next, so tests that want a clean start wait them out first. The last test covers a small spinner
 * that turns by frame, not by time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/combat/PlayerController.h"
#include "game/combat/rotatePlayerScripr.h"
#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::PlayerPrefs;
using engine::Vector3;
using game::PlayerController;
using game::PrefKeys::PlayerHit;

// Walks its character controller the same way every frame, as the character kit does.
class Walker : public engine::Behaviour {
  public:
    Vector3 velocity;
    void Update() override {
        GetComponent<engine::CharacterController>()->Move(velocity * engine::Time::deltaTime());
    }
};

// The robot as the level has it: the body that walks, the jump effect as its first child, the model
// with its animator below, a spark effect elsewhere.
class PlayerControllerTest : public testing_support::GameTest {
  protected:
    PlayerControllerTest() {
        robot = &make("Robot");
        robot->AddComponent<engine::CharacterController>();
        auto& voice = robot->AddComponent<engine::AudioSource>();
        // Playing at the start would add a Bump record that the counts must not contain.
        voice.playOnAwake = false;
        voice.clip = engine::Ref<engine::AudioClip>(bump.get());
        jumpEffect = &make("JumpEffect", &robot->transform());
        animator = &make("Model", &robot->transform()).AddComponent<engine::Animator>();
        spark = &make("Spark");
        controller = &robot->AddComponent<PlayerController>();
        controller->Spark = engine::Ref<GameObject>(spark);
        // The first step starts the controller, which hides both effects, so tests begin with them
        // off.
        step();
    }
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
    int bumps() const {
        const auto& played = engine_->system<engine::AudioSystem>().played();
        return static_cast<int>(std::count_if(
            played.begin(), played.end(), [](const engine::AudioPlayRecord& r) { return r.clip == "Bump"; }));
    }
    int punchesSet() const {
        return animator->GetBool("Punch1") + animator->GetBool("Punch2") + animator->GetBool("Punch3");
    }
    static std::string punchBool(int type) { return "Punch" + std::to_string(type + 1); }
    void punch() {
        input().tapKey(KeyCode::H);
        step();
    }

    std::unique_ptr<engine::AudioClip> bump = std::make_unique<engine::AudioClip>("Bump");
    std::unique_ptr<engine::AudioClip> thud = std::make_unique<engine::AudioClip>("Thud");
    GameObject* robot = nullptr;
    GameObject* jumpEffect = nullptr;
    GameObject* spark = nullptr;
    engine::Animator* animator = nullptr;
    PlayerController* controller = nullptr;
};

TEST_F(PlayerControllerTest, StartsWithBothEffectsHiddenAndFeedsTheStickToTheModelsAnimator) {
    EXPECT_FALSE(jumpEffect->activeSelf());
    EXPECT_FALSE(spark->activeSelf());
    input().setAxis("Vertical", 0.75f);
    input().setAxis("Horizontal", -0.5f);
    step();
    EXPECT_FLOAT_EQ(animator->GetFloat("Vspeed"), 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Hspeed"), -0.5f);
    controller->Expolsion();
    EXPECT_TRUE(jumpEffect->activeSelf());
    spark->SetActive(true);
    controller->DisableSpark();
    EXPECT_FALSE(spark->activeSelf());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(PlayerControllerTest, APunchIsLiveForExactlyATenthOfASecond) {
    bool seen[3] = {};
    // Each round lasts 0.1 s after the punch, so no stop is left over for the next. With even
    // odds, 30 throws miss one of the three kinds about once in 64,000 runs.
    for (int i = 0; i < 30; ++i) {
        punch();
        const int type = controller->punchType();
        ASSERT_GE(type, 0);
        ASSERT_LE(type, 2);
        seen[type] = true;
        EXPECT_TRUE(animator->GetBool(punchBool(type)));
        EXPECT_EQ(punchesSet(), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerHit), 1);
        runFor(0.08);
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerHit), 1) << "0.08 s in";
        step();
        EXPECT_EQ(PlayerPrefs::GetInt(PlayerHit), 0) << "0.1 s in";
        EXPECT_EQ(punchesSet(), 0);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << "all three punches are thrown";
}

TEST_F(PlayerControllerTest, ATouchButtonPunchesByNameAsTheKeyDoes) {
    ASSERT_TRUE(controller->CallMethod("Punch"));
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerHit), 1);
    EXPECT_EQ(punchesSet(), 1);
    runFor(0.1);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerHit), 0);
}

// The first punch's stop ends the second one early and leaves the first punch's bool set.
TEST_F(PlayerControllerTest, EachPunchSoundsItsClipOverTheBumpAndWithoutOneIsSilent) {
    punch();
    EXPECT_TRUE(engine().system<engine::AudioSystem>().played().empty()) << "no punch sound given";
    controller->punchSound = engine::Ref<engine::AudioClip>(thud.get());
    punch();
    runFor(0.2);
    punch();
    // The first of the three punches had no clip, so two thuds are expected.
    int thuds = 0;
    for (const auto& r : engine().system<engine::AudioSystem>().played()) {
        thuds += r.clip == "Thud";
        EXPECT_EQ(r.kind, engine::AudioPlayKind::OneShot) << "a one-shot: it does not cut a bump short";
    }
    EXPECT_EQ(thuds, 2);
    EXPECT_TRUE(errorLines().empty());

    // A robot without a speaker still punches, and says what is missing once.
    engine::Object::Destroy(robot->GetComponent<engine::AudioSource>());
    // The step lets the removal happen and the 0.2 s lets the last punch's stop clear PlayerHit,
    // so the 1 read below comes from the new punch.
    step();
    runFor(0.2);
    punch();
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerHit), 1);
    EXPECT_EQ(errorLines().size(), 1u);
}

TEST_F(PlayerControllerTest, TwoPunchesWithinATenthEndTogetherAndCanLeaveTheFirstBoolSet) {
    uint32_t seed = 1;
    // Looks for a seed whose first two draws from 0 to 2 differ, so that the two punches are of
    // different kinds; the seed is set again afterwards because the search used those draws up.
    for (;; ++seed) {
        engine::Random::InitState(seed);
        const int first = engine::Random::Range(0, 3);
        if (engine::Random::Range(0, 3) != first) break;
    }
    engine::Random::InitState(seed);
    punch();
    const int first = controller->punchType();
    // Counted from the first punch, the second comes at 0.04 + 0.02 = 0.06 s. The first stop, at
    // 0.1 s, clears PlayerHit and the bool of the latest kind, which is the second's; the second
    // stop, at 0.16 s, clears that same bool again, so neither resets the first.
    runFor(0.04);
    punch();
    const int second = controller->punchType();
    ASSERT_NE(first, second);
    runFor(0.02);
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerHit), 1);
    step();  // 0.1 s after the first
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerHit), 0);
    EXPECT_FALSE(animator->GetBool(punchBool(second)));
    EXPECT_TRUE(animator->GetBool(punchBool(first)));
    runFor(0.1);  // the second stop clears the second punch's bool again
    EXPECT_EQ(PlayerPrefs::GetInt(PlayerHit), 0);
    EXPECT_TRUE(animator->GetBool(punchBool(first))) << "until a later punch of its kind clears it";
}

TEST_F(PlayerControllerTest, HeldJumpStaysSetAndEndsATenthAfterRelease) {
    input().setKey(KeyCode::Space, true);
    // 25 frames are 0.5 s, five times the stop's delay, so a stop left by an early frame of the
    // hold would show up here.
    for (int frame = 0; frame < 25; ++frame) {
        step();
        ASSERT_TRUE(animator->GetBool("Jump")) << "frame " << frame << " of the hold";
        if (frame == 10) controller->Expolsion();
        if (frame == 11) {
            EXPECT_FALSE(jumpEffect->activeSelf()) << "the hold hides the effect each frame";
        }
    }
    input().setKey(KeyCode::Space, false);
    // Time counts from the last frame with the key down: still set at 0.08 s, cleared at 0.1 s.
    runFor(0.08);
    EXPECT_TRUE(animator->GetBool("Jump"));
    step();
    EXPECT_FALSE(animator->GetBool("Jump"));
    runFor(0.5);
    EXPECT_FALSE(animator->GetBool("Jump"));
}

TEST_F(PlayerControllerTest, PushingIntoWhatItTouchesBumpsOncePerSecondOrFlinches) {
    struct Case {
        const char* tag;
        int bumps;  // over 2.5 s of pushing
        bool flinches;
    } const cases[] = {{game::Tags::City, 3, false}, {game::Tags::Enemy, 0, true}, {"Untagged", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject& wall = make(std::string("Wall ") + c.tag);
        wall.SetTag(c.tag);
        // The wall's near face is 1.2 - 0.25 = 0.95 ahead, so at 2 units per second the robot
        // touches it early in the run. One bump at the first touch and one after each further
        // second make 3 in 2.5 s.
        wall.transform().SetPosition(robot->transform().position() + Vector3(0, 1, 1.2f));
        wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 0.5f});
        auto& walker = robot->AddComponent<Walker>();
        walker.velocity = {0, 0, 2};
        const int before = bumps();
        bool flinched = false;
        for (int frame = 0; frame < 125; ++frame) {
            step();
            // Gathered over all frames, because the flinch may clear again before the run ends.
            flinched |= animator->GetBool("GetHit");
        }
        EXPECT_EQ(bumps() - before, c.bumps);
        EXPECT_EQ(flinched, c.flinches);
        engine::Object::Destroy(&walker);
        engine::Object::Destroy(&wall);
        // Outlasts the one-second pause between bumps and the flinch, so neither carries into the
        // next case.
        runFor(1.2);
        EXPECT_FALSE(animator->GetBool("GetHit")) << "cleared 0.1 s after the last touch";
        robot->transform().SetPosition({0, 0, 0});
        step();
    }
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(PlayerControllerTest, WithoutItsAnimatorEachFrameStopsWithOneErrorLine) {
    engine::Object::Destroy(animator);
    step();
    // Counted after the first step without the animator, so that just the errors of one frame are
    // compared.
    const size_t before = errorLines().size();
    step();
    EXPECT_EQ(errorLines().size(), before + 1);
}

class RotatePlayerScriprTest : public testing_support::GameTest {};

TEST_F(RotatePlayerScriprTest, TurnsOneDegreeAboutItsOwnZEachFrameWhateverTheFrameTime) {
    for (double dt : {0.01, 0.05}) {
        GameObject& spinner = make("Spinner");
        spinner.transform().SetEulerAngles({0, 90, 0});
        spinner.AddComponent<game::rotatePlayerScripr>();
        for (int frame = 0; frame < 30; ++frame) step(dt);
        // Multiplying on the right turns about the spinner's own z: 30 frames of one degree make
        // 30 degrees, whether they span 0.3 s or 1.5 s.
        const engine::Quaternion expected =
            engine::Quaternion::Euler(0, 90, 0) * engine::Quaternion::Euler(0, 0, 30);
        EXPECT_LT(engine::Quaternion::Angle(spinner.transform().rotation(), expected), 0.01f) << "dt " << dt;
        engine::Object::Destroy(&spinner);
        step();
    }
}

}  // namespace
