/*
 * Runs the submarine's gun, torpedoes and homing missiles frame by frame in a small engine and
 * checks what they spawn, strike and turn into. WeaponsTest arms a Weapons component with
 * templates that hold nothing but a name, so a launch shows up as an object that can be counted by
 * name. MissileTest builds on it with steerable missiles and with targets that have colliders.
 * Starting settings go in before the first step, because the components take their opening state
 * from them there; the tests then press, release or move things and step again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SubmarineKit.h"
#include "game/submarine/MissileController.h"
#include "game/submarine/ShotController.h"
#include "game/submarine/TorpedoBehaviour.h"
#include "game/submarine/TorpedoTarget.h"
#include "platform/assets/Sprite.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/LineRenderer.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::WeaponType;

// Receives what a torpedo says when it strikes.
class Struck : public engine::Behaviour {
  public:
    // The torpedo knows nothing of this class, so the hit has to reach it by the method name given
    // here. A different string would leave hits at 0.
    static void describe(engine::Describe<Struck>& d) { d.method("OnTorpedoHit", &Struck::OnTorpedoHit); }
    void OnTorpedoHit() { ++hits; }
    int hits = 0;
};

class WeaponsTest : public submarine_testing::SubmarineTest {
  protected:
    // Struck must be registered before a test adds it to an object. The three templates have no
    // components, so their clones stay where they were spawned and remain countable for as long as
    // a test needs.
    WeaponsTest() {
        engine::TypeRegistry::global().add<Struck>("WeaponsTestStruck");
        auto& assets = engine().system<engine::SceneManager>().assets();
        std::string error;
        for (const char* name : {"Bullet", "Torpedo", "Guided"})
            EXPECT_TRUE(assets.addTemplate(name, std::string(R"({"name": ")") + name + R"("})", error))
                << error;
        bullet = assets.findTemplate("Bullet", error);
        torpedo = assets.findTemplate("Torpedo", error);
        guided = assets.findTemplate("Guided", error);
        // The asset store takes ownership of the sprite; the fixture keeps a plain pointer for
        // comparing with the button's icon.
        gunSprite = &assets.add(std::make_unique<engine::Sprite>("Gun"));
        torpedoSprite = &assets.add(std::make_unique<engine::Sprite>("Tube"));
    }

    // Weapons with a muzzle and three launch points ahead of the hull.
    game::Weapons& armed(std::vector<WeaponType> available = {WeaponType::MachineGun, WeaponType::Torpedo}) {
        // Each call adds another muzzle and three more tubes under the hull, so a test that arms
        // twice leaves the earlier ones in the scene.
        auto& w = weapons();
        w.availableWeaponTypes = std::move(available);
        w.shotPrefab = bullet;
        w.torpedoPrefab = torpedo;
        w.guidedTorpedoPrefab = guided;
        w.machineGunSprite = gunSprite;
        w.torpedoSprite = torpedoSprite;
        GameObject& muzzle = make("Muzzle", &sub->transform());
        // Two units ahead in the hull's own space. The firing test measures bullets from the world
        // point (0, 0, 2), which matches as long as the hull sits unturned at the origin.
        muzzle.transform().SetLocalPosition({0, 0, 2});
        w.shotSpawn = &muzzle.transform();
        // Three tubes side by side are what make a multiple salvo three torpedoes.
        for (float x : {-1.0f, 0.0f, 1.0f}) {
            GameObject& tube = make("Tube", &sub->transform());
            tube.transform().SetLocalPosition({x, -1, 2});
            w.torpedoSpawns.emplace_back(&tube.transform());
        }
        return w;
    }

    engine::Template* bullet = nullptr;
    engine::Template* torpedo = nullptr;
    engine::Template* guided = nullptr;
    engine::Sprite* gunSprite = nullptr;
    engine::Sprite* torpedoSprite = nullptr;
};

TEST_F(WeaponsTest, TheFirstWeaponComesFromTheListAndTheSwitchCyclesThroughIt) {
    struct Case {
        std::vector<WeaponType> available;
        WeaponType scene;
        WeaponType first;
        WeaponType afterSwitch;
        bool switchShown;
    };
    // A scene weapon that is in the list is kept, and one that is not gives way to a listed
    // weapon. With two entries the switch wraps from Torpedo back to MachineGun; with one it lands
    // on the same weapon and the button still shows. An empty list keeps the scene's weapon, makes
    // the switch do nothing and hides the button.
    const std::vector<Case> cases{
        {{WeaponType::MachineGun, WeaponType::Torpedo},
         WeaponType::Torpedo,
         WeaponType::Torpedo,
         WeaponType::MachineGun,
         true},
        {{WeaponType::MachineGun}, WeaponType::Torpedo, WeaponType::MachineGun, WeaponType::MachineGun, true},
        {{}, WeaponType::Torpedo, WeaponType::Torpedo, WeaponType::Torpedo, false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // The button and icon are shared by the cases, so both are reset; otherwise a result left
        // by the previous case could pass for this one's.
        switchButton->SetActive(true);
        icon->sprite = nullptr;
        auto& w = armed(c.available);
        // Set before the step, since the first frame is where the scene's choice is checked
        // against the list.
        w.selectedWeapon = c.scene;
        step();
        EXPECT_EQ(w.selectedWeapon, c.first) << i;
        EXPECT_EQ(switchButton->activeSelf(), c.switchShown) << i;
        if (c.switchShown) {
            EXPECT_EQ(icon->sprite.get(), c.first == WeaponType::MachineGun ? gunSprite : torpedoSprite) << i;
        }
        w.SwitchWeapons();
        EXPECT_EQ(w.selectedWeapon, c.afterSwitch) << i;
        // The old component is destroyed and given a frame to go before the next case arms again,
        // so two sets of weapons do not drive the same button.
        engine::Object::Destroy(&w);
        step();
    }
}

TEST_F(WeaponsTest, TheGunFiresAtMostOneBulletAFrameAndTenASecondNearTheMuzzle) {
    auto& w = armed();
    // fireRate is the wait in seconds between bullets, so a smaller value fires faster.
    w.fireRate = 0.1f;
    w.maxShotSpawnOffset = 0.3f;
    step();
    w.BeginFiring();
    runFor(1.0, 0.02);
    // One second is 50 frames of 0.02. If a wait of 0.1 takes 5 frames, bullets on frames 1, 6 up
    // to 46 make 10; if rounding stretches it to 6, frames 1, 7 up to 49 make 9. Both counts are
    // accepted.
    const int inOneSecond = count("Bullet");
    EXPECT_GE(inOneSecond, 9);
    EXPECT_LE(inOneSecond, 10);
    for (const auto& g : engine_->objects())
        if (g->name == "Bullet") {
            // The bullets have no behaviour of their own, so they still lie where they appeared.
            // The extra 0.0001 absorbs rounding at the edge of the allowed offset.
            EXPECT_LE(Vector3::Distance(g->transform().position(), {0, 0, 2}), 0.3001f);
        }
    // The wait begun under the old rate still has to pass, so counting starts after it. Then 0.2
    // seconds at 0.02 is 10 frames, and a wait of zero gives 10 bullets.
    w.fireRate = 0.0f;
    runFor(0.12, 0.02);  // the last bullet's wait runs out
    const int before = count("Bullet");
    runFor(0.2, 0.02);
    EXPECT_EQ(count("Bullet") - before, 10) << "one a frame, however fast the rate";
    w.StopFiring();
    const int stopped = count("Bullet");
    runFor(0.5);
    EXPECT_EQ(count("Bullet"), stopped);
}

TEST_F(WeaponsTest, ASalvoFollowsThePowerUpsOnePerPress) {
    struct Case {
        bool multiple, guidedOn;
        int plain, guidedCount;
    };
    // With neither power-up the press launches nothing. Multiple alone sends three plain
    // torpedoes, guided alone sends one guided, and both together send three guided and no plain
    // ones.
    const std::vector<Case> cases{
        {false, false, 0, 0}, {true, false, 3, 0}, {false, true, 0, 1}, {true, true, 0, 3}};
    auto& w = armed();
    w.selectedWeapon = WeaponType::Torpedo;
    step();
    for (const Case& c : cases) {
        // Torpedoes from the previous case would add to this one's counts, so they are destroyed
        // and the following step lets them go.
        for (const auto& g : engine_->objects())
            if (g->name == "Torpedo" || g->name == "Guided") engine::Object::Destroy(g.get());
        step();
        // The flags are set directly rather than through the Activate methods, which keeps their
        // time limits out of the counts.
        w.multipleTorpedosActivated = c.multiple;
        w.guidedTorpedosActivated = c.guidedOn;
        w.BeginFiring();
        // The trigger stays down for half a second, yet the counts allow a single salvo: another
        // needs a new press.
        runFor(0.5);
        EXPECT_EQ(count("Torpedo"), c.plain) << c.multiple << c.guidedOn;
        EXPECT_EQ(count("Guided"), c.guidedCount) << c.multiple << c.guidedOn;
        EXPECT_FALSE(w.torpedoReady) << "used up, even with nothing launched";
        // Letting go, with a frame after it, makes the next case's BeginFiring a fresh press
        // rather than a continued hold.
        w.StopFiring();
        step();
    }
}

TEST_F(WeaponsTest, ARestartedPowerUpLastsItsTimeFromTheLastActivation) {
    auto& w = armed();
    step();
    // Activated at 0 and again at 6 seconds for 10 seconds each, the power-up must end at 16. A
    // first timer left running would end it at 10, and adding the times together would end it at
    // 20.
    w.ActivateGuidedTorpedos(10);
    runFor(6.0);
    w.ActivateGuidedTorpedos(10);
    runFor(9.9);
    EXPECT_TRUE(w.guidedTorpedosActivated) << "15.9 s";
    runFor(0.2);
    EXPECT_FALSE(w.guidedTorpedosActivated) << "16.1 s";
    // The two power-ups run on separate timers, so starting this one must not bring the guided one
    // back.
    w.ActivateMultipleTorpedos(2);
    EXPECT_TRUE(w.multipleTorpedosActivated);
    EXPECT_FALSE(w.guidedTorpedosActivated);
    runFor(2.1);
    EXPECT_FALSE(w.multipleTorpedosActivated);
}

TEST_F(WeaponsTest, AJamIgnoresNewPressesButAHeldTriggerKeepsFiring) {
    auto& w = armed();
    w.fireRate = 0.1f;
    step();
    w.BeginFiring();
    w.JamTorpedos(1.0f);
    runFor(0.5);
    EXPECT_GT(count("Bullet"), 3) << "held from before the jam";
    w.StopFiring();
    // Releasing gives up the hold that outlived the jam, and a press made while jammed is dropped
    // rather than remembered: doFire stays false.
    w.BeginFiring();
    EXPECT_FALSE(w.doFire);
    w.JamTorpedos(10.0f);  // already jammed: does not lengthen it
    // By now 1.1 seconds have passed since the first jam of 1 second. Had the second call counted,
    // the weapons would stay jammed for about 10 seconds more.
    runFor(0.6);
    EXPECT_FALSE(w.torpedosJammed);
    w.BeginFiring();
    EXPECT_TRUE(w.doFire);
}

// A bullet flown 2 units in a frame: an obstacle 1.5 units along is struck, one at exactly 2 is not.
TEST_F(WeaponsTest, ABulletStrikesWhatLiesStrictlyWithinThePathItFlewThisFrame) {
    for (float face : {1.5f, 2.0f}) {
        GameObject& wall = make("Wall");
        // The box is 1 deep, so its centre lies half a unit behind its near face. For face 1.5 the
        // centre is at z 12 and the face at 11.5; for face 2 the face is at 12, exactly where the
        // bullet ends its move.
        wall.transform().SetPosition({0, 0, 10 + face + 0.5f});
        wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
        auto& target = wall.AddComponent<game::TorpedoTarget>();
        target.startingHpValue = 100.0f;
        GameObject& shot = make("Shot");
        shot.transform().SetPosition({0, 0, 10});
        shot.AddComponent<engine::LineRenderer>().SetPositionCount(2);
        auto& bulletBehaviour = shot.AddComponent<game::ShotController>();
        bulletBehaviour.damageValue = 7.0f;
        // The first frame lets the bullet note its start at z 10 and the target take its 100 hit
        // points. Moving the bullet before this step would leave no path to test.
        step();
        shot.transform().SetPosition({0, 0, 12});
        step();
        if (face < 2.0f) {
            EXPECT_FLOAT_EQ(target.hpValue, 93.0f);
            EXPECT_FALSE(shot.activeSelf());
        } else {
            EXPECT_FLOAT_EQ(target.hpValue, 100.0f);
            EXPECT_TRUE(shot.activeSelf());
            const auto* line = shot.GetComponent<engine::LineRenderer>();
            // Point 0 is the bullet's present position and point 1 the tail behind it.
            EXPECT_EQ(line->positions[0], Vector3(0, 0, 12));
            EXPECT_EQ(line->positions[1], Vector3(0, 0, 10)) << "shorter than the trail: from the start";
        }
        engine::Object::Destroy(&wall);
        engine::Object::Destroy(&shot);
        step();
    }
}

TEST_F(WeaponsTest, ATorpedoRunsStraightTellsWhatItStrikesAndEndsWithItsLifetime) {
    GameObject& wall = make("Wall");
    // The near face is at z 30. At 10 units a second the torpedo is near 20 after 2 seconds and
    // would be at 32 after 3.2, so the strike falls within the second run.
    wall.transform().SetPosition({0, 0, 30.5f});
    wall.AddComponent<engine::BoxCollider>().SetSize({4, 4, 1});
    auto& struck = wall.AddComponent<Struck>();
    GameObject& a = make("Runner");
    auto& runner = a.AddComponent<game::TorpedoBehaviour>();
    runner.speed = 10.0f;
    runFor(1.0);
    EXPECT_EQ(a.transform().position(), Vector3::zero()) << "inert until launched";
    runner.ActivateTorpedo();
    runFor(2.0);
    EXPECT_NEAR(a.transform().position().z, 20.0f, 0.3f);
    runFor(1.2);
    EXPECT_EQ(struck.hits, 1);
    EXPECT_EQ(count("Runner"), 0);

    GameObject& b = make("Lost");
    // The wall is still standing and reaches 2 units either side of x 0, so a start at x 50 lets
    // this one run out its time. It is there at 9.9 seconds and gone at 10.1.
    b.transform().SetPosition({50, 0, 0});
    auto& lost = b.AddComponent<game::TorpedoBehaviour>();
    lost.ActivateTorpedo();
    runFor(9.9);
    EXPECT_EQ(count("Lost"), 1);
    runFor(0.2);
    EXPECT_EQ(count("Lost"), 0);
}

TEST_F(WeaponsTest, AGuidedTorpedoLocksAtLaunchOnTheNearestTargetAhead) {
    auto target = [this](Vector3 at) -> game::TorpedoTarget& {
        GameObject& t = make("Target");
        t.transform().SetPosition(at);
        return t.AddComponent<game::TorpedoTarget>();
    };
    // Measured from the hull, this one is the closest at 20 units but lies behind. The one at (5,
    // 0, 40) is about 40 away and 7 degrees off the nose, while the one at (-30, 0, 5) is about 30
    // away but 80 degrees off. Distance alone would therefore pick the wrong target.
    auto& behind = target({0, 0, -20});
    auto& nearAhead = target({5, 0, 40});
    target({0, 0, 120});
    target({-30, 0, 5});  // nearer, but far off the nose
    auto& w = armed({WeaponType::Torpedo});
    std::string error;
    auto& assets = engine().system<engine::SceneManager>().assets();
    // The fixture's Guided template has no MissileController and so nowhere to hold a target; this
    // one replaces it before the first step.
    ASSERT_TRUE(assets.addTemplate("Homing", R"({"name": "Homing", "layer": 2, "components": [
        {"type": "Rigidbody", "useGravity": false}, {"type": "MissileController"}]})",
                                   error))
        << error;
    w.guidedTorpedoPrefab = assets.findTemplate("Homing", error);
    step();
    w.ActivateGuidedTorpedos(5);
    w.BeginFiring();
    step();
    game::MissileController* launched = nullptr;
    for (const auto& g : engine_->objects())
        if (g->name == "Homing") launched = g->GetComponent<game::MissileController>();
    ASSERT_NE(launched, nullptr);
    EXPECT_EQ(launched->target.get(), static_cast<engine::Component*>(&nearAhead));
    EXPECT_NE(launched->target.get(), static_cast<engine::Component*>(&behind));
}

class MissileTest : public WeaponsTest {
  protected:
    MissileTest() {
        sub->transform().SetPosition({0, 500, 0});  // out of the way
        auto& assets = engine().system<engine::SceneManager>().assets();
        std::string error;
        // Blast has only a name too, so an explosion stays in the scene and a second one would
        // show in the count.
        EXPECT_TRUE(assets.addTemplate("Blast", R"({"name": "Blast"})", error)) << error;
        blast = assets.findTemplate("Blast", error);
    }
    game::MissileController& missile(Vector3 at = {}) {
        GameObject& m = make("Missile");
        m.transform().SetPosition(at);
        auto& rb = m.AddComponent<engine::Rigidbody>();
        rb.SetUseGravity(false);
        rb.SetDrag(4.0f);
        rb.SetAngularDrag(2.0f);
        m.layer = 2;  // rays pass through it
        auto& shape = m.AddComponent<engine::SphereCollider>();
        shape.SetRadius(0.3f);
        shape.SetIsTrigger(true);  // it strikes by its ray, not by bouncing off
        // The visible body is a child with its own name, so a test can see it vanish while the
        // missile object waits for its trail to fade.
        GameObject& shell = make("Shell", &m.transform());
        auto& mc = m.AddComponent<game::MissileController>();
        mc.body = &shell;
        mc.hitEffect = blast;
        return mc;
    }
    game::TorpedoTarget& target(Vector3 at, float hp = 100.0f) {
        GameObject& t = make("Target");
        t.transform().SetPosition(at);
        // The missile finds its victim with a ray, so the target needs a collider to be struck.
        t.AddComponent<engine::BoxCollider>().SetSize({4, 4, 4});
        auto& tt = t.AddComponent<game::TorpedoTarget>();
        tt.startingHpValue = hp;
        return tt;
    }
    engine::Template* blast = nullptr;
};

TEST_F(MissileTest, WithoutATrackablePlayerTheLockIsLostAtOnceAndItBlowsUpOnceLater) {
    auto& m = missile();
    m.noLockLifetime = 2.0f;
    m.waitForTrailFade = 0.5f;
    step();
    EXPECT_EQ(m.missileState, game::MissileState::SelfDestructing);
    // The blast must fall between 1.9 and 2.1 seconds, around noLockLifetime. The object itself
    // outlasts it by waitForTrailFade, so it is gone 0.6 seconds later with no second blast.
    runFor(1.9);
    EXPECT_EQ(count("Blast"), 0);
    runFor(0.2);
    EXPECT_EQ(m.missileState, game::MissileState::Destroyed);
    EXPECT_EQ(count("Blast"), 1);
    EXPECT_EQ(count("Shell"), 0) << "the body is hidden";
    runFor(0.6);
    EXPECT_EQ(count("Missile"), 0);
    EXPECT_EQ(count("Blast"), 1);
}

TEST_F(MissileTest, ATargetLeavingTheConeCostsTheLockForGoodEvenIfItComesBack) {
    auto& t = target({0, 0, 100});
    auto& m = missile();
    // Without thrust the missile stays at the origin, so the target's moves alone decide the lock.
    m.thrust = 0.0f;
    m.noLockLifetime = 1.0f;
    m.SetTarget(&t);
    runFor(0.5);
    EXPECT_EQ(m.missileState, game::MissileState::Locked);
    // At (100, 0, 10) the target is about 84 degrees off the nose.
    t.transform().SetPosition({100, 0, 10});  // far off the nose
    step();
    EXPECT_EQ(m.missileState, game::MissileState::SelfDestructing);
    t.transform().SetPosition({0, 0, 100});
    runFor(1.1);
    EXPECT_EQ(m.missileState, game::MissileState::Destroyed);
    EXPECT_EQ(count("Blast"), 1);

    // The target is dead ahead but 1100 units away against a range of 300, so distance is the one
    // reason to lose this lock.
    auto& far = missile({0, 0, -1000});
    far.range = 300.0f;
    far.SetTarget(&t);
    step();
    EXPECT_EQ(far.missileState, game::MissileState::SelfDestructing) << "out of range";
}

// Locked on a target off to the side, the missile turns onto it and strikes it, costing it its
// damage through the receiver on the target's root.
TEST_F(MissileTest, ALockedMissileSteersOntoItsTargetAndDamagesItOnImpact) {
    // The target is 65 units away and about 23 degrees to the side, well inside the 80 degree
    // limit set below, which leaves room for the angle to grow during the turn.
    auto& t = target({25, 0, 60}, 100.0f);
    auto& m = missile();
    m.thrust = 80.0f;
    m.maxLockAngle = 80.0f;
    m.damageEnergy = 60.0f;
    m.SetTarget(&t);
    float closest = 1e9f;
    // Stops at the impact or after 300 frames, so a miss ends in a failure instead of an endless
    // loop. The closest approach is kept for that message.
    for (int i = 0; i < 300 && m.missileState != game::MissileState::Destroyed; ++i) {
        step();
        closest = std::min(closest, Vector3::Distance(m.transform().position(), t.transform().position()));
    }
    EXPECT_EQ(m.missileState, game::MissileState::Destroyed) << "closest " << closest;
    EXPECT_FLOAT_EQ(t.hpValue, 40.0f);
    EXPECT_EQ(count("Blast"), 1);

    // The same shot unlocked flies straight past.
    auto& t2 = target({25, 0, 60}, 100.0f);
    auto& straight = missile();
    straight.thrust = 80.0f;
    // Longer than the 4 second run, so the missile still exists when its position is read.
    straight.noLockLifetime = 5.0f;
    runFor(4.0);
    EXPECT_FLOAT_EQ(t2.hpValue, 100.0f);
    EXPECT_NEAR(straight.transform().position().x, 0.0f, 0.01f);
}

}  // namespace
