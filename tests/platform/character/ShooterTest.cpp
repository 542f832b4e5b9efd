/*
 * Fires a weapon and sets off explosives in a small scene, then checks who takes the hit, what is
 * counted and what is destroyed. A shot travels from the gunner along +z through targets at chosen
 * distances; its outcome is read from HitCounter, the "Progress" preference, the struck event and
 * Refs that turn false once their object is gone. Destruction waits for the end of the frame, so
 * several tests look once after the call and again after step(). The hit receiver is shared by the
 * whole program, so tests that set it put the old one back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/character/BulletMark.h"
#include "platform/character/Explosive.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/platform/character/CharacterScene.h"

namespace charactertest {
namespace {

using engine::HitCounter;
using engine::PlayerPrefs;
using engine::Ref;

TEST_F(CharacterScene, ShotOnACountedTargetCountsItOnceAndEndsIt) {
    engine::Shooter& shooter = gunner();
    PlayerPrefs::SetInt("Progress", 3);
    GameObject& metal = target("Metal target", {0, 1, 6}, "Metal");
    auto& marker = metal.AddComponent<engine::MinimapItem>();
    Ref<GameObject> alive(&metal);
    std::vector<engine::ShotHit> hits;
    shooter.struck.Subscribe([&](const engine::ShotHit& h) { hits.push_back(h); });

    ASSERT_TRUE(shooter.Fire());
    EXPECT_EQ(HitCounter::count, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Progress"), 4);
    EXPECT_FALSE(marker.visible);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].counted);
    // The target is centred at z 6 and the bullet meets its near face, 0.1 m closer, so 5.9.
    EXPECT_NEAR(hits[0].point.z, 5.9f, 0.01f);
    EXPECT_TRUE(alive) << "destroyed at the end of the frame, not at once";

    step();
    EXPECT_FALSE(alive);
    EXPECT_EQ(HitCounter::count, 1);
}

TEST_F(CharacterScene, ShotOnAnUncountedObjectLeavesAMarkAndCountsNothing) {
    engine::Shooter& shooter = gunner();
    GameObject& wall = target("Wall", {0, 1, 6}, "Untagged");
    // Stands in the same line of fire with a tag that counts, so a bullet that went on through the
    // wall would show up in HitCounter.
    GameObject& behind = target("Behind", {0, 1, 9}, "Metal");
    Ref<GameObject> wallAlive(&wall), behindAlive(&behind);
    ASSERT_TRUE(shooter.Fire());
    EXPECT_EQ(HitCounter::count, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("Progress"));
    ASSERT_EQ(wall.transform().children().size(), 1u);
    EXPECT_NE(wall.transform().GetChild(0)->gameObject().GetComponent<engine::BulletMark>(), nullptr);
    step();
    EXPECT_TRUE(wallAlive);
    EXPECT_TRUE(behindAlive) << "a bullet without penetrations stops at the first object";
}

// A walking character 8 m ahead of the gunner, with an armour plate 3 m in front of it.
GameObject& armouredCharacter(engine::ThirdPersonController*& character) {
    GameObject& body = GameObject::Create("Walker");
    body.transform().SetPosition({0, 1.1f, 8});
    body.AddComponent<engine::CharacterController>();
    character = &body.AddComponent<engine::ThirdPersonController>();
    // The bullet strikes this child, not the body, so by default the damage has to find its way
    // from the struck plate to the controller on its parent.
    GameObject& plate = GameObject::Create("Plate", &body.transform());
    plate.transform().SetPosition({0, 1, 5});
    plate.AddComponent<engine::BoxCollider>().SetSize({1, 1, 0.2f});
    return plate;
}

// Gives back whichever receiver the program had, however the test ends.
struct ReceiverScope {
    // Read when the scope is made, so the scope must be declared before the test calls
    // SetHitReceiver; otherwise it would save and restore the test's own receiver.
    engine::Shooter::HitReceiver previous = engine::Shooter::hitReceiver();
    ~ReceiverScope() { engine::Shooter::SetHitReceiver(previous); }
};

// Filled by record, a free function with no state of its own. It outlives a single test, so the
// test that reads it clears it first.
std::vector<engine::ShotHit> received;
void record(const engine::ShotHit& hit) { received.push_back(hit); }

TEST_F(CharacterScene, ByDefaultABulletHurtsTheCharacterItStrikes) {
    ReceiverScope scope;
    engine::Shooter::SetHitReceiver(nullptr);
    engine::Shooter& shooter = gunner();
    engine::ThirdPersonController* character = nullptr;
    armouredCharacter(character);
    step();
    ASSERT_TRUE(shooter.Fire());
    EXPECT_FLOAT_EQ(character->currentHealth, 90.0f) << "the weapon's damage, 10";
}

TEST_F(CharacterScene, ASetHitReceiverTakesTheHitInsteadOfTheCharacter) {
    ReceiverScope scope;
    received.clear();
    engine::Shooter::SetHitReceiver(&record);
    engine::Shooter& shooter = gunner();
    engine::ThirdPersonController* character = nullptr;
    GameObject& plate = armouredCharacter(character);
    plate.SetTag("Metal");
    bool receiverFirst = false;
    // Looks at the list while the event runs: size 1 means record has already been called for this
    // shot.
    shooter.struck.Subscribe([&](const engine::ShotHit&) { receiverFirst = received.size() == 1; });
    step();
    ASSERT_TRUE(shooter.Fire());
    EXPECT_FLOAT_EQ(character->currentHealth, 100.0f);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].object, &plate);
    EXPECT_EQ(received[0].damage, 10.0f);
    EXPECT_TRUE(received[0].counted) << "the receiver sees the mark's count";
    EXPECT_TRUE(receiverFirst) << "the receiver runs before the struck event";
}

TEST_F(CharacterScene, FireRateSpacesShotsAndNoWeaponFiresNothing) {
    engine::WeaponSettings slow;
    // Two shots a second leave 0.5 s between them, exactly the time run before the next successful
    // shot.
    slow.fireRate = 2;
    engine::Shooter& shooter = gunner(slow);
    EXPECT_TRUE(shooter.Fire());
    EXPECT_FALSE(shooter.Fire());
    runFor(0.5);
    EXPECT_TRUE(shooter.Fire());
    shooter.GetComponent<engine::Inventory>()->Unequip();
    // A full second is twice the interval, so the refusal below comes from the missing weapon and
    // not from the fire rate.
    runFor(1.0);
    EXPECT_FALSE(shooter.Fire());
}

TEST_F(CharacterScene, MarkCountsOnlyItsFirstCountedHit) {
    auto& mark = make("Mark").AddComponent<engine::BulletMark>();
    mark.countedTags = {"Metal"};
    GameObject& plain = target("Plain", {5, 1, 0}, "Untagged");
    GameObject& first = target("First", {0, 1, 5}, "Metal");
    GameObject& second = target("Second", {0, 1, 8}, "Metal");
    Ref<GameObject> secondAlive(&second);

    EXPECT_FALSE(mark.MarkHit(plain));
    EXPECT_TRUE(mark.countPending()) << "an uncounted hit does not use up the flag";
    // The first counted hit uses up the flag, so the second target is passed over although its tag
    // counts, and it survives the frame.
    EXPECT_TRUE(mark.MarkHit(first));
    EXPECT_FALSE(mark.MarkHit(second));
    EXPECT_EQ(HitCounter::count, 1);

    // Another mark on a target already counted this frame finds nothing left to count.
    auto& other = make("Other mark").AddComponent<engine::BulletMark>();
    other.countedTags = {"Metal"};
    EXPECT_FALSE(other.MarkHit(first));
    EXPECT_TRUE(other.countPending());
    EXPECT_EQ(HitCounter::count, 1);
    step();
    EXPECT_TRUE(secondAlive);
}

TEST_F(CharacterScene, ExplosionCountsAtMostOneTargetInItsRadius) {
    // From the bomb at (0, 1, 0) the targets lie 1 m, 2.5 m and 9 m away. With a radius of 3 the
    // first two are in reach, yet one is counted.
    GameObject& nearOne = target("Near", {1, 1, 0}, "Enemy1");
    GameObject& farOne = target("Far", {0, 1, 2.5f}, "Metal");
    target("Outside", {0, 1, 9}, "Metal");
    Ref<GameObject> nearAlive(&nearOne), farAlive(&farOne);
    step();
    GameObject& bomb = make("Bomb");
    bomb.transform().SetPosition({0, 1, 0});
    auto& charge = bomb.AddComponent<engine::Explosive>();
    charge.radius = 3;
    charge.countedTags = {"Metal", "Enemy1"};
    charge.progressKey = "Progress";
    charge.Detonate();
    // A second call changes nothing: the count and the stored progress both stay at 1.
    charge.Detonate();
    EXPECT_EQ(HitCounter::count, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Progress"), 1);
    step();
    EXPECT_FALSE(nearAlive) << "the nearest counted target is the one it ends";
    EXPECT_TRUE(farAlive);
}

TEST_F(CharacterScene, LaunchedExplosiveGoesOffWhereItStrikes) {
    GameObject& metal = target("Metal target", {0, 1, 6}, "Metal");
    Ref<GameObject> alive(&metal);
    GameObject& bomb = make("Bomb");
    bomb.transform().SetPosition({0, 1, 0});
    auto& charge = bomb.AddComponent<engine::Explosive>();
    // At 20 m/s it covers the 6 m to the target in 0.3 s, well inside the 0.5 s run below.
    charge.velocity = {0, 0, 20};
    charge.useGravity = false;
    charge.fuse = 0;
    // A blast of 0.5 m at the starting point would not reach a target 6 m away, so a count of 1
    // shows that it went off where it struck.
    charge.radius = 0.5f;
    charge.countedTags = {"Metal"};
    Ref<GameObject> bombAlive(&bomb);
    runFor(0.5);
    EXPECT_EQ(HitCounter::count, 1);
    EXPECT_FALSE(alive);
    EXPECT_FALSE(bombAlive);
}

// The bullet rule: loss by tag and layer, all zero for zero-loss tags and for objects without an entry.
TEST_F(CharacterScene, PenetrationLossComesFromTheTableByTagAndLayer) {
    engine::Shooter& shooter = gunner();
    shooter.penetration = {{"Wall", 8, 4, 10}, {"Wall", 0, 1, 2}, {"City", 0, 5, 5}};
    // City also has a table entry of 5 and 5; listing its tag here overrides that, so its case
    // expects zeros.
    shooter.zeroLossTags = {"City", "Fire"};
    // Tag and layer must both match an entry: Wall on layer 3 and Crate on layer 8 each match only
    // one of the two and lose nothing.
    struct Case {
        const char* tag;
        int layer;
        float damageLoss, rangeLoss;
    } cases[] = {{"Wall", 8, 4, 10}, {"Wall", 0, 1, 2}, {"Wall", 3, 0, 0},
                 {"City", 0, 0, 0},  {"Fire", 0, 0, 0}, {"Crate", 8, 0, 0}};
    for (const Case& c : cases) {
        GameObject& o = target(c.tag, {0, -50, 0}, c.tag, c.layer);
        const engine::PenetrationEntry e = shooter.penetrationFor(o);
        EXPECT_EQ(e.damageLoss, c.damageLoss) << c.tag << " layer " << c.layer;
        EXPECT_EQ(e.rangeLoss, c.rangeLoss) << c.tag << " layer " << c.layer;
    }
}

TEST_F(CharacterScene, PiercingBulletCarriesOnWithWhatTheTableLeavesIt) {
    engine::WeaponSettings piercing;
    piercing.damage = 10;
    piercing.range = 30;
    piercing.penetrations = 3;
    engine::Shooter& shooter = gunner(piercing);
    shooter.penetration = {{"Wall", 8, 4, 0}, {"City", 0, 100, 100}};
    shooter.zeroLossTags = {"City"};
    target("Wall", {0, 1, 3}, "Wall", 8);
    target("City", {0, 1, 5}, "City");
    target("Crate", {0, 1, 7}, "Crate");
    target("Metal", {0, 1, 9}, "Metal");
    std::vector<float> damages;
    shooter.struck.Subscribe([&](const engine::ShotHit& h) { damages.push_back(h.damage); });
    ASSERT_TRUE(shooter.Fire());
    // Each hit reports the damage before that object's own loss. The wall takes 10 and costs 4,
    // leaving 6; the city's entry of 100 is ignored because of its tag, and the crate has no
    // entry, so 6 reaches the metal, the fourth object, after three penetrations.
    EXPECT_EQ(damages, (std::vector<float>{10, 6, 6, 6}));
    EXPECT_EQ(HitCounter::count, 1);
}

}  // namespace
}  // namespace charactertest
