/*
 * Sends particles at box colliders and checks the strikes in three ways: the events the system
 * keeps for a frame, the OnParticleCollision messages both objects get, and the particle's motion
 * afterwards. Handlers write to the debug log, which the fixture splits into texts and frame
 * numbers, so the order and timing of messages can be compared as plain lists. The events hold
 * just one frame's strikes, so tests that count them step frame by frame and read them after each
 * step. Tests that loop over cases share one scene and switch a case's system off before the next
 * begins.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "support/TestEngine.h"

using engine::GameObject;
using engine::ParticleSimulationSpace;
using engine::ParticleSystem;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Writes "<frame> <own object> <- <other>" for each message; on a particle system's object it adds how
// many of that frame's strikes were on the other object, as game code would read them.
class ParticleLog : public engine::Behaviour {
  public:
    void OnParticleCollision(GameObject& other) override {
        std::string line =
            std::to_string(engine::Time::frameCount()) + " " + gameObject().name + " <- " + other.name;
        // Only the particle side has a ParticleSystem, so a wall's line ends with the name and the
        // system's line carries the strike count.
        if (const ParticleSystem* ps = GetComponent<ParticleSystem>())
            line += " (" + std::to_string(ps->collisionEventsWith(other).size()) + ")";
        engine::Debug::Log(line);
    }
};

// A handler that meets a missing reference.
class BrokenHandler : public engine::Behaviour {
  public:
    engine::Ref<GameObject> target;
    // The tests leave target unset, so following it fails while the text is still being built and
    // the debug line is never written.
    void OnParticleCollision(GameObject&) override { engine::Debug::Log("broken reaches " + target->name); }
};

// A handler that switches the particles' object off.
class SwitchOff : public engine::Behaviour {
  public:
    // On a wall, other is the particle system's object, so the switch-off happens in the middle of
    // delivering that pair's messages.
    void OnParticleCollision(GameObject& other) override { other.SetActive(false); }
};

class ParticleCollisionTest : public testing_support::EngineTest {
  protected:
    // A static box of the given size centred at the position.
    GameObject& box(const std::string& name, Vector3 position, Vector3 size) {
        GameObject& b = make(name);
        b.transform().SetPosition(position);
        b.AddComponent<engine::BoxCollider>().SetSize(size);
        return b;
    }
    // Centred half a unit down and 1 thick, so its top face lies at y = 0.
    GameObject& floor() { return box("Floor", {0, -0.5f, 0}, {100, 1, 100}); }

    // World-space particles shot straight along the object's forward at `speed`, made only by Emit,
    // striking as points, with messages on.
    ParticleSystem& jet(const std::string& name, Vector3 position, float speed = 10.0f) {
        GameObject& o = make(name);
        o.transform().SetPosition(position);
        auto& ps = o.AddComponent<ParticleSystem>();
        // The long lifetime keeps age out of the tests: a particle that is gone was ended by a
        // strike.
        ps.main.startLifetime = 100.0f;
        ps.main.startSpeed = speed;
        ps.main.simulationSpace = ParticleSimulationSpace::World;
        ps.emission.rateOverTime = 0.0f;
        ps.shape.enabled = false;
        ps.collision.enabled = true;
        // With radius 0 a strike comes when the centre reaches the face, which keeps contact times
        // and places easy to work out.
        ps.collision.radiusScale = 0.0f;
        ps.collision.sendCollisionMessages = true;
        return ps;
    }

    // Steps the frames, adding up the strikes each one left.
    int strikesOver(const ParticleSystem& ps, double seconds) {
        int strikes = 0;
        // A frame is 0.02 s. Adding 0.5 rounds to the nearest count, so 0.6 s gives 30 frames even
        // if the division lands just under 30.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) {
            step();
            // The next step replaces these events, so they are added up here and not read once at
            // the end.
            strikes += static_cast<int>(ps.collisionEvents().size());
        }
        return strikes;
    }

    // The debug lines without their frame number, and the frame numbers.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        // The frame number ends at the first space; later spaces belong to the message and stay in
        // it.
        for (const std::string& line : debugLines()) out.push_back(line.substr(line.find(' ') + 1));
        return out;
    }
    std::vector<int> frames() const {
        std::vector<int> out;
        for (const std::string& line : debugLines()) out.push_back(std::stoi(line.substr(0, line.find(' '))));
        return out;
    }
};

TEST_F(ParticleCollisionTest, StrikesOnBoxesReachBothSidesOncePerPairAndFrameInOrder) {
    GameObject& wallA = box("WallA", {0, 0, 3}, {2, 2, 1});  // front face at z = 2.5
    GameObject& wallB = box("WallB", {10, 0, 3}, {2, 2, 1});
    wallA.AddComponent<ParticleLog>();
    wallB.AddComponent<ParticleLog>();
    ParticleSystem& ps = jet("Fx", {0, 0, 0});
    ps.gameObject().AddComponent<ParticleLog>();
    ps.Emit(5);
    // The first volley is in world space, so it stays at x = 0 when the object moves; the second
    // starts at x = 10, in front of WallB.
    ps.transform().SetPosition({10, 0, 0});
    ps.Emit(5);  // both volleys strike in the same frame, A's particles first
    bool checkedEvents = false;
    // At 10 units per second the face 2.5 away is reached after 0.25 s, about a third of the way
    // through these 40 frames.
    for (int i = 0; i < 40; ++i) {
        step();
        if (ps.collisionEvents().empty()) continue;
        ASSERT_FALSE(checkedEvents) << "bounced straight back, nothing strikes again";
        checkedEvents = true;
        ASSERT_EQ(ps.collisionEvents().size(), 10u);
        for (const engine::ParticleCollisionEvent& e : ps.collisionEventsWith(wallA)) {
            EXPECT_EQ(&e.collider->gameObject(), &wallA);
            EXPECT_NEAR(e.intersection.z, 2.5f, 1e-4f);
            EXPECT_NEAR(e.intersection.x, 0.0f, 1e-4f);
            EXPECT_NEAR(Vector3::Distance(e.normal, Vector3::back()), 0.0f, 1e-4f);
            // The event keeps the velocity from before the strike, still heading into the wall.
            EXPECT_NEAR(Vector3::Distance(e.velocity, {0, 0, 10}), 0.0f, 1e-4f);
        }
    }
    ps.transform().SetPosition({0, 0, 0});
    ps.Emit(3);  // a later volley on A alone
    runFor(0.5);

    // Five strikes on one wall make a single message to each side, the wall first and then the
    // system; the number in brackets is read from the events.
    const std::vector<std::string> expected{"WallA <- Fx",     "Fx <- WallA (5)", "WallB <- Fx",
                                            "Fx <- WallB (5)", "WallA <- Fx",     "Fx <- WallA (3)"};
    EXPECT_EQ(messages(), expected);
    const std::vector<int> at = frames();
    ASSERT_EQ(at.size(), 6u);
    // Entries 0 to 3 come from the double volley and share its frame; 4 and 5 come from the later
    // volley.
    for (int i : {1, 2, 3}) EXPECT_EQ(at[i], at[0]);
    EXPECT_EQ(at[5], at[4]);
    EXPECT_GT(at[4], at[0]);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ParticleCollisionTest, AStrikeSendsBackThePartIntoTheSurfaceTimesBounceAndNeverPassesThrough) {
    struct Case {
        const char* name;
        ParticleSimulationSpace space;
        float bounce;
        float radiusScale;  // particles are 0.4 across
        Vector3 after;      // world velocity after the strike
    } cases[] = {
        {"Full", ParticleSimulationSpace::World, 1.0f, 0.0f, {6, 8, 0}},
        {"Half", ParticleSimulationSpace::World, 0.5f, 0.0f, {6, 4, 0}},
        {"Slide", ParticleSimulationSpace::World, 0.0f, 0.0f, {6, 0, 0}},
        {"LocalTurned", ParticleSimulationSpace::Local, 0.5f, 0.0f, {6, 4, 0}},
        {"Sphere", ParticleSimulationSpace::World, 0.0f, 1.0f, {6, 0, 0}},
    };
    floor();
    float x = 0.0f;
    for (const Case& c : cases) {
        ParticleSystem& ps = jet(c.name, {x, 1, 0});
        x += 10.0f;
        // From y = 1 at 8 units per second downward, a point meets the floor after 0.125 s. The
        // strike keeps the 6 along the floor and turns the 8 into 8 times bounce upward: 4 for a
        // bounce of 0.5, 0 for a slide.
        ps.transform().SetRotation(Quaternion::LookRotation({6, -8, 0}));  // 10 m/s, 8 of them down
        ps.main.simulationSpace = c.space;
        ps.main.startSize = 0.4f;
        ps.collision.bounce = c.bounce;
        ps.collision.radiusScale = c.radiusScale;
        ps.Emit(1);
        // Half the size of 0.4 times the scale: 0.2 for Sphere, 0 for the point cases. The centre
        // may not sink below this height in any frame, the strike's own included.
        const float radius = 0.2f * c.radiusScale;
        int strikes = 0;
        for (int i = 0; i < 15; ++i) {  // the strike comes after 0.1 s or so
            step();
            ASSERT_EQ(ps.particleCount(), 1) << c.name;
            EXPECT_GE(ps.worldPosition(ps.particles()[0]).y, radius - 1e-4f) << c.name << " frame " << i;
            for (const engine::ParticleCollisionEvent& e : ps.collisionEvents()) {
                ++strikes;
                // The intersection lies on the floor itself, also for Sphere, whose centre is 0.2
                // above it at that moment.
                EXPECT_NEAR(e.intersection.y, 0.0f, 1e-4f) << c.name;
                EXPECT_NEAR(Vector3::Distance(e.normal, Vector3::up()), 0.0f, 1e-4f) << c.name;
            }
        }
        // One strike in 0.3 s also holds for bounce 0: a particle that goes on sliding along the
        // floor is not counted again.
        EXPECT_EQ(strikes, 1) << c.name;
        const engine::Particle& p = ps.particles()[0];
        // A local-space particle stores its velocity relative to the object, so the object's
        // rotation is applied before the comparison in world space.
        const Vector3 velocity =
            c.space == ParticleSimulationSpace::Local ? ps.transform().rotation() * p.velocity : p.velocity;
        EXPECT_NEAR(Vector3::Distance(velocity, c.after), 0.0f, 1e-3f) << c.name;
        if (c.bounce == 0.0f) {
            EXPECT_NEAR(ps.worldPosition(p).y, radius, 0.01f) << c.name << " slides along the surface";
        }
        ps.gameObject().SetActive(false);
    }
}

TEST_F(ParticleCollisionTest, EachStrikeTakesTheLifetimeLossAndTheLastOneIsStillReported) {
    // The loss is a share of the whole start lifetime, not of what is left: 0.5 ends the particle
    // on its second strike, while three losses of 0.3 add up to 0.9 and leave it alive. The few
    // seconds of age hardly count against a lifetime of 100 s.
    struct Case {
        float lifetimeLoss;
        int strikesLived;  // strikes it survives in 3 s of bouncing (three come in that time)
    } cases[] = {{1.0f, 0}, {0.5f, 1}, {0.3f, 3}, {0.0f, 3}};
    GameObject& ground = floor();
    ground.AddComponent<ParticleLog>();
    float x = 0.0f;
    for (const Case& c : cases) {
        ParticleSystem& ps = jet("Drop", {x, 1, 0}, 0.0f);
        x += 10.0f;
        ps.main.gravityModifier = 1.0f;
        ps.collision.lifetimeLoss = c.lifetimeLoss;
        ps.Emit(1);
        // All cases log through the same floor, so each one counts its lines from here.
        const size_t linesBefore = debugLines().size();
        int strikes = 0;
        // A fall of 1 unit takes about 0.45 s and each full bounce about 0.9 s, so strikes come
        // near 0.45, 1.35 and 2.26 s; a fourth, near 3.16 s, would be past these 150 frames.
        for (int i = 0; i < 150; ++i) {
            step();
            const int now = static_cast<int>(ps.collisionEvents().size());
            if (now > 0) {
                ++strikes;
                // Read in the strike's own frame: a killing strike still has its event although
                // the particle is already gone.
                EXPECT_EQ(ps.particleCount(), strikes <= c.strikesLived ? 1 : 0)
                    << "loss " << c.lifetimeLoss << " strike " << strikes;
            }
            if (ps.particleCount() == 0) break;
        }
        // The killing strike counts as well, hence the plus one; 3 is the most that fit into the
        // time.
        EXPECT_EQ(strikes, std::min(c.strikesLived + 1, 3)) << "loss " << c.lifetimeLoss;
        EXPECT_EQ(debugLines().size() - linesBefore, static_cast<size_t>(strikes))
            << "the floor hears every strike, the killing one too";
        ps.gameObject().SetActive(false);
    }
}

TEST_F(ParticleCollisionTest, LayersAndTriggersFilterWhatIsStruck) {
    // collidesWith is a bit mask with one bit per layer: -1 has every bit set, 1 << 8 only that of
    // layer 8, and ~(1 << 8) all the others. A trigger is passed through whatever the mask says.
    struct Case {
        const char* name;
        int wallLayer;
        int collidesWith;
        bool trigger;
        bool struck;
    } cases[] = {
        {"Everything", 8, -1, false, true},
        {"OnlyItsLayer", 8, 1 << 8, false, true},
        {"AllButItsLayer", 8, ~(1 << 8), false, false},
        {"OtherLayerOnly", 0, 1 << 8, false, false},
        {"Trigger", 0, -1, true, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        GameObject& wall = box(std::string(c.name) + "Wall", {x, 0, 3}, {2, 2, 1});
        wall.layer = c.wallLayer;
        wall.GetComponent<engine::BoxCollider>()->SetIsTrigger(c.trigger);
        wall.AddComponent<ParticleLog>();
        ParticleSystem& ps = jet(c.name, {x, 0, 0});
        x += 10.0f;
        ps.collision.collidesWith = c.collidesWith;
        ps.Emit(1);
        const size_t linesBefore = debugLines().size();
        EXPECT_EQ(strikesOver(ps, 0.6), c.struck ? 1 : 0) << c.name;
        EXPECT_EQ(debugLines().size() - linesBefore, c.struck ? 1u : 0u) << c.name;
        // After 0.6 s a particle that met nothing is at z = 6; one that struck at 2.5 has flown
        // 3.5 back and is at -1.
        EXPECT_EQ(ps.particles()[0].position.z < 2.5f, c.struck)
            << c.name << ": back from the wall or past it";
        ps.gameObject().SetActive(false);
    }
}

TEST_F(ParticleCollisionTest, AnOffModuleStrikesNothingAndMessagesNeedTheirSwitch) {
    // Without messages the strike is still kept as an event and still turns the particle back;
    // only the handlers hear nothing.
    struct Case {
        bool enabled;
        bool messages;
        int strikes;
    } cases[] = {{false, true, 0}, {true, false, 1}};
    GameObject& wall = box("Wall", {0, 0, 3}, {2, 2, 1});
    wall.AddComponent<ParticleLog>();
    for (const Case& c : cases) {
        ParticleSystem& ps = jet("Fx", {0, 0, 0});
        ps.gameObject().AddComponent<ParticleLog>();
        ps.collision.enabled = c.enabled;
        ps.collision.sendCollisionMessages = c.messages;
        ps.Emit(1);
        EXPECT_EQ(strikesOver(ps, 0.6), c.strikes) << "enabled " << c.enabled;
        // 3.5 is the wall's back face, so being past it means the particle went right through.
        EXPECT_EQ(ps.particles()[0].position.z > 3.5f, !c.enabled) << "an off module lets it fly through";
        ps.gameObject().SetActive(false);
    }
    EXPECT_TRUE(debugLines().empty());
}

TEST_F(ParticleCollisionTest, AHandlerThatFailsDoesNotStopTheOthersNorTheOtherSide) {
    GameObject& wall = box("Wall", {0, 0, 3}, {2, 2, 1});
    // On both objects the broken handler is added ahead of the log, so a logged line proves that
    // delivery went on after the failure.
    wall.AddComponent<BrokenHandler>();
    wall.AddComponent<ParticleLog>();
    ParticleSystem& ps = jet("Fx", {0, 0, 0});
    ps.gameObject().AddComponent<BrokenHandler>();
    ps.gameObject().AddComponent<ParticleLog>();
    ps.Emit(2);
    runFor(0.6);
    EXPECT_EQ(messages(), (std::vector<std::string>{"Wall <- Fx", "Fx <- Wall (2)"}));
    ASSERT_EQ(errorLines().size(), 2u) << "one line for each broken handler";
    for (const std::string& line : errorLines()) {
        EXPECT_NE(line.find("OnParticleCollision"), std::string::npos) << line;
        EXPECT_NE(line.find("missing reference"), std::string::npos) << line;
    }
    // The wall's side is served first, so its error comes first too.
    EXPECT_NE(errorLines()[0].find("'Wall'"), std::string::npos) << errorLines()[0];
}

TEST_F(ParticleCollisionTest, AHandlerThatSwitchesTheParticlesOffEndsThePair) {
    GameObject& wall = box("Wall", {0, 0, 3}, {2, 2, 1});
    // Added ahead of the wall's log, so that the log would be the next to hear if delivery went
    // on.
    wall.AddComponent<SwitchOff>();
    wall.AddComponent<ParticleLog>();
    ParticleSystem& ps = jet("Fx", {0, 0, 0});
    ps.gameObject().AddComponent<ParticleLog>();
    ps.Emit(2);
    runFor(0.6);
    EXPECT_TRUE(debugLines().empty()) << "neither the wall's later handler nor the inactive object hears";
    EXPECT_TRUE(errorLines().empty());
    EXPECT_TRUE(ps.collisionEvents().empty()) << "a system switched off keeps no strikes";
}

}  // namespace
