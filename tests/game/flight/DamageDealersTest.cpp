/*
 * Checks the things that deal damage in flight: projectiles with a fuse or a touch trigger,
 * instant ray shots, and aircraft running into scenery. The tests build small scenes of boxes that
 * carry a Receiver, set off the dealer by letting physics and time run, and then compare the
 * damage packages that arrived, with their amount and owner. Effects are found by counting or
 * searching scene objects by their template's name. Several tests run more than one case in the
 * same scene, so they remove, switch off or move apart what a case leaves behind before the next
 * one starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/flight/Damage1.h"
#include "game/flight/DamageBase.h"
#include "game/flight/FlightOnHit.h"
#include "game/flight/RayShoot.h"
#include "game/shared/DamagePackage.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/LineRenderer.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;
using game::DamagePackage;

// Takes "ApplyDamage" as a damage receiver does, and remembers each package.
class Receiver : public engine::Behaviour {
  public:
    // The method is registered under its name so that damage sent as an "ApplyDamage" message can
    // find it without knowing this class.
    static void describe(engine::Describe<Receiver>& d) { d.method("ApplyDamage", &Receiver::ApplyDamage); }
    void ApplyDamage(DamagePackage dm) { received.push_back(dm); }
    // Each delivery is kept, so being hurt twice by one blast shows up as two entries.
    std::vector<DamagePackage> received;
};

bool near(Vector3 a, Vector3 b, float within = 1e-3f) { return engine::Mathf::Approximately(a, b, within); }

class DamageDealers : public testing_support::GameTest {
  protected:
    DamageDealers() {
        blast = addTemplate("Blast", R"({"name": "Blast"})");
        // The turn of 45 degrees is there to show whether a spawned copy keeps its rotation, and
        // the DamageBase to show whether it is given the shooter's target tags.
        flash = addTemplate("Flash", R"({"name": "Flash", "rotation": [0, 45, 0],
                                         "components": [{"type": "DamageBase"}]})");
        shooter = &make("Shooter");
        // High above the scenes built near the ground, so the shooter does not get in the way.
        shooter->transform().SetPosition({0, 50, 0});
    }
    engine::Template* addTemplate(const std::string& name, const std::string& json) {
        std::string error;
        auto& assets = engine().system<engine::SceneManager>().assets();
        EXPECT_TRUE(assets.addTemplate(name, json, error)) << error;
        return assets.findTemplate(name, error);
    }
    // Counts by name, which works because copies carry their template's name. Empty entries in the
    // object list are skipped.
    int copies(const std::string& name) const {
        int n = 0;
        for (const auto& g : engine_->objects())
            if (g && g->name == name) ++n;
        return n;
    }
    // A static box that takes damage.
    Receiver& block(const std::string& name, Vector3 position, Vector3 size,
                    const std::string& tag = "Untagged") {
        GameObject& b = make(name);
        b.SetTag(tag);
        b.transform().SetPosition(position);
        b.AddComponent<engine::BoxCollider>().SetSize(size);
        return b.AddComponent<Receiver>();
    }
    // With gravity off, a shell with no velocity hangs where it is put, and others fly straight.
    // Tests change its fields after this returns but before the first step, so the shell starts
    // with their values.
    game::Damage1& shell(Vector3 position, Vector3 velocity) {
        GameObject& s = make("Shell");
        s.SetTag("Bullet");
        s.transform().SetPosition(position);
        s.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
        auto& body = s.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        auto& d = s.AddComponent<game::Damage1>();
        d.Damage = 25;
        d.Owner = shooter;
        d.Effect = blast;
        d.LifeTimeEffect = 0.5f;
        return d;
    }
    // The number of packages is asserted first, so a missing or a double hit ends the check before
    // the single packages are compared.
    static void expectPackage(const Receiver& r, const GameObject* owner, int damage, std::size_t count = 1) {
        ASSERT_EQ(r.received.size(), count);
        for (const DamagePackage& p : r.received) {
            EXPECT_EQ(p.Damage, damage);
            EXPECT_EQ(p.Owner.get(), owner);
        }
    }

    engine::Template* blast = nullptr;
    engine::Template* flash = nullptr;
    GameObject* shooter = nullptr;
};

TEST_F(DamageDealers, AFuseSetsTheProjectileOffByItselfAndARandomOneBurnsHalfToAllOfItsTime) {
    struct Case {
        const char* name;
        float time;
        bool random;
        float from, to;  // the fuse drawn, seconds
    } cases[] = {{"fixed", 1.0f, false, 1.0f, 1.0f}, {"random", 4.0f, true, 2.0f, 4.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<game::Damage1*> shells;
        // The shells hang 10 m apart, so they do not touch and set each other off.
        for (int i = 0; i < 6; ++i) {
            game::Damage1& s = shell({i * 10.0f, 100, 0}, {});
            s.TimeActive = c.time;
            s.RandomTimeActive = c.random;
            // The blasts must outlast the whole case, as they are counted at its end.
            s.LifeTimeEffect = 100;
            shells.push_back(&s);
        }
        game::Damage1& dud = shell({0, 100, 50}, {});  // no fuse: it waits for a touch
        // The random fuses are drawn in this first frame, so TimeActive can be read as the final
        // value afterwards.
        step();
        std::vector<Ref<GameObject>> alive;
        bool drawnApart = false;
        for (game::Damage1* s : shells) {
            EXPECT_GE(s->TimeActive, c.from);
            EXPECT_LE(s->TimeActive, c.to);
            // One shell that differs from the first is enough. With a fixed fuse none may differ,
            // so the flag must equal the case's random setting.
            drawnApart |= s->TimeActive != shells[0]->TimeActive;
            alive.emplace_back(&s->gameObject());
        }
        EXPECT_EQ(drawnApart, c.random) << "each projectile draws its own fuse";
        std::vector<float> fuseEnds;
        // The moment each shell is due, as a time on the game clock: the start it noted plus its
        // fuse.
        for (game::Damage1* s : shells) fuseEnds.push_back(s->timetemp + s->TimeActive);
        // Blasts of the first case are still there during the second, so only the increase is
        // compared.
        const int blastsBefore = copies("Blast");
        float previous = engine::Time::time();
        const float end = previous + c.to + 0.2f;
        while (engine::Time::time() < end) {
            step();
            const float now = engine::Time::time();
            for (std::size_t i = 0; i < alive.size(); ++i) {
                // A shell due by the previous frame was already checked when it went off.
                if (fuseEnds[i] <= previous) continue;
                // A shell must vanish in the first frame that reaches its time, not earlier or
                // later. If it is due at 1.01 and frames fall at 1.00 and 1.02, it is there at
                // 1.00 and gone at 1.02.
                EXPECT_EQ(!alive[i], fuseEnds[i] <= now) << "shell " << i << " at " << now;
            }
            previous = now;
        }
        EXPECT_EQ(copies("Blast") - blastsBefore, 6) << "each went off with its blast";
        EXPECT_NE(Ref<GameObject>(&dud.gameObject()).get(), nullptr);
        // The next case puts its own dud in the same place, so this one is taken out of the scene.
        dud.gameObject().SetActive(false);
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(DamageDealers, AnExplosiveHurtsEveryColliderInReachOnceEachAndPushesBodiesANormalOneOnlyWhatItHit) {
    for (bool explosive : {true, false}) {
        SCOPED_TRACE(explosive ? "explosive" : "normal");
        // The box is 1 high and centred at -0.5, so its top is at height 0.
        Receiver& ground = block("Ground", {0, -0.5f, 0}, {200, 1, 200});
        GameObject& crate = make("Crate");
        crate.transform().SetPosition({5, 1, 0});
        crate.AddComponent<engine::BoxCollider>();
        // A second collider on the same object: the blast counts colliders, so the crate is
        // expected to receive two packages.
        crate.AddComponent<engine::BoxCollider>().SetCenter({0, 1, 0});
        auto& crateBody = crate.AddComponent<engine::Rigidbody>();
        crateBody.SetUseGravity(false);
        Receiver& crateHits = crate.AddComponent<Receiver>();
        Receiver& post = block("Post", {-8, 1, 0}, {1, 2, 1});
        Receiver& farAway = block("FarAway", {25, 1, 0}, {1, 2, 1});
        // The shell's lower edge starts 0.25 above the ground and falls at 10 m/s, so it lands
        // after about 0.025 s.
        game::Damage1& s = shell({0, 0.5f, 0}, {0, -10, 0});
        s.Explosive = explosive;
        const Ref<GameObject> projectile(&s.gameObject());
        for (int i = 0; i < 10 && projectile; ++i) step();
        ASSERT_FALSE(projectile) << "it went off on the ground";
        EXPECT_EQ(copies("Blast"), 1);
        // The ground gets a single package in both modes, so a direct hit is not paid out again by
        // the explosion.
        expectPackage(ground, shooter, 25);
        if (explosive) {
            expectPackage(crateHits, shooter, 25, 2);
            expectPackage(post, shooter, 25);
            // The push shows in the body's velocity after the next physics step.
            step();
            EXPECT_GT(crateBody.velocity().x, 0.0f) << "pushed away from the blast";
            EXPECT_GT(crateBody.velocity().y, 0.0f) << "and lifted";
        } else {
            EXPECT_TRUE(crateHits.received.empty());
            EXPECT_TRUE(post.received.empty());
            step();
            EXPECT_EQ(crateBody.velocity(), Vector3::zero());
        }
        EXPECT_TRUE(farAway.received.empty()) << "25 m is beyond the 20 m reach";
        for (GameObject* g : {&ground.gameObject(), &crate, &post.gameObject(), &farAway.gameObject()})
            engine::Object::Destroy(g);
        // The blast lives for 0.5 s, so after this wait the next round again finds exactly one.
        runFor(0.6);
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(DamageDealers, AProjectileNeverGoesOffOnThePlayerParticlesOrItsOwnKind) {
    struct Case {
        const char* tag;
        bool hitedActive;
        bool goesOff;
    } cases[] = {{"Player", true, false},
                 {"Particle", true, false},
                 {"Bullet", true, false},
                 {"Untagged", false, false},
                 {"Untagged", true, true}};
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.hitedActive ? "" : ", touches off"));
        // Each case plays 20 m further on, away from the walls of earlier ones.
        z += 20;
        Receiver& wall = block("Wall", {0, 0, z + 2}, {4, 4, 1}, c.tag);
        game::Damage1& s = shell({0, 0, z}, {0, 0, 20});
        s.HitedActive = c.hitedActive;
        const Ref<GameObject> projectile(&s.gameObject());
        // The shell has 1.25 m to go to the wall's near face and flies at 20 m/s, so it arrives
        // after about 0.06 s and has time to go off.
        runFor(0.3);
        EXPECT_EQ(!projectile, c.goesOff);
        if (c.goesOff)
            expectPackage(wall, shooter, 25);
        else
            EXPECT_TRUE(wall.received.empty());
        // A shell that is still flying would head for the walls of the later cases.
        if (projectile) projectile->SetActive(false);
    }
}

TEST_F(DamageDealers, TheShooterDoesNotStopItsOwnProjectile) {
    auto& ownerCollider = shooter->AddComponent<engine::BoxCollider>();
    // The shell starts in the middle of the shooter's box, where it would touch the shooter at
    // once if the pair were not ignored.
    game::Damage1& s = shell({0, 50, 0}, {0, 0, 20});
    step();
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*s.GetComponent<engine::Collider>(), ownerCollider));
    const Ref<GameObject> projectile(&s.gameObject());
    // At 20 m/s the shell covers about 4 m in this time, well out of the box.
    runFor(0.2);
    EXPECT_TRUE(projectile) << "it flew out of the shooter";
}

// A fuse and a touch, or two touches, in one frame must not make two blasts or hurt twice.
TEST_F(DamageDealers, GoingOffLeavesTheSmokeBehindAndHappensOnce) {
    Receiver& nearby = block("Nearby", {2, 100, 0}, {1, 1, 1});
    game::Damage1& s = shell({0, 100, 0}, {});
    s.Explosive = true;
    // The smoke is a child of the shell and would be destroyed with it unless it is detached
    // first.
    GameObject& smoke = make("Smoke", &s.transform());
    auto& particles = smoke.AddComponent<engine::ParticleSystem>();
    s.DestroyAfterObject = smoke;
    s.DestryAfterDuration = 2;
    step();
    // Two direct calls in one frame have the same effect as a fuse and a touch arriving together.
    s.Active();
    s.Active();
    EXPECT_EQ(copies("Blast"), 1);
    expectPackage(nearby, shooter, 25);
    EXPECT_EQ(smoke.transform().parent(), nullptr);
    // The smoke already in the air may fade, but no more is given off.
    EXPECT_EQ(particles.emission.rateOverTime, 0.0f);
    const Ref<GameObject> trail(&smoke);
    // The waits end at 1.9 s and 2.1 s, on either side of the 2 s the smoke is given.
    runFor(1.9);
    EXPECT_TRUE(trail) << "the smoke outlives the projectile";
    runFor(0.2);
    EXPECT_FALSE(trail);
}

TEST_F(DamageDealers, AShotHurtsWhatItHitsAndLeavesItsExplosionWhereItEndsHitOrMiss) {
    struct Case {
        const char* name;
        bool target;
        // The wall is 2 deep and centred at 30, so its near face is at 29. A miss ends at the full
        // range of 500.
        Vector3 aimPoint;
    } cases[] = {{"hit", true, {0, 0, 29}}, {"miss", false, {0, 0, 500}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Receiver* wall = c.target ? &block("Wall", {0, 0, 30}, {4, 4, 2}) : nullptr;
        // It spans x 8 to 12 at the wall's distance, so the shot along x 0 passes it by.
        Receiver& bystander = block("Bystander", {10, 0, 30}, {4, 4, 2});
        step();
        GameObject& shot = make("Shot");
        auto& beam = make("Beam", &shot.transform()).AddComponent<engine::LineRenderer>();
        auto& ray = shot.AddComponent<game::RayShoot>();
        ray.Range = 500;
        ray.Damage = 15;
        ray.Owner = shooter;
        // The wall is untagged and is hurt all the same, so this list does not limit the direct
        // hit. It is handed on to the explosion, as checked below.
        ray.TargetTag = {"Enemy"};
        ray.Explosion = flash;
        ray.Trail = beam;
        step();
        EXPECT_TRUE(near(ray.AimPoint, c.aimPoint));
        if (wall) expectPackage(*wall, shooter, 15);
        EXPECT_TRUE(bystander.received.empty());
        GameObject* made = nullptr;
        for (const auto& g : engine_->objects())
            if (g && g->name == "Flash") made = g.get();
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(near(made->transform().position(), c.aimPoint));
        EXPECT_LT(
            engine::Quaternion::Angle(made->transform().rotation(), engine::Quaternion::Euler(0, 45, 0)),
            0.01f)
            << "the explosion keeps its template's rotation";
        EXPECT_EQ(made->GetComponent<game::DamageBase>()->TargetTag, std::vector<std::string>{"Enemy"});
        ASSERT_EQ(beam.positionCount(), 2);
        // The beam is drawn out to 10000 whether or not the shot was stopped earlier, so its end
        // is not the aim point.
        EXPECT_TRUE(near(beam.GetPosition(1), {0, 0, 10000}));

        const Ref<GameObject> gone(&shot);
        runFor(0.96);
        EXPECT_TRUE(gone);
        runFor(0.04);
        EXPECT_FALSE(gone) << "removed after its 1 s";
        // The search by name above would otherwise find this case's explosion in the next one.
        engine::Object::Destroy(made);
        if (wall) engine::Object::Destroy(&wall->gameObject());
        engine::Object::Destroy(&bystander.gameObject());
        step();
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(DamageDealers, TheBeamShrinksHalfwayToItsFarEndEachFrame) {
    GameObject& shot = make("Shot");
    auto& beam = shot.AddComponent<engine::LineRenderer>();
    auto& ray = shot.AddComponent<game::RayShoot>();
    ray.Trail = beam;
    step();  // the shot's start and its first frame
    // The near end moves half of the remaining way each frame: from 0 to 5000, then to 7500, while
    // the far end stays at 10000.
    EXPECT_TRUE(near(beam.GetPosition(0), {0, 0, 5000}));
    step();
    EXPECT_TRUE(near(beam.GetPosition(0), {0, 0, 7500}));
    EXPECT_TRUE(near(beam.GetPosition(1), {0, 0, 10000}));
}

TEST_F(DamageDealers, AShotIgnoresEveryColliderOfTheAircraftThatFiredIt) {
    GameObject& plane = make("Plane");
    auto& hull = plane.AddComponent<engine::BoxCollider>();
    GameObject& wing = make("Wing", &plane.transform());
    auto& wingCollider = wing.AddComponent<engine::BoxCollider>();
    // The gun has no collider of its own. The colliders to ignore belong to its parent and to the
    // parent above that, so the owner's whole family has to be searched.
    GameObject& gun = make("Gun", &wing.transform());
    GameObject& shot = make("Shot");
    auto& own = shot.AddComponent<engine::SphereCollider>();
    auto& ray = shot.AddComponent<game::RayShoot>();
    ray.Owner = gun;  // the launcher sits deep in the aircraft
    step();
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(own, hull));
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(own, wingCollider));
}

TEST_F(DamageDealers, AnAircraftIsHurtByListedSceneryButNeverByTheAirport) {
    struct Case {
        const char* tag;
        std::vector<std::string> listed;
        // The second row lists the airport and still expects no harm, so the exception for the
        // airport outweighs the list.
        bool hurts;
    } cases[] = {{"Scene", {"Scene"}, true},
                 {"Airport", {"Scene", "Airport"}, false},
                 {"Tree", {"Scene"}, false},
                 {"Tree", {"Scene", "Tree"}, true}};
    // The component is given a plain pointer to the clip, so the clip is kept here for the whole
    // test.
    auto crash = std::make_unique<engine::AudioClip>("Crash");
    auto& audio = engine().system<engine::AudioSystem>();
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // Each crash happens 20 m from the last, clear of the ground pieces that stay behind.
        x += 20;
        Receiver& ground = block("Ground", {x, -1, 0}, {4, 1, 4}, c.tag);
        GameObject& plane = make("Plane");
        plane.transform().SetPosition({x, 0.5f, 0});
        plane.AddComponent<engine::BoxCollider>();
        auto& body = plane.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        // The plane's underside is 0.5 above the ground piece and sinks at 10 m/s, so they meet
        // after about 0.05 s, within the 0.2 s run.
        body.SetVelocity({0, -10, 0});
        auto& onHit = plane.AddComponent<game::FlightOnHit>();
        onHit.Tag = c.listed;
        onHit.SoundOnHit = {crash.get()};
        Receiver& own = plane.AddComponent<Receiver>();
        // Sounds of earlier cases are dropped, so the count below is for this crash alone.
        audio.clearPlayed();
        runFor(0.2);
        if (c.hurts) {
            // The aircraft hurts itself: the package of 100 arrives at its own receiver and names
            // the scenery as owner.
            expectPackage(own, &ground.gameObject(), 100);
            ASSERT_EQ(audio.played().size(), 1u);
            EXPECT_EQ(audio.played()[0].clip, "Crash");
        } else {
            EXPECT_TRUE(own.received.empty());
            EXPECT_TRUE(audio.played().empty());
        }
        EXPECT_TRUE(ground.received.empty()) << "the scenery takes nothing";
        plane.SetActive(false);
    }
}

}  // namespace
