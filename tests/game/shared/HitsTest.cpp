/*
 * Checks three ways a hit reaches what takes it: DoDamage looks from the struck object upward for
 * the nearest damageable component, ApplyDamage sends a package as a message to one object, and
 * ChangeHealth calls the function registered for a route. Small recording components act as the
 * receivers, so tests can check how many hits arrived and with what values. Route registrations
 * are shared by the whole program, so the fixture clears the row it uses and puts the old receiver
 * back at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/shared/DamagePackage.h"
#include "game/shared/Hits.h"
#include "game/shared/IDamageable.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using game::DamagePackage;
using game::HealthRoute;
namespace Hits = game::Hits;

// A submarine-mode target: remembers every hit it takes through the contract.
class Hull : public engine::Behaviour, public game::IDamageable {
  public:
    struct Hit {
        float damage;
        Vector3 position, normal;
        bool leak;
    };
    // Keeps every call, not just the last, so a hit delivered twice shows up as a wrong count.
    void DoDamage(float damageValue, Vector3 hitPosition, Vector3 hitNormal, bool doLeak) override {
        hits.push_back({damageValue, hitPosition, hitNormal, doLeak});
    }
    std::vector<Hit> hits;
};

// An air-combat damage receiver.
class Wreck : public engine::Behaviour {
  public:
    // The package arrives as a message looked up by name, so the method has to be described under
    // that name to be found.
    static void describe(engine::Describe<Wreck>& d) { d.method("ApplyDamage", &Wreck::ApplyDamage); }
    void ApplyDamage(DamagePackage dm) { received.push_back(dm); }
    std::vector<DamagePackage> received;
};

// A robot-level body with a health component.
class Armour : public engine::Behaviour {
  public:
    // Reached through a typed call from the registered function, so unlike the message above it
    // needs no description.
    void ChangeHealth() { ++hits; }
    int hits = 0;
};

// A projectile's hit report: one row, with a line before and after it.
class Reporter : public engine::Behaviour {
  public:
    engine::Ref<GameObject> body;
    // Runs every frame and needs body set before the first step. If the middle row fails, the rest
    // of the handler is abandoned and "after" is missing from the log.
    void Update() override {
        engine::Debug::Log("before");
        Hits::ChangeHealth(HealthRoute::EnemyCars, *body);
        engine::Debug::Log("after");
    }
};

// Starts with no receiver on the EnemyCars route and gives back whatever the program had there.
class HitsTest : public testing_support::GameTest {
  protected:
    // Registering returns the receiver that was there before, so one call both clears the row and
    // saves what the destructor has to restore.
    HitsTest() : previous_(Hits::RegisterChangeHealth(HealthRoute::EnemyCars, nullptr)) {}
    ~HitsTest() override { Hits::RegisterChangeHealth(HealthRoute::EnemyCars, previous_); }

    static void joinArmour() {
        Hits::RegisterChangeHealth(HealthRoute::EnemyCars, &Hits::CallChangeHealth<Armour>);
    }

    // A root with a hull, a deck below it and a mast below the deck.
    void buildVessel() {
        root = &make("Vessel");
        hull = &root->AddComponent<Hull>();
        deck = &make("Deck", &root->transform());
        mast = &make("Mast", &deck->transform());
    }

    GameObject* root = nullptr;
    GameObject* deck = nullptr;
    GameObject* mast = nullptr;
    Hull* hull = nullptr;

  private:
    Hits::HealthReceiver previous_;
};

TEST_F(HitsTest, DoDamageReachesTheReceiverOnTheRootWhicheverPartWasStruck) {
    buildVessel();
    // The hull sits on the root alone, so the mast needs a climb of two levels, the deck one and
    // the root none. Clearing the list on each pass makes a size of one mean this hit.
    for (GameObject* struck : {mast, deck, root}) {
        SCOPED_TRACE(struck->name);
        hull->hits.clear();
        Hits::DoDamage(*struck, 12.5f, {1, 2, 3}, {0, 0, -1}, true);
        ASSERT_EQ(hull->hits.size(), 1u);
        EXPECT_EQ(hull->hits[0].damage, 12.5f);
        EXPECT_EQ(hull->hits[0].position, (Vector3{1, 2, 3}));
        EXPECT_EQ(hull->hits[0].normal, (Vector3{0, 0, -1}));
        EXPECT_TRUE(hull->hits[0].leak);
    }
}

// A damageable thing inside a level's layout takes its hits as a root one does; a part with a
// receiver of its own is a thing of its own; an object with no receiver on or above it takes nothing.
TEST_F(HitsTest, DoDamageReachesTheNearestReceiverOnOrAboveTheStruckPart) {
    GameObject& layout = make("Level1");
    buildVessel();
    // The vessel is no longer the top of its hierarchy, so a search that went straight to the
    // topmost object would reach the layout and miss the hull.
    root->transform().SetParent(&layout.transform());
    Hits::DoDamage(*mast, 3, {}, {}, false);
    ASSERT_EQ(hull->hits.size(), 1u);

    // From here the mast is its own receiver: the hit of 4 stops there and the hull's count stays
    // at one.
    Hull& mastHull = mast->AddComponent<Hull>();
    Hits::DoDamage(*mast, 4, {}, {}, false);
    EXPECT_EQ(hull->hits.size(), 1u);
    ASSERT_EQ(mastHull.hits.size(), 1u);
    EXPECT_EQ(mastHull.hits[0].damage, 4.0f);

    GameObject& crate = make("Crate", &layout.transform());
    GameObject& lid = make("Lid", &crate.transform());
    // The climb goes from lid to crate to layout and finds no receiver. The vessel is a sibling of
    // the crate, not above it, so the hit of 5 is dropped without a log line or an error.
    Hits::DoDamage(lid, 5, {}, {}, false);
    step();
    EXPECT_EQ(hull->hits.size(), 1u);
    EXPECT_EQ(mastHull.hits.size(), 1u);
    EXPECT_TRUE(debugLines().empty());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(HitsTest, ApplyDamageCarriesThePackageToEveryReceiverOnTheTargetOnly) {
    GameObject& plane = make("Plane");
    Wreck& first = plane.AddComponent<Wreck>();
    // Two receivers on one object show that the message does not stop at the first match.
    Wreck& second = plane.AddComponent<Wreck>();
    GameObject& wing = make("Wing", &plane.transform());
    Wreck& wingWreck = wing.AddComponent<Wreck>();
    GameObject& shooter = make("Shooter");

    Hits::ApplyDamage(plane, DamagePackage{40, engine::Ref<GameObject>(&shooter)});
    for (Wreck* w : {&first, &second}) {
        ASSERT_EQ(w->received.size(), 1u);
        EXPECT_EQ(w->received[0].Damage, 40);
        EXPECT_EQ(w->received[0].Owner.get(), &shooter);
    }
    EXPECT_TRUE(wingWreck.received.empty()) << "a message goes to one object, not its children";
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(HitsTest, ApplyDamageToATargetWithoutAReceiverSaysNothing) {
    GameObject& rock = make("Rock");
    // The rock does have a component, but one that does not answer this message, so the test
    // covers more than an empty object.
    rock.AddComponent<Armour>();
    Hits::ApplyDamage(rock, DamagePackage{10, {}});
    step();
    EXPECT_TRUE(debugLines().empty());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(HitsTest, ChangeHealthCallsTheReceiverTheRouteSelects) {
    joinArmour();
    GameObject& car = make("EnemyCar");
    Armour& armour = car.AddComponent<Armour>();
    Hits::ChangeHealth(HealthRoute::EnemyCars, car);
    Hits::ChangeHealth(HealthRoute::EnemyCars, car);
    EXPECT_EQ(armour.hits, 2);
}

// As with a component the struck object lacks, the report stops at that row and the next frame runs.
TEST_F(HitsTest, ChangeHealthWithoutItsReceiverStopsTheCallerAtThatRow) {
    struct Case {
        const char* name;
        bool joined;
    } cases[] = {{"body without the receiver", true}, {"route nobody registered", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>();
        // The row outlives the engine, so the receiver joined in the first case would still be
        // there in the second unless it were cleared here.
        Hits::RegisterChangeHealth(HealthRoute::EnemyCars, nullptr);
        if (c.joined) joinArmour();
        GameObject& wall = make("Wall");
        Reporter& reporter = make("Projectile").AddComponent<Reporter>();
        reporter.body = engine::Ref<GameObject>(&wall);
        step();
        EXPECT_EQ(debugLines(), (std::vector<std::string>{"before"}));
        EXPECT_EQ(errorLines().size(), 1u);
        step();
        // The error ends that frame's handler but does not disable the component, so two frames
        // give two errors.
        EXPECT_EQ(errorLines().size(), 2u) << "the next frame runs the handler again";
    }
}

TEST_F(HitsTest, AnEnemysTagSelectsItsRouteAndOtherTagsNone) {
    struct Case {
        const char* tag;
        std::optional<HealthRoute> route;
    } cases[] = {{"EnemyCars", HealthRoute::EnemyCars},
                 {"EnemyCars12", HealthRoute::EnemyCars12},
                 {"helicopter", HealthRoute::helicopter},
                 {"Gangster", HealthRoute::Gangster},
                 {"Enemy1", HealthRoute::Enemy1},
                 {"Enemy2", std::nullopt},
                 {"Enemy", std::nullopt},
                 {"Player", std::nullopt},
                 {"enemycars", std::nullopt}};
    // Matching is on the whole tag and is case-sensitive: "EnemyCars12" has its own route instead
    // of falling under "EnemyCars", while "enemycars" and "Enemy2" select none.
    for (const Case& c : cases) EXPECT_EQ(Hits::RouteForTag(c.tag), c.route) << c.tag;
}

}  // namespace
