/*
 * Drives the mission trigger components through a stepped engine: tagged bodies are put inside
 * trigger volumes, frames are run, and the resulting scene state is checked. The base fixture
 * builds volumes, hidden objects and bodies, while the teleport and rescue fixtures add the
 * objects their components refer to. Contact is noticed by a step, so a test builds its scene,
 * steps once to settle it, places or moves a body, and steps again before it asserts.
 * PlayerEnter::count is static and also steers the rescue point, so tests write it directly
 * instead of staging arrivals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/missions/MissionTriggers.h"
#include "game/missions/PlayerEnter.h"
#include "game/missions/RescuePP.h"
#include "game/missions/TrigerActive.h"
#include "game/missions/TrigerActive1.h"
#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/cameras/FollowCamera.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/character/ThirdPersonCamera.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::Vector3;

// Trigger volumes at the origin and bodies of a tag that appear inside them.
class Triggers : public testing_support::GameTest {
  protected:
    // The box is 4 units on a side, so it reaches 2 units each way from its object. Bodies parked
    // at x = 20 or x = 30 stay clear of a volume at the origin until a test moves them.
    GameObject& volume(const std::string& name) {
        GameObject& g = make(name);
        auto& box = g.AddComponent<engine::BoxCollider>();
        box.SetSize({4, 4, 4});
        box.SetIsTrigger(true);
        return g;
    }
    GameObject& hidden(const std::string& name) {
        GameObject& g = make(name);
        g.SetActive(false);
        return g;
    }
    // A body of the tag, placed at the point; it enters a volume there at the next step.
    GameObject& body(const std::string& tag, Vector3 at = {}, bool rigid = true) {
        GameObject& b = make("Body " + tag);
        b.SetTag(tag);
        b.transform().SetPosition(at);
        b.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        // Gravity is off so a body keeps its place over long runs. A caller that passes false has
        // to supply something else that can touch a trigger, as the walker below does with a
        // CharacterController.
        if (rigid) b.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        return b;
    }
    // Makes a new body on every call and leaves the earlier ones inside, so calling it twice with
    // one tag gives two separate entries.
    GameObject& enter(const std::string& tag) {
        GameObject& b = body(tag);
        step();
        return b;
    }
    static bool shown(const Ref<GameObject>& g) { return g->activeSelf(); }
};

// ------------------------------------------------------------------ teleport gates

class Teleport : public Triggers {
  protected:
    // Also called by hand after a test replaces the engine, so it has to reassign every pointer
    // that gate() and the checks use. The start yaw of 45 differs from the destination's 90 and
    // from the final 0, which makes each turn visible.
    void SetUp() override {
        player = &body(game::Tags::Player, {30, 0, 0});
        player->transform().SetEulerAngles({0, 45, 0});
        camera = &make("Camera");
        camera->transform().SetPosition({5, 3, -8});
        view = &camera->AddComponent<engine::ThirdPersonCamera>();
        follow = &camera->AddComponent<engine::FollowCamera>();
        // The third-person view starts on, with the follow camera and blur off. This is the state
        // the gate has to flip on entry, so a gate that did nothing would fail the checks.
        follow->SetEnabled(false);
        blur = &camera->AddComponent<engine::MotionBlur>();
        blur->SetEnabled(false);
        destination = &make("Destination");
        destination->transform().SetPosition({60, 2, 40});
        destination->transform().SetEulerAngles({0, 90, 0});
    }
    template <class T>
    T& gate() {
        // Wires the fields both gate classes share. What the gate reveals at the end differs by
        // class and is left to the caller, who must set it before the gate fires.
        T& g = volume("Gate").AddComponent<T>();
        g.Player = player;
        effect = &hidden("Effect");
        g.teleporttemp = effect;
        g.playercamera = camera;
        g.Newposition = destination;
        g.mb = blur;
        return g;
    }
    // Walks the player into the gate at the origin.
    void walkIn() {
        // Moves the existing player, unlike enter(), which adds another body. After a teleport the
        // player stands at the destination, so a second call is a real new entry.
        player->transform().SetPosition({0, 0, 0});
        step();
    }
    bool kinematic() const { return player->GetComponent<engine::Rigidbody>()->isKinematic(); }

    GameObject* player = nullptr;
    GameObject* camera = nullptr;
    engine::ThirdPersonCamera* view = nullptr;
    engine::FollowCamera* follow = nullptr;
    engine::MotionBlur* blur = nullptr;
    GameObject* destination = nullptr;
    GameObject* effect = nullptr;
};

// The teleport timeline: 2 s held and blurred on the follow camera, then placed at the destination,
// then 1 s later upright with the third-person view back and the next thing shown.
TEST_F(Teleport, TheGateHoldsBlursPlacesThenHandsTheViewBack) {
    struct Case {
        const char* gate;
        std::function<GameObject&()> add;  // the gate; returns what it shows at the end
        // Set for the gate that is given a follow target. The test then checks that target instead
        // of the small camera shift.
        bool followsTarget;
    };
    // Filled in by the second case's lambda through its reference capture. It stays null during
    // the first case, which does not read it.
    GameObject* followed = nullptr;
    const std::vector<Case> cases{
        {"TrigerActive",
         [&]() -> GameObject& {
             auto& g = gate<game::TrigerActive>();
             g.cartrigger = &hidden("CarTrigger");
             return *g.cartrigger;
         },
         false},
        {"TrigerActive1",
         [&]() -> GameObject& {
             auto& g = gate<game::TrigerActive1>();
             g.Enemies = &hidden("Enemies");
             g.sm = follow;
             followed = &make("FollowMe");
             followed->transform().SetPosition({0, 40, 0});
             g.targett = followed;
             return *g.Enemies;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        // The old engine goes before the new one starts, and the fixture's pointers into the old
        // scene are stale until SetUp() runs. The gate can be added only after that, because
        // gate() copies those pointers.
        engine_.reset();
        engine_ = testing_support::startEngine();
        SetUp();
        GameObject& reveal = c.add();
        step();
        // Read after the settling step, so any move the camera made in that frame is already part
        // of the baseline.
        const float cameraX = camera->transform().position().x;
        walkIn();
        EXPECT_TRUE(kinematic());
        EXPECT_FALSE(engine::GameObject::Find("Gate")->GetComponent<engine::BoxCollider>()->enabled());
        EXPECT_TRUE(blur->enabled());
        EXPECT_FLOAT_EQ(blur->blurAmount(), 1.0f);
        if (!c.followsTarget) {
            // The entry frame shifts the camera by 0.06 along x, so a baseline of 5 would give
            // 5.06. The check is skipped when there is a target, since following it may place the
            // camera elsewhere.
            EXPECT_NEAR(camera->transform().position().x, cameraX + 0.06f, 1e-4);
        }
        EXPECT_FALSE(view->enabled());
        EXPECT_TRUE(follow->enabled());
        if (c.followsTarget) {
            EXPECT_EQ(follow->target.get(), &followed->transform());
        }
        EXPECT_TRUE(effect->activeSelf());

        // The runs bracket the two deadlines from both sides. 1.94 s is still short of 2 s and 0.1
        // more makes 2.04; then 0.9 gives 2.94, short of 3 s, and the last 0.1 gives 3.04.
        runFor(1.94);
        EXPECT_EQ(player->transform().position(), Vector3(0, 0, 0)) << "held for 2 s";
        EXPECT_FLOAT_EQ(blur->blurAmount(), 1.0f);
        runFor(0.1);
        EXPECT_EQ(player->transform().position(), destination->transform().position());
        EXPECT_NEAR(player->transform().eulerAngles().y, 90.0f, 1e-3);
        EXPECT_FALSE(kinematic());
        EXPECT_FLOAT_EQ(blur->blurAmount(), 0.0f);
        EXPECT_TRUE(follow->enabled()) << "the view waits another second";

        runFor(0.9);
        EXPECT_FALSE(reveal.activeSelf());
        runFor(0.1);
        // The yaw goes from the destination's 90 back to 0 in this second stage, separately from
        // the placement a second earlier.
        EXPECT_NEAR(player->transform().eulerAngles().y, 0.0f, 1e-3);
        EXPECT_FALSE(follow->enabled());
        EXPECT_TRUE(view->enabled());
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_TRUE(reveal.activeSelf());

        // Spent: walking in again does nothing.
        reveal.SetActive(false);
        walkIn();
        // 3.5 s outlasts the whole 3 s timeline, so a second firing would have shown the hidden
        // object again by now.
        runFor(3.5);
        EXPECT_FALSE(reveal.activeSelf());
        EXPECT_FALSE(kinematic());
        EXPECT_TRUE(errorLines().empty());
    }
}

// Only the player teleports; a player without a rigid body stops the gate before it is spent.
TEST_F(Teleport, OnlyAPlayerWithARigidBodyFiresTheGate) {
    auto& g = gate<game::TrigerActive>();
    g.cartrigger = &hidden("CarTrigger");
    step();
    enter(game::Tags::Enemy);
    EXPECT_FALSE(blur->enabled());
    EXPECT_TRUE(g.GetComponent<engine::BoxCollider>()->enabled());

    // Carries the right tag and can touch the trigger through its controller, but has no rigid
    // body. The gate's Player field still points at the fixture's rigid player, so the fault lies
    // with the body that entered.
    GameObject& walker = body(game::Tags::Player, {0, 0, 0}, false);
    walker.AddComponent<engine::CharacterController>();
    step();
    EXPECT_EQ(errorLines().size(), 1u);
    EXPECT_TRUE(g.GetComponent<engine::BoxCollider>()->enabled()) << "still armed";
    EXPECT_FALSE(blur->enabled());
    // Nothing may be left scheduled by the failed entry, or a teleport would run later without the
    // hold that should precede it.
    EXPECT_FALSE(g.IsInvoking());

    // The fixture's own player now enters the same gate and fires it, which shows that the failed
    // entry did not use it up.
    walkIn();
    EXPECT_TRUE(kinematic());
    EXPECT_FALSE(g.GetComponent<engine::BoxCollider>()->enabled());
    // The lookup is by method name, so the string must match the scheduled method exactly,
    // spelling included.
    EXPECT_TRUE(g.IsInvoking("DisbaleItem"));
}

// ------------------------------------------------------------------ small volumes

TEST_F(Triggers, TheShootingAreaDoorAndDestinationAnswerThePlayerOnly) {
    // All three volumes overlap at the origin, so one body enters them together in a single step
    // and each component has to judge the tag for itself.
    GameObject& area = volume("Area");
    auto& shooting = area.AddComponent<game::ShootingboardActive>();
    shooting.Shootingobject = &hidden("Targets");
    shooting.FootStep = &make("Footsteps");
    auto& door = volume("DoorStep").AddComponent<game::DoorManager>();
    door.anim = &make("Door").AddComponent<engine::Animator>();
    door.anim->SetEnabled(false);
    GameObject& goal = volume("Goal");
    goal.AddComponent<game::Finaldestination>();
    step();

    enter(game::Tags::Tornado);
    EXPECT_FALSE(shown(shooting.Shootingobject));
    EXPECT_FALSE(door.anim->enabled());
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 0);

    enter(game::Tags::Player);
    EXPECT_TRUE(shown(shooting.Shootingobject));
    EXPECT_FALSE(shown(shooting.FootStep));
    EXPECT_FALSE(area.activeSelf()) << "the shooting gate goes";
    EXPECT_TRUE(door.anim->enabled());
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 1);

    // The first player body is still inside, so the count going from 1 to 2 comes from the new
    // body's entry and not from the old one staying.
    enter(game::Tags::Player);
    EXPECT_EQ(PlayerPrefs::GetInt(game::PrefKeys::EnemiesCount), 2) << "the destination counts every entry";
    EXPECT_TRUE(door.anim->enabled());
    EXPECT_TRUE(errorLines().empty());
}

// The two volumes stand 10 units apart and reach 2 units each way, so the person is in one at a
// time. Starting the count at 2 shows that arriving adds one to the old value instead of setting
// it.
TEST_F(Triggers, ARescuedPersonCountsOnlyAtTheDestination) {
    GameObject& person = body("Untagged", {20, 0, 0});
    person.AddComponent<game::PlayerEnter>();
    GameObject& other = volume("Street");
    other.transform().SetPosition({20, 0, 10});
    GameObject& destination = volume("Destination");
    destination.SetTag(game::Tags::Destination);
    destination.transform().SetPosition({20, 0, 20});
    game::PlayerEnter::count = 2;  // from an earlier level of this run
    step();
    person.transform().SetPosition({20, 0, 10});
    step();
    EXPECT_EQ(game::PlayerEnter::count, 2);
    EXPECT_TRUE(person.activeSelf());
    person.transform().SetPosition({20, 0, 20});
    step();
    EXPECT_EQ(game::PlayerEnter::count, 3);
    EXPECT_FALSE(person.activeSelf());
}

// ------------------------------------------------------------------ rescue point

class Rescue : public Triggers {
  protected:
    // Builds three people at x = 10, 12 and 14, all outside the volume. The swap back waits for
    // four arrivals, more than there are people here, so tests set PlayerEnter::count themselves.
    game::RescuePP& point() {
        GameObject& g = volume("RescuePoint");
        g.AddComponent<engine::MinimapItem>();
        auto& r = g.AddComponent<game::RescuePP>();
        for (int i = 0; i < 3; ++i) {
            GameObject& person = make("Person" + std::to_string(i));
            person.transform().SetPosition({10.0f + 2.0f * static_cast<float>(i), 0, 0});
            GameObject& model = make("Model", &person.transform());
            // The animator sits on a child, not on the person, so the code that starts the walk
            // has to search the children, as walking() does.
            model.AddComponent<engine::Animator>();
            r.ResPP.push_back(&person);
        }
        r.lokatobj = &make("Boarding");
        r.lokatobj->transform().SetPosition({11, 3, 20});
        r.HeliClone = &hidden("HeliClone");
        r.HeliOrg = &make("HeliOrg");
        r.flycontrolls = &make("FlyControls");
        r.flar = &make("Flare");
        r.Destination = &hidden("Destination");
        r.transformbtn = &make("TransformButton");
        return r;
    }
    static bool walking(const Ref<GameObject>& person) {
        return person->GetComponentInChildren<engine::Animator>()->GetBool("iswalk");
    }
    // Height is dropped because the boarding point is 3 units up while the people stay on the
    // ground. The first person is 1 across and 20 along from it, about 20.02 units, and should be
    // near 19.02 after a second's walk.
    static float distanceTo(const Ref<GameObject>& person, const Ref<GameObject>& goal) {
        Vector3 d = goal->transform().position() - person->transform().position();
        d.y = 0;
        return d.magnitude();
    }
};

TEST_F(Rescue, ThePeopleWalkToTheBoardingHelicopterUntilFourHaveArrived) {
    auto& r = point();
    step();
    for (const auto& person : r.ResPP) EXPECT_FALSE(walking(person));
    enter(game::Tags::Player);
    EXPECT_TRUE(r.istralate);
    for (const auto& person : r.ResPP) EXPECT_TRUE(walking(person));
    EXPECT_FALSE(shown(r.HeliOrg));
    EXPECT_FALSE(shown(r.flar));
    EXPECT_TRUE(shown(r.HeliClone));
    EXPECT_FALSE(shown(r.flycontrolls));
    EXPECT_EQ(lineCount("HElllo"), 1);

    std::vector<float> before;
    for (const auto& person : r.ResPP) before.push_back(distanceTo(person, r.lokatobj));
    runFor(1);
    for (size_t i = 0; i < r.ResPP.size(); ++i) {
        EXPECT_NEAR(distanceTo(r.ResPP[i], r.lokatobj), before[i] - 1.0f, 0.05f) << "one unit a second";
        EXPECT_FLOAT_EQ(r.ResPP[i]->transform().position().y, 0.0f)
            << "walking level, not up to the helicopter";
    }
    EXPECT_TRUE(lineCount("Player Count is0") > 0);

    // Three is the last value at which nothing may change; the step to four then has to switch the
    // helicopters, the controls and the destination together.
    game::PlayerEnter::count = 3;
    step();
    EXPECT_TRUE(shown(r.HeliClone)) << "three aboard is not yet all";
    EXPECT_FALSE(shown(r.Destination));
    game::PlayerEnter::count = 4;
    step();
    EXPECT_TRUE(shown(r.flycontrolls));
    EXPECT_FALSE(shown(r.HeliClone));
    EXPECT_TRUE(shown(r.HeliOrg));
    EXPECT_FALSE(shown(r.transformbtn));
    EXPECT_TRUE(shown(r.Destination));
    const auto* marker = r.GetComponent<engine::MinimapItem>();
    // The marker leaves the map by having both its sizes set to zero, while the component stays on
    // the object.
    EXPECT_EQ(marker->size, 0.0f);
    EXPECT_EQ(marker->offScreenSize, 0.0f);
    EXPECT_EQ(lineCount("hrloooo"), 1);
    EXPECT_EQ(lineCount("Player Count is4"), 1);
    EXPECT_TRUE(errorLines().empty());
}

// Four already home from an earlier level: the people walk, but no helicopter swap, and the flyable
// helicopter with its controls is there from the first frame.
TEST_F(Rescue, WithFourAlreadyHomeTheHelicoptersAreNeverSwapped) {
    // Has to be set before the first step, because the rescue point acts on the count from its
    // first frame.
    game::PlayerEnter::count = 4;
    auto& r = point();
    // Hidden here because point() makes the controls visible, and the check after the step must
    // show that the rescue point turned them on.
    r.flycontrolls->SetActive(false);
    step();
    EXPECT_TRUE(shown(r.flycontrolls));
    EXPECT_TRUE(shown(r.Destination));
    enter(game::Tags::Player);
    for (const auto& person : r.ResPP) EXPECT_TRUE(walking(person));
    EXPECT_FALSE(shown(r.HeliClone));
    EXPECT_TRUE(shown(r.HeliOrg));
    EXPECT_TRUE(shown(r.flar));
    EXPECT_EQ(lineCount("HElllo"), 0);
}

// With the stray at index 1 the list is Person0, Stray, Person1, Person2, so index 2 is the first
// person after the failure. The entry handles people in list order before it swaps helicopters, so
// one error leaves that person standing and the swap undone.
TEST_F(Rescue, APersonWithoutAnAnimatorStopsTheEntryAfterThoseBefore) {
    auto& r = point();
    GameObject& stray = make("Stray");
    r.ResPP.insert(r.ResPP.begin() + 1, &stray);
    step();
    enter(game::Tags::Player);
    EXPECT_TRUE(walking(r.ResPP[0]));
    EXPECT_FALSE(walking(r.ResPP[2]));
    EXPECT_TRUE(shown(r.HeliOrg)) << "the swap did not happen";
    EXPECT_EQ(errorLines().size(), 1u);
}

}  // namespace
