/*
 * Plays clips through AudioSource components and checks what AudioSystem reports about them. Two
 * views are read: voices() holds the sounds that are on now, held ones included, and played() is a
 * log that keeps entries after their sound has ended. Sound runs on real time, so the time scale
 * does not slow it, while AudioListener's pause and volume act on the whole engine. Tests start a
 * sound, run frames of 0.02 s and check on which frame it ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioPlayKind;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using engine::Vector3;

namespace {

class AudioSourceTest : public testing_support::EngineTest {
  protected:
    // At normal pitch these are 25 and 5 whole frames, so both clips end exactly on a frame.
    AudioSourceTest() {
        beep->duration = 0.5f;
        click->duration = 0.1f;
    }

    // The clip is set only after the component has been added, so the default play on awake finds
    // none and stays silent; counts of played() therefore start at zero. The source gets a plain
    // pointer, and the fixture owns the clip.
    AudioSource& source(const std::string& name = "Speaker") {
        auto& s = make(name).AddComponent<AudioSource>();
        s.clip = beep.get();
        return s;
    }
    AudioSystem& audio() { return engine().system<AudioSystem>(); }

    std::unique_ptr<AudioClip> beep = std::make_unique<AudioClip>("Beep");
    std::unique_ptr<AudioClip> click = std::make_unique<AudioClip>("Click");
};

TEST_F(AudioSourceTest, PlayRunsToTheClipEndOnRealTime) {
    AudioSource& s = source();
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    runFor(0.3);
    EXPECT_NEAR(s.time(), 0.3f, 1e-6f);
    engine::Time::SetTimeScale(0.0f);  // the game's pause does not hold sound
    // Together with the first 0.3 s this makes 0.48 s of real time, one frame short of the end.
    runFor(0.18);
    EXPECT_TRUE(s.isPlaying());
    step();
    EXPECT_FALSE(s.isPlaying()) << "ends exactly half a second after it started";
    EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioSourceTest, PitchScalesHowLongAClipPlays) {
    struct Case {
        float pitch;
        double lasts;
    } cases[] = {{1.0f, 0.5}, {2.0f, 0.25}, {0.5f, 1.0}, {1.25f, 0.4}};
    // A clip lasts its duration divided by the pitch: 0.5 / 1.25 = 0.4 s, so that sound is still
    // on at 0.38 s and over a frame later.
    for (const Case& c : cases) {
        AudioSource& s = source("Pitch" + std::to_string(c.pitch));
        s.pitch = c.pitch;
        s.Play();
        runFor(c.lasts - 0.02);
        EXPECT_TRUE(s.isPlaying()) << "pitch " << c.pitch;
        step();
        EXPECT_FALSE(s.isPlaying()) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, NoPitchHoldsTheSound) {
    AudioSource& s = source();
    s.Play();
    runFor(0.1);
    // A pitch of 0 moves the clip forward by nothing, so it neither advances nor reaches its end.
    s.pitch = 0.0f;
    runFor(1.0);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1f, 1e-6f);
}

TEST_F(AudioSourceTest, LoopStartsOverAndStopEndsIt) {
    AudioSource& s = source();
    s.loop = true;
    s.Play();
    // Two whole passes of 0.5 s and 0.2 s of the third.
    runFor(1.2);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.2f, 1e-6f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheStartAsANewVoice) {
    AudioSource& s = source();
    s.Play();
    runFor(0.3);
    // Copied before the second Play, which replaces this voice instead of adding one beside it.
    const uint64_t first = audio().voices().at(0).id;
    s.Play();
    EXPECT_EQ(s.time(), 0.0f);
    ASSERT_EQ(audio().voices().size(), 1u);
    EXPECT_NE(audio().voices()[0].id, first);
}

TEST_F(AudioSourceTest, OneShotsPlayAlongsideAndEndOnTheirOwn) {
    AudioSource& s = source();
    s.volume = 0.8f;
    s.Play();
    // The scale given here multiplies the source's own volume: 0.8 x 0.5 = 0.4, as checked in the
    // log below.
    s.PlayOneShot(click.get(), 0.5f);
    s.PlayOneShot(click.get());
    EXPECT_EQ(audio().voices().size(), 3u);
    runFor(0.1);
    EXPECT_EQ(audio().voices().size(), 1u) << "the clicks ended after their own 0.1 s";
    EXPECT_TRUE(s.isPlaying());

    // Applies to the beep, which is still playing, and keeps it on for the rest of the test.
    s.loop = true;
    s.PlayOneShot(click.get());
    runFor(0.1);
    EXPECT_EQ(audio().voices().size(), 1u) << "a one-shot never loops";
    s.PlayOneShot(click.get());
    s.Stop();
    EXPECT_TRUE(audio().voices().empty()) << "Stop ends one-shots too";

    // One Play and four one-shots; ending or stopping them removes voices but not log entries.
    ASSERT_EQ(audio().played().size(), 5u);
    EXPECT_EQ(audio().played()[1].kind, AudioPlayKind::OneShot);
    EXPECT_FLOAT_EQ(audio().played()[1].volume, 0.4f);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySoundButThoseThatIgnoreIt) {
    AudioSource& music = source("Music");
    AudioSource& menuClick = source("MenuClick");
    menuClick.playsWhilePaused = true;
    music.Play();
    menuClick.Play();
    runFor(0.1);

    AudioListener::pause = true;
    EXPECT_TRUE(AudioListener::pause);
    // MenuClick has 0.4 s left and ends during the pause, so the music's voice is the only one
    // remaining and sits at index 0.
    runFor(2.0);
    EXPECT_TRUE(music.isPlaying()) << "held, not ended";
    EXPECT_NEAR(music.time(), 0.1f, 1e-6f);
    EXPECT_FALSE(menuClick.isPlaying()) << "played out through the pause";
    EXPECT_TRUE(audio().voices().at(0).held);

    AudioListener::pause = false;
    runFor(0.2);
    EXPECT_NEAR(music.time(), 0.3f, 1e-6f);
}

TEST_F(AudioSourceTest, SourcePauseHoldsOnlyThatSource) {
    AudioSource& a = source("A");
    AudioSource& b = source("B");
    a.Play();
    b.Play();
    // A source paused by itself reports that it is not playing, whereas one held by the listener's
    // pause still reports that it is.
    a.Pause();
    runFor(0.2);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(a.time(), 0.0f);
    EXPECT_NEAR(b.time(), 0.2f, 1e-6f);
    a.UnPause();
    runFor(0.2);
    EXPECT_NEAR(a.time(), 0.2f, 1e-6f);
}

TEST_F(AudioSourceTest, ClipAtPointPlaysFromATemporaryObjectRemovedWhenItEnds) {
    AudioSource::PlayClipAtPoint(beep.get(), Vector3{4, 0, 2}, 0.7f);
    GameObject* holder = GameObject::Find("Clip at point");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->transform().position(), (Vector3{4, 0, 2}));
    ASSERT_EQ(audio().voices().size(), 1u);
    EXPECT_EQ(audio().voices()[0].spatialBlend, 1.0f);

    AudioListener::pause = true;
    // Twice the clip's length goes by, but a held sound does not advance, so all of its 0.5 s is
    // still to come.
    runFor(1.0);
    EXPECT_NE(GameObject::Find("Clip at point"), nullptr) << "a held sound keeps its object";
    AudioListener::pause = false;
    // One frame short of the end; the step that follows finishes the clip and removes the object.
    runFor(0.48);
    EXPECT_NE(GameObject::Find("Clip at point"), nullptr);
    step();
    EXPECT_EQ(GameObject::Find("Clip at point"), nullptr) << "gone in the frame the clip ends";
    EXPECT_TRUE(audio().voices().empty());
    ASSERT_EQ(audio().played().size(), 1u);
    EXPECT_EQ(audio().played()[0].kind, AudioPlayKind::AtPoint);
    EXPECT_FLOAT_EQ(audio().played()[0].volume, 0.7f);
}

TEST_F(AudioSourceTest, RecordsWhatPlayedFromWhereAndWhen) {
    auto& robot = make("Robot");
    auto& s = make("Voice", &robot.transform()).AddComponent<AudioSource>();
    s.clip = beep.get();
    runFor(1.0);
    engine::Time::SetTimeScale(0.5f);
    // One real second at half scale adds 0.5 s of game time, so the shot is logged at 1.5 s of
    // game time and 2.0 s of real time.
    runFor(1.0);
    s.PlayOneShot(click.get());
    s.pitch = 1.5f;
    s.Play();
    ASSERT_EQ(audio().played().size(), 2u);
    const engine::AudioPlayRecord& shot = audio().played()[0];
    EXPECT_EQ(shot.clip, "Click");
    EXPECT_EQ(shot.object, "Robot/Voice");
    EXPECT_EQ(shot.source.get(), &s.gameObject());
    EXPECT_FLOAT_EQ(shot.time, 1.5f) << "game time";
    EXPECT_FLOAT_EQ(shot.unscaledTime, 2.0f);
    EXPECT_EQ(audio().played()[1].clip, "Beep");
    EXPECT_EQ(audio().played()[1].pitch, 1.5f);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceIsSwitchedOn) {
    auto& object = make("Music");
    // Inactive while it is set up, so the clip and loop are in place before play on awake happens.
    // Each activation then plays from the start and adds a log entry.
    object.SetActive(false);
    auto& s = object.AddComponent<AudioSource>();
    s.clip = beep.get();
    s.loop = true;
    object.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
    runFor(0.2);
    object.SetActive(false);
    EXPECT_TRUE(audio().voices().empty()) << "deactivated, it stops";
    object.SetActive(true);
    EXPECT_EQ(s.time(), 0.0f);
    EXPECT_EQ(audio().played().size(), 2u);
}

TEST_F(AudioSourceTest, PlayWithoutAClipOrWhileSwitchedOffWarnsAndPlaysNothing) {
    auto& bare = make("Bare").AddComponent<AudioSource>();  // playOnAwake with no clip: silent
    bare.Play();
    bare.PlayOneShot(nullptr);
    AudioSource& off = source("Off");
    // The source has a clip, so being switched off is the only reason left for the refusal.
    off.SetEnabled(false);
    off.Play();
    EXPECT_TRUE(audio().voices().empty());
    EXPECT_TRUE(audio().played().empty());
    EXPECT_EQ(
        errorLines(),
        (std::vector<std::string>{
            "warning: AudioSource on 'Bare': Play: no clip",
            "warning: AudioSource on 'Bare': PlayOneShot: no clip",
            "warning: AudioSource on 'Off': Play: the source is switched off or its object is inactive"}));
}

TEST_F(AudioSourceTest, DestroyingASourceEndsItsSounds) {
    AudioSource& s = source();
    s.Play();
    s.PlayOneShot(click.get());
    engine::Object::Destroy(&s.gameObject());
    // The voices are checked only after a frame has run, so the destruction has had time to take
    // effect.
    step();
    EXPECT_TRUE(audio().voices().empty());
}

TEST_F(AudioSourceTest, VoicesCarryVolumePanAndDistanceForTheMixer) {
    auto& ear = make("Ear").AddComponent<AudioListener>();
    // Left is a pan of -1, which is where the sound at z = 8 should be heard.
    ear.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // facing +x: +z is on its left
    AudioSource& flat = source("Flat");
    flat.volume = 0.5f;
    flat.Play();
    AudioSource& placed = source("Placed");
    placed.spatialBlend = 1.0f;
    placed.minDistance = 2.0f;
    placed.transform().SetPosition({0, 0, 8});
    placed.Play();
    AudioSource& muted = source("Muted");
    muted.mute = true;
    muted.Play();
    // Set after the Play calls and still counted. Flat gives 0.5 x 0.5 = 0.25. Placed fades with
    // minDistance over distance, 2 / 8, giving 0.125. The muted source keeps its voice, at volume
    // 0.
    AudioListener::volume = 0.5f;

    std::vector<engine::AudioVoice> v = audio().voices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(v[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(v[1].volume, 0.5f * 2.0f / 8.0f);
    EXPECT_NEAR(v[1].pan, -1.0f, 1e-5f);
    EXPECT_EQ(v[1].clip, beep.get());
    EXPECT_FLOAT_EQ(v[2].volume, 0.0f);
    // Values above 1 are cut to 1.
    AudioListener::volume = 3.0f;
    EXPECT_EQ(static_cast<float>(AudioListener::volume), 1.0f);
}

TEST(AudioListenerFlags, BelongToTheirEngine) {
    {
        // Destroyed at the closing brace, before the second engine starts. The flags are written
        // like globals but belong to the running engine, so the second one shows the defaults.
        auto first = testing_support::startEngine();
        AudioListener::pause = true;
        AudioListener::volume = 0.2f;
        EXPECT_TRUE(AudioListener::pause);
    }
    // Has to stay in scope, since the flags below are read from this engine.
    auto second = testing_support::startEngine();
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(static_cast<float>(AudioListener::volume), 1.0f);
}

}  // namespace
