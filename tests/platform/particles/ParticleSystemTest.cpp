/*
 * Runs particle systems in simulated time and checks emission, lifetime, motion, shapes, drawn
 * look and play state. The fixture's system has no emission rate and a very long particle
 * lifetime, so a test turns on just what it measures: a rate, bursts or a direct Emit. Time then
 * advances through runFor or step, and particles are read from the system itself or, as they are
 * to be drawn, from the simulator's billboards. Many expected counts depend on the exact time run,
 * so a duration and its count have to be changed together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSimulator.h"
#include "platform/particles/ParticleSystem.h"
#include "support/TestEngine.h"

using engine::GameObject;
using engine::ParticleRange;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

class ParticleSystemTest : public testing_support::EngineTest {
  protected:
    // A looping system that emits only what a test asks for, with particles that outlive the test.
    ParticleSystem& system(const std::string& name = "Effect", engine::Transform* parent = nullptr) {
        // The system starts playing without a call to Play, so these settings reach one that
        // already runs; tests that need a fresh cycle call Stop and then Play.
        auto& ps = make(name, parent).AddComponent<ParticleSystem>();
        ps.main.startLifetime = 100.0f;
        ps.emission.rateOverTime = 0.0f;
        return ps;
    }
};

TEST_F(ParticleSystemTest, RateOverTimeEmitsThatManyParticlesPerSecond) {
    // 7.5 is the telling rate: it must give 7 particles after one second and 15 after two, so the
    // half particle left over has to carry into the next second. The cast cuts 7.5 down to 7.
    for (float rate : {10.0f, 25.0f, 7.5f, 0.0f}) {
        ParticleSystem& ps = system("Rate" + std::to_string(rate));
        ps.emission.rateOverTime = rate;
        runFor(1.0);
        EXPECT_EQ(ps.particleCount(), static_cast<int>(rate)) << "rate " << rate;
        runFor(1.0);
        EXPECT_EQ(ps.particleCount(), static_cast<int>(2 * rate)) << "rate " << rate;
    }
}

TEST_F(ParticleSystemTest, ChangingTheRateTakesEffectFromThatFrame) {
    ParticleSystem& ps = system();
    ps.emission.rateOverTime = 10.0f;
    runFor(0.5);
    ps.emission.rateOverTime = 50.0f;
    runFor(0.5);
    EXPECT_EQ(ps.particleCount(), 5 + 25);
    // Switching emission off stops new particles but leaves the 30 in flight alone.
    ps.emission.enabled = false;
    runFor(0.5);
    EXPECT_EQ(ps.particleCount(), 30);
}

TEST_F(ParticleSystemTest, OneShotSystemEmitsForItsDurationThenStopsWhenItsParticlesAreGone) {
    ParticleSystem& ps = system();
    ps.main.loop = false;
    ps.main.duration = 0.5f;
    ps.main.startLifetime = 1.0f;
    ps.emission.rateOverTime = 10.0f;
    // Begins the run again from 0, now with the one-shot settings in place.
    ps.Stop();
    ps.Play();
    runFor(0.48);
    EXPECT_TRUE(ps.isEmitting());
    // 0.58 s is past the duration of 0.5 s: emission is over, with 5 particles made at 10 per
    // second.
    runFor(0.1);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "its particles still fly";
    EXPECT_EQ(ps.particleCount(), 5);
    runFor(1.0);  // the last particle, made at 0.5 s, lives until 1.5 s
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isStopped());
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, BurstsComeAgainEveryCycleOfALoopingSystem) {
    ParticleSystem& ps = system();
    ps.main.duration = 1.0f;
    ps.emission.bursts = {{0.0f, 5}, {0.5f, 2}};
    ps.Stop();
    ps.Play();
    step();
    EXPECT_EQ(ps.particleCount(), 5) << "the burst at the start";
    // Together with the single step this ends at 2.5 s. The half-way burst due at that very moment
    // is not in the count yet.
    runFor(2.48);
    EXPECT_EQ(ps.particleCount(), 3 * 5 + 2 * 2)
        << "cycles at 0, 1 and 2 s, half-way bursts at 0.5 and 1.5 s";
    // The time counts within the cycle: 2.5 s in cycles of 1 s reads 0.5.
    EXPECT_NEAR(ps.time(), 0.5f, 1e-4f);
}

TEST_F(ParticleSystemTest, StopWithChildrenStopsTheSystemsBelowAndParticlesLiveOut) {
    ParticleSystem& parent = system("Trail");
    ParticleSystem& child = system("Smoke", &parent.transform());
    ParticleSystem& grandchild = system("Sparks", &child.transform());
    for (ParticleSystem* ps : {&parent, &child, &grandchild}) ps->emission.rateOverTime = 10.0f;
    runFor(0.5);

    parent.Stop(false);
    EXPECT_FALSE(parent.isPlaying());
    EXPECT_TRUE(child.isPlaying()) << "without children only itself";
    // Sets the parent going again, so that the next Stop finds all three playing.
    parent.Play();
    parent.Stop();
    // An explicit Stop ends isPlaying at once although particles still fly, unlike a one-shot run
    // that comes to its own end.
    for (ParticleSystem* ps : {&parent, &child, &grandchild}) {
        EXPECT_FALSE(ps->isPlaying()) << ps->gameObject().name;
        EXPECT_FALSE(ps->isEmitting()) << ps->gameObject().name;
    }
    runFor(0.5);
    EXPECT_EQ(child.particleCount(), 5) << "stopped, it makes no more and keeps what flies";

    // Works downward only: the child and the system below it lose their particles, while the
    // parent above keeps its 5.
    child.Stop(true, engine::ParticleStopMode::ClearParticles);
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_EQ(grandchild.particleCount(), 0);
    EXPECT_EQ(parent.particleCount(), 5);
    // Play reaches down the tree as Stop does, through the child to the grandchild.
    parent.Play();
    EXPECT_TRUE(grandchild.isPlaying());
}

TEST_F(ParticleSystemTest, ParticlesLiveWithinTheStartLifetimeRangeAndItsLargestIsReadable) {
    ParticleSystem& ps = system();
    ps.main.startLifetime = ParticleRange(0.5f, 2.0f);
    EXPECT_EQ(ps.main.startLifetime.largest(), 2.0f);
    EXPECT_FALSE(ps.main.startLifetime.isConstant());
    // Emit makes its particles at once, so their lifetimes can be read before any frame has run.
    ps.Emit(200);
    for (const engine::Particle& p : ps.particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 2.0f);
    }
    // The three counts are taken at 0.48, 1.48 and 2.02 s: before the shortest life ends, in
    // between, and after the longest.
    runFor(0.48);
    EXPECT_EQ(ps.particleCount(), 200) << "none is shorter than the smallest";
    runFor(1.0);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_LT(ps.particleCount(), 200);
    runFor(0.54);
    EXPECT_EQ(ps.particleCount(), 0) << "none outlives the largest";
}

TEST_F(ParticleSystemTest, ParticlesFlyAtTheirStartSpeedAndFallWithTheGravityModifier) {
    ParticleSystem& ps = system();
    ps.shape.enabled = false;  // straight out along +z from the centre
    ps.main.startSpeed = 2.0f;
    ps.main.startSize = ParticleRange(0.25f);
    ps.main.startColor = engine::Color::red();
    ps.transform().SetPosition({0, 10, 0});
    ps.Emit(1);
    runFor(1.0);
    ASSERT_EQ(ps.particleCount(), 1);
    const engine::Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.position.z, 2.0f, 1e-4f);
    EXPECT_EQ(p.size, 0.25f);
    EXPECT_EQ(p.color, engine::Color::red());
    EXPECT_NEAR(ps.worldPosition(p).y, 10.0f, 1e-4f);

    // The modifier acts on particles already in flight, so the one emitted earlier starts to fall
    // now.
    ps.main.gravityModifier = 1.0f;
    runFor(1.0);
    // With the speed updated before each move, 50 frames of 0.02 s give a fall of 9.81 * 0.02 *
    // 0.02 * (1 + 2 + ... + 50) = 5.003, the same as 9.81 * 1.02 / 2. The smooth formula would
    // give 4.905.
    EXPECT_NEAR(ps.worldPosition(ps.particles()[0]).y, 10.0f - 9.81f * 1.02f / 2.0f, 0.1f);
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheirObjectWorldParticlesStayBehind) {
    ParticleSystem& local = system("Local");
    ParticleSystem& world = system("World");
    world.main.simulationSpace = engine::ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {&local, &world}) {
        ps->main.startSpeed = 0.0f;
        ps->shape.enabled = false;
        ps->Emit(1);
        // The move has to follow the emit; the other way round both particles would start at x = 5
        // and the two spaces would look alike.
        ps->transform().SetPosition({5, 0, 0});
    }
    step();
    EXPECT_EQ(local.worldPosition(local.particles()[0]), (Vector3{5, 0, 0}));
    EXPECT_EQ(world.worldPosition(world.particles()[0]), (Vector3{0, 0, 0}));
    const std::vector<engine::ParticleBillboard> drawn =
        engine().system<engine::ParticleSimulator>().billboards();
    ASSERT_EQ(drawn.size(), 2u);
    // Billboards carry world positions, and the first one belongs to the system made first.
    EXPECT_EQ(drawn[0].position, (Vector3{5, 0, 0}));
}

TEST_F(ParticleSystemTest, TheLookEasesColourAndSizeTowardTheirEndOverEachParticlesLife) {
    ParticleSystem& fire = system("Fire");
    fire.main.startLifetime = 2.0f;
    fire.main.startSize = 0.5f;
    fire.main.startColor = {1.0f, 0.8f, 0.4f, 1.0f};
    fire.main.startSpeed = 0.0f;
    fire.look.endColor = {0.5f, 0.0f, 0.0f, 0.0f};
    // A factor on the start size, not a size: 0.5 grows toward 0.5 * 3 = 1.5.
    fire.look.endSize = 3.0f;
    fire.look.glow = true;
    ParticleSystem& plain = system("Plain");
    plain.main.startSize = 0.5f;
    for (ParticleSystem* ps : {&fire, &plain}) ps->Emit(1);
    const auto drawn = [&] { return engine().system<engine::ParticleSimulator>().billboards(); };
    struct Case {
        double at;  // seconds since the emit
        engine::Color color;
        float size;
    };
    // At 1.9 s of a 2 s life 0.95 of the change is done: red is 1 - 0.95 * 0.5 = 0.525 and size
    // 0.5 + 0.95 * 1 = 1.45.
    const Case cases[] = {{0.0, {1.0f, 0.8f, 0.4f, 1.0f}, 0.5f},   // as emitted
                          {1.0, {0.75f, 0.4f, 0.2f, 0.5f}, 1.0f},  // half way: half the change
                          {1.9, {0.525f, 0.04f, 0.02f, 0.05f}, 1.45f}};
    double now = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Case times count from the emit, so only the time since the previous case is run; the
        // first case runs none.
        runFor(c.at - now);
        now = c.at;
        const std::vector<engine::ParticleBillboard> b = drawn();
        ASSERT_EQ(b.size(), 2u);
        EXPECT_NEAR(b[0].color.r, c.color.r, 1e-3f);
        EXPECT_NEAR(b[0].color.g, c.color.g, 1e-3f);
        EXPECT_NEAR(b[0].color.a, c.color.a, 1e-3f);
        EXPECT_NEAR(b[0].size, c.size, 1e-3f);
        EXPECT_TRUE(b[0].glow);
        EXPECT_EQ(b[1].color, engine::Color::white()) << "no look: unchanged for life";
        EXPECT_EQ(b[1].size, 0.5f);
        EXPECT_FALSE(b[1].glow);
    }
}

TEST_F(ParticleSystemTest, ConeAndSphereShapesKeepParticlesWithinTheirBounds) {
    ParticleSystem& cone = system("Cone");
    cone.shape.angle = 30.0f;
    cone.shape.radius = 0.5f;
    ParticleSystem& sphere = system("Sphere");
    sphere.shape.shape = engine::ParticleShapeType::Sphere;
    sphere.shape.radius = 2.0f;
    cone.Emit(300);
    sphere.Emit(300);
    // No frame has run since Emit, so these are start positions: a disc of radius 0.5 at z = 0,
    // with velocities at most 30 degrees off +z.
    for (const engine::Particle& p : cone.particles()) {
        EXPECT_LE(Vector3(p.position.x, p.position.y, 0).magnitude(), 0.5f + 1e-5f);
        EXPECT_EQ(p.position.z, 0.0f);
        EXPECT_LE(Vector3::Angle(Vector3::forward(), p.velocity), 30.0f + 1e-3f);
    }
    for (const engine::Particle& p : sphere.particles()) EXPECT_LE(p.position.magnitude(), 2.0f + 1e-5f);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesParticles) {
    ParticleSystem& ps = system();
    ps.emission.rateOverTime = 10.0f;
    runFor(0.5);
    const Vector3 where = ps.particles()[0].position;
    engine::Time::SetTimeScale(0.0f);
    // Emission stands still as well; at 10 per second a running second would bring the count to
    // 15.
    runFor(1.0);
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_EQ(ps.particles()[0].position, where);
}

TEST_F(ParticleSystemTest, ShownAgainItStartsAfreshAndMaxParticlesCapsEmission) {
    ParticleSystem& ps = system();
    ps.main.maxParticles = 8;
    ps.emission.rateOverTime = 100.0f;
    // 100 per second would make 50 particles in this time; the cap holds the count at 8.
    runFor(0.5);
    EXPECT_EQ(ps.particleCount(), 8);
    // With playOnAwake left at its default, switching off and on drops the particles and starts
    // playing again.
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Clear();
    ps.main.playOnAwake = false;
    ps.gameObject().SetActive(false);
    ps.gameObject().SetActive(true);
    EXPECT_TRUE(ps.isPlaying()) << "without playOnAwake it keeps its state";
}

TEST_F(ParticleSystemTest, EffectsNeverChangeTheGamesRandomNumbers) {
    engine::Random::InitState(7);
    // The first value after seeding, kept to compare with the draw made after the particles are
    // emitted.
    const float expected = engine::Random::value();
    engine::Random::InitState(7);
    ParticleSystem& a = system("Same");
    a.randomSeed = 42;
    // If these particles drew from the game's generator, the next value would no longer be the
    // first one of its sequence.
    a.Emit(20);
    EXPECT_EQ(engine::Random::value(), expected);

    ParticleSystem& b = system("Other");
    // An equal seed must give the same sequence on another system, so effects can be repeated
    // exactly.
    b.randomSeed = 42;
    b.Emit(20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a.particles()[i].velocity, b.particles()[i].velocity) << i;
}

}  // namespace
