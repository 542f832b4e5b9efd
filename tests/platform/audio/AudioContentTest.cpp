/*
 * Writes a small project, loads its scene into an engine and checks that the audio components have
 * the clips and settings given in the JSON. The files have to be written before start(), and the
 * scene loaded before its objects are looked up.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "tests/platform/content/ContentFolder.h"

using engine::AudioSource;
using engine::GameObject;

namespace {

TEST(AudioContent, SourcesTakeTheirClipAndSettingsFromContentAndPlayOnAwake) {
    testing_support::ContentFolder folder;
    folder.writeProject({"Level"});
    folder.write("assets.json", R"({"clips": {"Music": {"duration": 2}, "Click": {"duration": 0.1}}})");
    // BGMusic leaves playOnAwake out and starts with the scene, so the default is on. FadeImage
    // turns it off and waits for Play.
    folder.writeScene("Level", R"({"objects": [
        {"name": "BGMusic", "components": [{"type": "AudioSource", "clip": "Music", "loop": true, "volume": 0.4}]},
        {"name": "FadeImage", "components": [{"type": "AudioSource", "clip": "Click", "playOnAwake": false,
                                              "pitch": 1.2, "spatialBlend": 1, "playsWhilePaused": true}]},
        {"name": "Ear", "components": [{"type": "AudioListener"}]}]})");
    folder.start();
    std::string error;
    ASSERT_TRUE(folder.engine().system<engine::SceneManager>().loadNow("Level", error)) << error;

    auto* music = GameObject::Find("BGMusic")->GetComponent<AudioSource>();
    auto* fade = GameObject::Find("FadeImage")->GetComponent<AudioSource>();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(fade->isPlaying());
    EXPECT_EQ(fade->pitch, 1.2f);
    EXPECT_TRUE(fade->playsWhilePaused);
    fade->Play();
    auto& audio = folder.engine().system<engine::AudioSystem>();
    // The log is in order of playing: the music started by the load, then the call just made.
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_EQ(audio.played()[0].clip, "Music");
    EXPECT_EQ(audio.played()[1].object, "FadeImage");
    EXPECT_NE(audio.listener(), nullptr);
    EXPECT_TRUE(folder.errorLines().empty());
}

}  // namespace
