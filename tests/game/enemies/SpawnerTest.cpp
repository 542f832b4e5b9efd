/*
 * Checks when the enemy spawners make copies, where those land and what stops them. The fixture
 * registers small templates and finds the copies again by template name, while the spawners' limit
 * goes by tag, so a test can fill the limit with objects that are not copies. Timing tests step
 * the engine frame by frame and note each frame in which the number of copies grew. Placement
 * tests let many copies appear and look at the whole range of offsets drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/enemies/EnemySpawner.h"
#include "game/enemies/Spawner.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/rendering/MeshRenderer.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// On the shipped project, for its tags.
class Spawners : public testing_support::GameTest {
  protected:
    Spawners() : GameTest(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR}) {
        // The three scale values differ so that the drop test can tell which one was copied: only
        // the width is 0.5.
        grunt = addTemplate("Grunt", R"({"name": "Grunt", "tag": "Enemy", "scale": [0.5, 2, 3]})");
        brute = addTemplate("Brute", R"({"name": "Brute", "tag": "Enemy"})");
        plain = addTemplate("Plain", R"({"name": "Plain"})");
    }
    engine::Template* addTemplate(const std::string& name, const std::string& json) {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        EXPECT_TRUE(assets.addTemplate(name, json, error)) << error;
        return assets.findTemplate(name, error);
    }
    std::vector<GameObject*> copies(const std::set<std::string>& names) const {
        std::vector<GameObject*> out;
        for (const auto& g : engine_->objects())
            if (g && g->activeInHierarchy() && names.count(g->name)) out.push_back(g.get());
        return out;
    }
    template <class T>
    T& spawner(Vector3 at = {}) {
        GameObject& s = make("Spawner");
        s.transform().SetPosition(at);
        return s.AddComponent<T>();
    }
    void crowd(int count) {
        // Tagged Enemy, these count towards a spawner's limit, but their name keeps them out of
        // copies().
        for (int i = 0; i < count; ++i) make("Local").SetTag("Enemy");
    }
    static bool whole(float v) { return v == std::floor(v); }

    engine::Template* grunt = nullptr;
    engine::Template* brute = nullptr;
    engine::Template* plain = nullptr;
};

// Frames of a quarter second land exactly on the spawn times.
TEST_F(Spawners, NoSpawnAtTheLimitAndAtLeastTimeSpawnSecondsBetweenSpawns) {
    // Nine leave one place free: the copy at 3.5 makes ten and blocks the spawner until one of the
    // crowd goes at 4. Three seconds from 3.5 end at 6.5, and the next frame after that is 6.75.
    crowd(9);
    auto& s = spawner<game::EnemySpawner>();
    s.Objectman = {grunt};
    std::vector<float> spawnedAt;
    std::size_t seen = 0;
    bool culled = false;
    while (engine::Time::time() < 12) {
        step(0.25);
        if (!culled && engine::Time::time() == 4.0f) {
            engine::Object::Destroy(GameObject::FindWithTag("Enemy"));  // one of the crowd
            culled = true;
        }
        const auto made = copies({"Grunt"});
        if (made.size() > seen) spawnedAt.push_back(engine::Time::time());
        seen = made.size();
    }
    // Started at 0.25: the first is due after 3.25; the next, though a place opened at 4, after 6.5.
    EXPECT_EQ(spawnedAt, (std::vector<float>{3.5f, 6.75f}));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 10u);
}

TEST_F(Spawners, CopiesLandOnWholeOffsetsFromMinusRadiusToRadiusMinusOneAtTheSpawnersHeight) {
    auto& s = spawner<game::EnemySpawner1>({100, 5, -50});
    s.Objectman = {grunt, plain};
    s.timeSpawn = 0;
    s.enemyCount = 1000;
    // 400 frames, of which the check below lets ten pass without a spawn. With even draws, 390
    // copies miss one of 20 offsets on an axis only about once in twenty million runs.
    runFor(8);  // a spawn each frame
    const auto made = copies({"Grunt", "Plain"});
    ASSERT_GE(made.size(), 390u);
    std::set<int> xs, zs;
    std::set<std::string> kinds;
    for (GameObject* g : made) {
        const Vector3 offset = g->transform().position() - Vector3(100, 5, -50);
        ASSERT_TRUE(whole(offset.x) && whole(offset.z)) << offset.x << ", " << offset.z;
        EXPECT_EQ(offset.y, 0.0f);
        xs.insert(static_cast<int>(offset.x));
        zs.insert(static_cast<int>(offset.z));
        EXPECT_EQ(g->transform().rotation(), engine::Quaternion::identity());
        EXPECT_EQ(g->tag(), "Enemy") << "EnemySpawner1 tags every copy";
        kinds.insert(g->name);
    }
    // The sets are sorted, so the first and last entries are the extremes. Twenty different whole
    // numbers between -10 and 9 mean that no offset in the range was left out.
    for (const auto& axis : {xs, zs}) {
        EXPECT_EQ(*axis.begin(), -10);
        EXPECT_EQ(*axis.rbegin(), 9) << "never +radius";
        EXPECT_EQ(axis.size(), 20u);
    }
    EXPECT_EQ(kinds.size(), 2u) << "each spawn draws its template";
}

// The limit counts Tag: copies of an untagged template count only when the spawner tags them.
TEST_F(Spawners, OnlyTheTaggingSpawnerCountsCopiesOfAnUntaggedTemplate) {
    for (bool tags : {true, false}) {
        SCOPED_TRACE(tags ? "EnemySpawner1" : "EnemySpawner");
        game::EnemySpawner& s = tags ? static_cast<game::EnemySpawner&>(spawner<game::EnemySpawner1>())
                                     : spawner<game::EnemySpawner>();
        s.Objectman = {plain};
        s.timeSpawn = 0;
        s.enemyCount = 3;
        runFor(0.2);  // ten frames: the first starts it, each later one may spawn
        const auto made = copies({"Plain"});
        // The tagging spawner stops at its limit of 3. The other never sees its own copies under
        // the tag it counts, so all nine frames after the first give one.
        EXPECT_EQ(made.size(), tags ? 3u : 9u);
        // Switched off first, or it would go on spawning in the step below. That step lets the
        // destroyed copies go; left in place, those tagged Enemy would use up the limit of the
        // second row.
        s.gameObject().SetActive(false);
        for (GameObject* g : made) engine::Object::Destroy(g);
        step();
    }
}

TEST_F(Spawners, ASwitchedOffOrEmptySpawnerMakesNothing) {
    auto& off = spawner<game::EnemySpawner>();
    off.Objectman = {grunt};
    off.timeSpawn = 0;
    off.Enabled = false;
    // Its list of templates stays empty, so it is due in every frame with nothing to draw from;
    // that must not log an error either.
    auto& empty = spawner<game::EnemySpawner1>();
    empty.timeSpawn = 0;
    runFor(1);
    EXPECT_TRUE(copies({"Grunt"}).empty());
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Enemy").empty());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(Spawners, SpawnerDropsAWideCopyFromTwentyMetresUpEveryTenFramesBelowItsLimit) {
    GameObject& host = make("Dropper");
    host.transform().SetPosition({10, 1, 10});
    auto& renderer = host.AddComponent<engine::MeshRenderer>();
    auto& s = host.AddComponent<game::Spawner>();
    s.Objectman = grunt;
    s.enemyCount = 3;
    s.radian = 4;
    std::vector<int> dropFrames;
    std::size_t seen = 0;
    for (int frame = 1; frame <= 60; ++frame) {
        step();
        if (frame == 45) engine::Object::Destroy(copies({"Grunt"}).front());
        const auto made = copies({"Grunt"});
        if (made.size() > seen) dropFrames.push_back(frame);
        // Updated when the number falls too: it drops from 3 to 2 in frame 46, and only so does
        // the return to 3 in frame 47 show as a drop.
        seen = made.size();
    }
    EXPECT_FALSE(renderer.enabled()) << "the spawner itself is not drawn";
    // Full from frame 30. The copy destroyed after frame 45 goes at the end of frame 46; the counter
    // ran on meanwhile, so frame 47 fills its place at once.
    EXPECT_EQ(dropFrames, (std::vector<int>{10, 20, 30, 47}));
    for (GameObject* g : copies({"Grunt"})) {
        const Vector3 offset = g->transform().position() - Vector3(10, 1, 10);
        EXPECT_EQ(offset.y, 20.0f);
        EXPECT_TRUE(whole(offset.x) && offset.x >= -4 && offset.x <= 3) << offset.x;
        EXPECT_TRUE(whole(offset.z) && offset.z >= -4 && offset.z <= 3) << offset.z;
        const Vector3 scale = g->transform().localScale();
        EXPECT_TRUE(whole(scale.x) && scale.x >= 5 && scale.x <= 19) << scale.x;
        EXPECT_EQ(scale.y, 0.5f) << "height and depth take the template's width";
        EXPECT_EQ(scale.z, 0.5f);
    }
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
