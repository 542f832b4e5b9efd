/*
 * Checks how a TrailRenderer records the path of a moving object, drops old points, and hands what
 * remains to RenderScene as a line. The fixture's object moves at a steady speed, so a point's x
 * tells when it was recorded and the expected trail can be worked out from the time run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/cameras/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/MathTestUtil.h"
#include "platform/rendering/RenderScene.h"
#include "platform/rendering/TrailRenderer.h"
#include "support/TestEngine.h"

using engine::TrailRenderer;
using engine::Vector3;
using mathtest::Near;

namespace {

// Flies along +x at one unit per second of scaled time.
class Glider : public engine::Behaviour {
  public:
    // Uses scaled time, so the object stands still while the time scale is 0.
    void Update() override { transform().Translate({engine::Time::deltaTime(), 0, 0}, engine::Space::World); }
};

class TrailRendererTest : public testing_support::EngineTest {
  protected:
    // At 0.1 s a frame the object moves 0.1, more than the least distance of 0.05, so each frame
    // adds a point.
    void SetUp() override {
        engine::GameObject& go = make("Torpedo");
        go.AddComponent<Glider>();
        trail = &go.AddComponent<TrailRenderer>();
        trail->time = 1.0f;
        trail->minVertexDistance = 0.05f;
    }
    // Positions run from newest to oldest. Both helpers need a trail that is not empty.
    float headX() const { return trail->positions().front().x; }
    float tailX() const { return trail->positions().back().x; }
    TrailRenderer* trail = nullptr;
};

TEST_F(TrailRendererTest, KeepsTheLastSecondsOfThePathNewestFirst) {
    runFor(3.0, 0.1);
    const std::vector<Vector3> points = trail->positions();
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(headX(), 3.0f, 1e-4f);
    EXPECT_NEAR(tailX(), 2.0f, 1e-4f) << "points older than the trail time are gone";
    for (size_t i = 1; i < points.size(); ++i) EXPECT_LT(points[i].x, points[i - 1].x);
    // From 3.0 back to 2.0 in steps of 0.1, both ends counted.
    EXPECT_EQ(points.size(), 11u);
}

TEST_F(TrailRendererTest, PausedTimeHoldsTheTrailAndItRunsOutWhenEmittingStops) {
    runFor(2.0, 0.1);
    const std::vector<Vector3> before = trail->positions();
    engine::Time::SetTimeScale(0.0f);
    // Five unscaled seconds is far beyond the trail's one-second life, so points ageing by
    // unscaled time would be gone.
    runFor(5.0, 0.1);
    EXPECT_EQ(trail->positions(), before);

    engine::Time::SetTimeScale(1.0f);
    trail->emitting = false;
    // At 2.5 s, points older than one second have expired, which leaves 1.5 as the tail. After 0.6
    // s more, the newest point, made at 2.0, is 1.1 s old and the trail is empty.
    runFor(0.5, 0.1);
    EXPECT_NEAR(tailX(), 1.5f, 1e-4f);
    EXPECT_NEAR(headX(), 2.0f, 1e-4f) << "no new points while not emitting";
    runFor(0.6, 0.1);
    EXPECT_TRUE(trail->positions().empty());
}

TEST_F(TrailRendererTest, ShortMovesAddNoPointsButTheHeadFollowsTheObject) {
    trail->minVertexDistance = 0.25f;
    runFor(1.0, 0.1);
    EXPECT_NEAR(headX(), 1.0f, 1e-4f);
    const std::vector<Vector3> points = trail->positions();
    // Recorded at 0, 0.3, 0.6, 0.9 (0.3 apart at 0.1 a frame), plus the head at 1.0.
    ASSERT_EQ(points.size(), 5u);
    // Index 0 is the moving head, so index 1 is the last recorded point.
    EXPECT_TRUE(Near(points[1], {0.9f, 0, 0}, 1e-4f));
}

TEST_F(TrailRendererTest, SwitchingOffClearsAndTheRendererDrawsWhatRemains) {
    runFor(0.5, 0.1);
    ASSERT_GE(trail->positionCount(), 2);
    auto& cam = make("Cam").AddComponent<engine::Camera>();
    const engine::CameraSnapshot seen = engine::RenderScene::CaptureCamera(cam);
    ASSERT_EQ(seen.lines.size(), 1u);
    EXPECT_TRUE(seen.lines[0].trail);
    EXPECT_EQ(seen.lines[0].points, trail->positions());

    trail->gameObject().SetActive(false);
    EXPECT_EQ(trail->positionCount(), 0);
    trail->gameObject().SetActive(true);
    EXPECT_EQ(trail->positionCount(), 1) << "starts afresh where the object is";
    EXPECT_TRUE(engine::RenderScene::CaptureCamera(cam).lines.empty()) << "one point is not a line";
    // One frame moves the object 0.1, which gives the trail its second point.
    step(0.1);
    EXPECT_EQ(engine::RenderScene::CaptureCamera(cam).lines.size(), 1u);
}

}  // namespace
