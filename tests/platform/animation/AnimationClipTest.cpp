/*
 * Checks the clip player that turns an object while a clip runs. The fixture builds an object with
 * a looping clip and a clip that plays once, starts the first, and the tests then run time forward
 * and read the clip time and the yaw. Clip time and pose are separate: starting a clip afresh
 * resets its time but leaves the rotation already reached.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "support/TestEngine.h"

using engine::Animation;
using engine::AnimationClipInfo;
using engine::Vector3;

namespace {

class AnimationClipTest : public testing_support::EngineTest {
  protected:
    // A rotor turning 90 degrees a second about y, and a one-second wave that plays once.
    Animation& rotor() {
        auto& animation = make("Heli").AddComponent<Animation>();
        animation.clips = {AnimationClipInfo{"Spin", 1.0f, true, {0.0f, 90.0f, 0.0f}},
                           AnimationClipInfo{"Wave", 1.0f, false, {}}};
        animation.Play();
        return animation;
    }
    float yaw(const Animation& a) { return a.transform().localEulerAngles().y; }
};

TEST_F(AnimationClipTest, PlaysItsFirstClipAndTurnsTheObjectAsItPlays) {
    Animation& animation = rotor();
    EXPECT_TRUE(animation.isPlaying());
    EXPECT_TRUE(animation.IsPlaying("Spin"));
    runFor(0.5);
    EXPECT_NEAR(yaw(animation), 45.0f, 1e-3f);
    // 1.1 s have passed in total, and a loop of 1 s leaves 0.1 on the clip.
    runFor(0.6);
    EXPECT_NEAR(animation.time(), 0.1f, 1e-4f) << "a looping clip starts over";
}

TEST_F(AnimationClipTest, SwitchedOffItStopsPlayingAndHoldsItsPose) {
    Animation& animation = rotor();
    runFor(0.5);
    animation.SetEnabled(false);
    EXPECT_FALSE(animation.isPlaying());
    runFor(1.0);
    EXPECT_NEAR(yaw(animation), 45.0f, 1e-3f) << "the rotor has stopped";

    animation.SetEnabled(true);
    EXPECT_TRUE(animation.IsPlaying("Spin"));
    EXPECT_EQ(animation.time(), 0.0f) << "switched on, it plays its clip afresh";
    // The rotation goes on from the 45 degrees it held: another 0.5 s at 90 degrees a second gives
    // 90, although the clip time started again from 0.
    runFor(0.5);
    EXPECT_NEAR(yaw(animation), 90.0f, 1e-3f);
}

TEST_F(AnimationClipTest, WithoutPlayOnEnableItGoesOnFromWhereItWasSwitchedOff) {
    Animation& animation = rotor();
    animation.playOnEnable = false;
    runFor(0.3);
    animation.SetEnabled(false);
    animation.SetEnabled(true);
    EXPECT_NEAR(animation.time(), 0.3f, 1e-4f);
}

TEST_F(AnimationClipTest, AClipThatDoesNotLoopEndsAtItsLength) {
    Animation& animation = rotor();
    ASSERT_TRUE(animation.Play("Wave"));
    // Just short of the 1 s length, so the clip still plays; the next step carries it to its end
    // and the playing clip's name becomes empty.
    runFor(0.98);
    EXPECT_TRUE(animation.IsPlaying("Wave"));
    step();
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.playingClip(), "");
}

TEST_F(AnimationClipTest, UnknownClipOrNoClipsIsAnError) {
    auto& animation = make("Empty").AddComponent<Animation>();
    EXPECT_FALSE(animation.Play());
    EXPECT_FALSE(animation.Play("Spin"));
    EXPECT_FALSE(animation.isPlaying());
    // Each failed Play() returns false and logs one line naming the object; with no clips at all,
    // the message depends on whether a name was asked for.
    ASSERT_EQ(errorLines().size(), 2u);
    EXPECT_EQ(errorLines()[0], "Animation on 'Empty': Play: it has no clips");
    EXPECT_EQ(errorLines()[1], "Animation on 'Empty': Play: no clip 'Spin'");
}

}  // namespace
