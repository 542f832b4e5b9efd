/*
 * Checks two mechanisms that work through trigger volumes and static flags: the watch zones of the
 * gangsters, and a crocodile steered by a touch stick and attack buttons. A player entering a zone
 * raises the shared islookat flag, and the gangster of that zone turns to him with the raised
 * bazooka. An attack button arms a static flag, which the mouth volume uses up when a tagged body
 * enters it, so arming has to come before contact. Volumes notice bodies during a step, so the
 * tests move an object and then step before they look.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/CrocodileHandler.h"
#include "game/enemies/Mouthattack.h"
#include "game/enemies/carAi1.h"
#include "game/enemies/gangstermanger.h"
#include "game/shared/PrefKeys.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TouchJoystick.h"
#include "tests/game/enemies/EnemyKit.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::CrocodileHandler;
using game::gangstermanger;
using testing_support::EnemyTest;

// A body of the tag that moves under physics and enters volumes at the next step.
GameObject& mover(GameObject& b, const std::string& tag, Vector3 at) {
    b.SetTag(tag);
    b.transform().SetPosition(at);
    b.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    // An enemy from the kit already has a rigid body, so one is added only to bare objects,
    // without gravity so that they stay where they are put.
    if (!b.GetComponent<engine::Rigidbody>()) b.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    return b;
}

// Gangsters with their watch zones, each a child volume with both bazookas.
class GangsterZone : public testing_support::GameTest {
  protected:
    struct Gangster {
        GameObject* body;
        GameObject* rest;
        GameObject* raised;
    };
    // The zone is a child of the gangster, so the two move together, and it reaches 5 units from
    // his centre along x and z. The raised bazooka starts hidden, which is the resting state the
    // zone has to swap.
    Gangster gangster(const std::string& name, Vector3 at) {
        GameObject& g = make(name);
        g.transform().SetPosition(at);
        g.AddComponent<engine::Animator>();
        GameObject& rest = make("Bazooka", &g.transform());
        GameObject& raised = make("BazookaRaised", &g.transform());
        raised.SetActive(false);
        GameObject& zone = make("Zone", &g.transform());
        auto& volume = zone.AddComponent<engine::BoxCollider>();
        volume.SetSize({10, 4, 10});
        volume.SetIsTrigger(true);
        auto& watch = zone.AddComponent<gangstermanger>();
        watch.bazoka = &rest;
        watch.bazoka1 = &raised;
        return {&g, &rest, &raised};
    }
    // Steps once after placing, so the body has met the zone by the time the caller goes on.
    GameObject& player(const std::string& name, Vector3 at) {
        GameObject& p = mover(make(name), "Player", at);
        step();
        return p;
    }
};

// The player stands on the x axis, at right angles to the way the gangster faces at first, so a
// forward.x of 1 shows a real turn.
TEST_F(GangsterZone, ThePlayerInsideRaisesTheBazookaAndTheGangsterTurnsToHim) {
    Gangster g = gangster("Gangster", {0, 0, 0});
    step();
    GameObject& p = player("Robot", {3, 0, 0});
    step();
    EXPECT_TRUE(gangstermanger::islookat);
    EXPECT_FALSE(g.rest->activeSelf());
    EXPECT_TRUE(g.raised->activeSelf());
    EXPECT_TRUE(g.body->GetComponent<engine::Animator>()->GetBool("isfire"));
    EXPECT_NEAR(g.body->transform().forward().x, 1.0f, 1e-4f);

    p.transform().SetPosition({0, 0, 100});
    // The first step lets the zone notice that the body has gone; the second gives the scripts a
    // full frame after that.
    step();
    step();
    EXPECT_FALSE(gangstermanger::islookat);
    EXPECT_TRUE(g.rest->activeSelf());
    EXPECT_FALSE(g.raised->activeSelf());
    EXPECT_FALSE(g.body->GetComponent<engine::Animator>()->GetBool("isfire"));
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

// One static flag serves all the zones, so the exit from A also clears it for B. The idle gangster
// keeps his starting direction because his own zone has no player to face, even while the flag is
// up.
TEST_F(GangsterZone, LeavingOneZoneCalmsEveryGangsterAndAZoneNeverEnteredTurnsNoOne) {
    Gangster a = gangster("A", {0, 0, 0});
    Gangster b = gangster("B", {50, 0, 0});
    Gangster idle = gangster("Idle", {-50, 0, 0});
    step();
    GameObject& inA = player("Robot", {0, 0, 3});
    GameObject& inB = player("Jet", {50, 0, -3});
    step();
    EXPECT_NEAR(a.body->transform().forward().z, 1.0f, 1e-4f);
    EXPECT_NEAR(b.body->transform().forward().z, -1.0f, 1e-4f);
    EXPECT_NEAR(idle.body->transform().forward().z, 1.0f, 1e-4f) << "it has no one to face";

    inA.transform().SetPosition({0, 0, 100});
    step();
    step();
    EXPECT_FALSE(gangstermanger::islookat) << "although B still holds a player";
    // Still inside B's zone, which reaches to x = 55, but now at his side: if he were still
    // tracking he would turn to +x.
    inB.transform().SetPosition({53, 0, 0});
    step();
    EXPECT_NEAR(b.body->transform().forward().z, -1.0f, 1e-4f) << "B no longer turns";
}

// The crocodile with its stick on a 1280x720 canvas, its animator and effects.
class Crocodile : public EnemyTest {
  public:
    Crocodile() {
        engine::Screen::SetSize(1280, 720);
        GameObject& ui = make("Controls");
        ui.AddComponent<engine::Canvas>();
        GameObject& base = make("Stick", &ui.transform());
        engine::RectTransform& rt = engine::RectTransform::of(base);
        rt.anchorMin = rt.anchorMax = rt.pivot = engine::Vector2(0, 0);
        // The stick covers 50 to 250 on both axes, so its centre is (150, 150), the point where
        // push() sets the finger down.
        rt.anchoredPosition = {50, 50};
        rt.sizeDelta = {200, 200};
        base.AddComponent<engine::Image>();
        stick = &base.AddComponent<engine::TouchJoystick>();
        croc = &make("Crocodile");
        animator = &croc->AddComponent<engine::Animator>();
        handler = &croc->AddComponent<CrocodileHandler>();
        handler->animm = animator;
        handler->Joy = stick;
        // Pointers to members let one loop fill the three effect fields. The effects start
        // inactive, so that an attack showing them can be noticed.
        for (auto [field, name] : {std::pair{&CrocodileHandler::particl, "Swirl"},
                                   std::pair{&CrocodileHandler::particl1, "SplashL"},
                                   std::pair{&CrocodileHandler::particl2, "SplashR"}}) {
            GameObject& effect = make(name, &croc->transform());
            effect.SetActive(false);
            handler->*field = &effect;
        }
        mouth = &make("Mouth", &croc->transform());
        // The volume surrounds the crocodile's origin, which is where bite() puts its target.
        auto& jaws = mouth->AddComponent<engine::BoxCollider>();
        jaws.SetSize({2, 2, 2});
        jaws.SetIsTrigger(true);
        mouth->AddComponent<game::Mouthattack>();
    }
    // The screen size is static and would otherwise carry over into later tests.
    ~Crocodile() override { engine::Screen::SetSize(width_, height_); }

    // The stick pushed forward this far (0 to 1), by a finger.
    void push(float forward) {
        auto& input = engine().system<engine::InputSystem>();
        // The finger first lands on the centre and is then dragged, half the stick's width being
        // 100: a push of 0.7 ends at y = 220. It is not lifted afterwards; the next push brings it
        // back to the centre first.
        input.setTouch(0, {150, 150});
        step();
        input.setTouch(0, {150, 150 + 100 * forward});
        step();
    }
    // Something of the tag touching the mouth; it enters at the next step.
    GameObject& bite(GameObject& target, const std::string& tag) {
        mover(target, tag, {0, 0, 0});
        step();
        return target;
    }

    engine::TouchJoystick* stick = nullptr;
    GameObject* croc = nullptr;
    engine::Animator* animator = nullptr;
    CrocodileHandler* handler = nullptr;
    GameObject* mouth = nullptr;

  private:
    // These initialisers run before the constructor's body, so they hold the size from before it
    // is set to 1280x720.
    int width_ = engine::Screen::width();
    int height_ = engine::Screen::height();
};

TEST_F(Crocodile, TheStickWalksOrRunsItOnlyWhileTheWalkButtonIsHeld) {
    struct Case {
        bool held;
        float forward;
        bool walk, run;
        float speed;
    };
    // The push alone sets the speed, 10 at 0.2 and 0.5 and 20 at 0.7 and 1.0, whether or not the
    // button is held. The button decides whether the animator walks or runs at all.
    for (const Case& c : {Case{true, 0.5f, true, false, 10}, Case{true, 0.7f, false, true, 20},
                          Case{true, 1.0f, false, true, 20}, Case{false, 1.0f, false, false, 20},
                          Case{false, 0.2f, false, false, 10}}) {
        SCOPED_TRACE(std::to_string(c.forward) + (c.held ? " held" : " free"));
        c.held ? handler->onwalkbtndown() : handler->onwalkbtnUp();
        // The log grows from case to case, so the check compares with the count before this push.
        const int runs = lineCount("hhdd");
        push(c.forward);
        EXPECT_EQ(animator->GetBool("Iswalk"), c.walk);
        EXPECT_EQ(animator->GetBool("IsRun"), c.run);
        EXPECT_EQ(stick->speed, c.speed);
        EXPECT_EQ(lineCount("hhdd") > runs, c.speed == 20.0f);
    }
}

// The animation and the hit have separate lives: after 0.9 s the animator parameters and effects
// are off again, while the three static flags stay set until the mouth uses them.
TEST_F(Crocodile, EachAttackButtonPlaysItsAttackForAWhileAndLeavesItsHitArmed) {
    step();
    handler->onattackbtclick();
    handler->onRoundbtclick();
    handler->onMattackbtclick();
    EXPECT_EQ(lineCount("Hellloooss"), 1);
    for (const char* parameter : {"isattack", "RdAttack", "Mattack"})
        EXPECT_TRUE(animator->GetBool(parameter));
    for (const engine::Ref<GameObject>* effect : {&handler->particl, &handler->particl1, &handler->particl2})
        EXPECT_TRUE((*effect)->activeSelf());
    runFor(0.9);
    for (const char* parameter : {"isattack", "RdAttack", "Mattack"})
        EXPECT_FALSE(animator->GetBool(parameter));
    for (const engine::Ref<GameObject>* effect : {&handler->particl, &handler->particl1, &handler->particl2})
        EXPECT_FALSE((*effect)->activeSelf());
    EXPECT_TRUE(CrocodileHandler::isbite && CrocodileHandler::isroundattack && CrocodileHandler::ismoveattack)
        << "the hits wait for the mouth";
}

// The buttons and hits pair up as follows: onMattackbtclick arms the bite, onRoundbtclick the
// round attack and onattackbtclick the move attack. One contact spends all that is armed, 100 - 10
// - 20 = 70, and the later move attack gives 70 - 15 = 55.
TEST_F(Crocodile, TheMouthDeliversEveryArmedAttackToAGangsterAtOnceAndOnlyUsesABiteOnARobot) {
    GameObject& g = enemy("Gangster", "Gangster");
    auto& gangster = kind<game::carAi1>(g);
    g.transform().SetPosition({0, 0, 50});
    step();
    handler->onMattackbtclick();
    handler->onRoundbtclick();
    bite(g, "Gangster");
    EXPECT_FLOAT_EQ(gangster.EnemyHealth, 70.0f) << "bite 10 and round attack 20";
    EXPECT_EQ(lineCount("heeellloddd"), 1);
    EXPECT_EQ(lineCount("Health Des"), 1);
    EXPECT_FALSE(CrocodileHandler::isbite || CrocodileHandler::isroundattack);

    handler->onattackbtclick();
    // A hit lands when the body enters the mouth, so the gangster has to be stepped outside before
    // he can be struck again.
    g.transform().SetPosition({0, 0, 50});
    step();
    bite(g, "Gangster");
    EXPECT_FLOAT_EQ(gangster.EnemyHealth, 55.0f) << "move attack 15";

    // This object carries no enemy script, yet the contact still uses up the bite and writes its
    // log line a second time.
    GameObject& foe = make("Robot enemy");
    handler->onMattackbtclick();
    bite(foe, "Enemy");
    EXPECT_FALSE(CrocodileHandler::isbite);
    EXPECT_EQ(lineCount("Health Des"), 2);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

// A bite only lowers the health: 5 - 10 = -5 leaves the gangster alive and uncounted. ChangeHealth
// then finds a health of 1 or less, and it is this call that marks him dead and raises the count.
TEST_F(Crocodile, BitesNeverKillAGangsterItsNextHitDoes) {
    GameObject& g = enemy("Gangster", "Gangster");
    auto& gangster = kind<game::carAi1>(g);
    g.transform().SetPosition({0, 0, 50});
    step();
    gangster.EnemyHealth = 5.0f;
    handler->onMattackbtclick();
    bite(g, "Gangster");
    EXPECT_FLOAT_EQ(gangster.EnemyHealth, -5.0f);
    EXPECT_FALSE(gangster.IsDead);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 0);
    gangster.ChangeHealth();
    EXPECT_TRUE(gangster.IsDead);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 1);
}

}  // namespace
