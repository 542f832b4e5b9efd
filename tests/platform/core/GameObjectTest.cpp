/*
 * Checks game objects from creation to destruction: defaults and tags, lookups by component, tag
 * and type, copying, placing, delayed destruction and survival of a scene switch. The Health
 * behaviour gives the copy tests fields of several kinds, including references that lie inside and
 * outside the copied tree. Objects are created in the fixture's engine, and destruction shows only
 * after a step, so tests that destroy something step before looking. Ref values are used where an
 * object may be gone, since they turn false instead of dangling.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/SceneManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/math/MathTestUtil.h"
#include "support/TestEngine.h"

using engine::Behaviour;
using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

class Health : public Behaviour {
  public:
    int hitPoints = 100;
    float armour = 0.5f;
    std::string title = "none";
    Vector3 spawnPoint;
    Ref<GameObject> target;
    Ref<Health> ally;
    std::vector<Ref<GameObject>> waypoints;
    // Left out of describe, so a copy must keep the default 0 whatever the original holds.
    int notDescribed = 0;

    static void describe(engine::Describe<Health>& d) {
        d.field("hitPoints", &Health::hitPoints)
            .field("armour", &Health::armour)
            .field("title", &Health::title)
            .field("spawnPoint", &Health::spawnPoint)
            .field("target", &Health::target)
            .field("ally", &Health::ally)
            .field("waypoints", &Health::waypoints);
    }
};

// Derives from Health so that lookups by the base type have a derived component to find.
class Shield : public Health {};
class Marker : public Behaviour {};

class GameObjectTest : public testing_support::EngineTest {};

TEST_F(GameObjectTest, NewObjectHasDefaultsAndTagsCompare) {
    GameObject& go = make("crate");
    EXPECT_EQ(go.name, "crate");
    EXPECT_EQ(go.tag(), "Untagged");
    EXPECT_EQ(go.layer, 0);
    EXPECT_TRUE(go.activeSelf());
    EXPECT_TRUE(go.activeInHierarchy());
    go.SetTag("Player");
    auto& marker = go.AddComponent<Marker>();
    EXPECT_TRUE(go.CompareTag("Player"));
    EXPECT_TRUE(marker.CompareTag("Player"));
    // Tags compare with case.
    EXPECT_FALSE(go.CompareTag("player"));
    EXPECT_EQ(&marker.gameObject(), &go);
    EXPECT_EQ(&marker.transform(), &go.transform());
}

TEST_F(GameObjectTest, ComponentLookupsFollowTypeAndHierarchy) {
    GameObject& root = make("root");
    GameObject& mid = make("mid", &root.transform());
    GameObject& leaf = make("leaf", &mid.transform());
    auto& rootHealth = root.AddComponent<Health>();
    // Added before the plain Health, so a lookup that preferred the exact type would return the
    // wrong one.
    auto& leafShield = leaf.AddComponent<Shield>();
    auto& leafHealth = leaf.AddComponent<Health>();

    // mid has no component of its own, so this also shows that GetComponent searches neither
    // parents nor children.
    EXPECT_EQ(mid.GetComponent<Health>(), nullptr);
    EXPECT_EQ(leaf.GetComponent<Health>(), &leafShield) << "a derived type counts, first added first";
    EXPECT_EQ(leaf.GetComponents<Health>(), (std::vector<Health*>{&leafShield, &leafHealth}));
    EXPECT_EQ(leaf.GetComponents<Marker>().size(), 0u);
    EXPECT_EQ(leaf.GetComponent<engine::Transform>(), &leaf.transform());

    EXPECT_EQ(mid.GetComponentInChildren<Shield>(), &leafShield);
    EXPECT_EQ(root.GetComponentInChildren<Health>(), &rootHealth) << "the object itself comes first";
    EXPECT_EQ(mid.GetComponentInParent<Health>(), &rootHealth);
    EXPECT_EQ(leaf.GetComponentInParent<Health>(), &leafShield) << "the object itself comes first";
    EXPECT_EQ(root.GetComponentInParent<Shield>(), nullptr);

    // Switching off mid hides leaf as well, although leaf itself was never switched off.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Shield>(), nullptr) << "inactive children are skipped";
    EXPECT_EQ(root.GetComponentInChildren<Shield>(true), &leafShield);
}

TEST_F(GameObjectTest, FindsByTagAndTypeAmongActiveObjectsOnly) {
    GameObject& a = make("a");
    GameObject& b = make("b");
    GameObject& hidden = make("hidden");
    for (GameObject* go : {&a, &b, &hidden}) {
        go->SetTag("Enemy");
        go->AddComponent<Health>();
    }
    // Given the same tag and component as the others first, so being inactive is the one reason it
    // is left out below.
    hidden.SetActive(false);
    make("other").AddComponent<Marker>();

    EXPECT_EQ(GameObject::FindWithTag("Enemy"), &a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Nobody").empty());
    EXPECT_EQ(Object::FindObjectOfType<Health>(), a.GetComponent<Health>());
    EXPECT_EQ(Object::FindObjectsOfType<Health>(),
              (std::vector<Health*>{a.GetComponent<Health>(), b.GetComponent<Health>()}));
    EXPECT_EQ(Object::FindObjectOfType<Shield>(), nullptr);
}

TEST_F(GameObjectTest, InstantiateCopiesComponentsFieldsAndRemapsInnerReferences) {
    GameObject& outside = make("outside");
    GameObject& original = make("tank");
    original.SetTag("Enemy");
    original.layer = 8;
    GameObject& turret = make("turret", &original.transform());
    turret.transform().SetLocalPosition({0, 2, 0});
    auto& body = original.AddComponent<Health>();
    auto& gun = turret.AddComponent<Health>();
    body.hitPoints = 7;
    body.armour = 0.25f;
    body.title = "boss";
    body.spawnPoint = {1, 2, 3};
    body.notDescribed = 42;
    // Points into the tree being copied, so the copy must refer to its own turret instead.
    body.target = Ref<GameObject>(turret);
    body.ally = Ref<Health>(gun);
    // One entry lies outside the tree and one is the root itself, so a single list tests both the
    // kept and the remapped case.
    body.waypoints = {Ref<GameObject>(outside), Ref<GameObject>(original)};
    gun.target = Ref<GameObject>(outside);

    GameObject& copy = Object::Instantiate(original);
    ASSERT_NE(&copy, &original);
    EXPECT_EQ(copy.name, "tank");
    EXPECT_EQ(copy.tag(), "Enemy");
    EXPECT_EQ(copy.layer, 8);
    ASSERT_EQ(copy.transform().childCount(), 1);
    GameObject& copiedTurret = copy.transform().GetChild(0)->gameObject();
    EXPECT_NE(&copiedTurret, &turret);
    EXPECT_TRUE(mathtest::Near(copiedTurret.transform().localPosition(), {0, 2, 0}));

    Health* copiedBody = copy.GetComponent<Health>();
    Health* copiedGun = copiedTurret.GetComponent<Health>();
    ASSERT_NE(copiedBody, nullptr);
    ASSERT_NE(copiedGun, nullptr);
    EXPECT_EQ(copiedBody->hitPoints, 7);
    EXPECT_EQ(copiedBody->armour, 0.25f);
    EXPECT_EQ(copiedBody->title, "boss");
    EXPECT_EQ(copiedBody->spawnPoint, (Vector3{1, 2, 3}));
    EXPECT_EQ(copiedBody->notDescribed, 0) << "only described fields are copied";
    EXPECT_EQ(copiedBody->target.get(), &copiedTurret) << "a reference inside the copy points at the copy";
    EXPECT_EQ(copiedBody->ally.get(), copiedGun);
    ASSERT_EQ(copiedBody->waypoints.size(), 2u);
    EXPECT_EQ(copiedBody->waypoints[0].get(), &outside) << "a reference outside the copy is kept";
    EXPECT_EQ(copiedBody->waypoints[1].get(), &copy);
    EXPECT_EQ(copiedGun->target.get(), &outside);
    EXPECT_EQ(body.target.get(), &turret) << "the original is untouched";
}

TEST_F(GameObjectTest, InstantiateKeepsTheActiveAndEnabledStateOfTheOriginal) {
    GameObject& original = make("original");
    original.AddComponent<Marker>().SetEnabled(false);
    GameObject& off = make("off", &original.transform());
    off.SetActive(false);

    GameObject& copy = Object::Instantiate(original);
    // The component's enabled flag is not among the described fields, yet it must carry over too.
    EXPECT_FALSE(copy.GetComponent<Marker>()->enabled());
    GameObject& copiedOff = copy.transform().GetChild(0)->gameObject();
    EXPECT_FALSE(copiedOff.activeSelf());
    EXPECT_FALSE(copiedOff.activeInHierarchy());
}

TEST_F(GameObjectTest, InstantiatePlacesTheCopy) {
    GameObject& original = make("original");
    // An offset of its own, which a given pose must replace and the overload with just a parent
    // must keep as a local value.
    original.transform().SetLocalPosition({5, 0, 0});
    GameObject& parent = make("parent");
    parent.transform().SetPosition({0, 10, 0});
    parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    const Quaternion turned = Quaternion::Euler(0, 45, 0);

    GameObject& placed = Object::Instantiate(original, Vector3{1, 2, 3}, turned);
    EXPECT_TRUE(mathtest::Near(placed.transform().position(), {1, 2, 3}));
    EXPECT_TRUE(mathtest::SameRotation(placed.transform().rotation(), turned));

    // The pose is in world space even with a parent. The wider tolerances below allow for rounding
    // when it is converted through the parent's rotation and back.
    GameObject& placedUnder = Object::Instantiate(original, Vector3{1, 2, 3}, turned, &parent.transform());
    EXPECT_EQ(placedUnder.transform().parent(), &parent.transform());
    EXPECT_TRUE(mathtest::Near(placedUnder.transform().position(), {1, 2, 3}, 1e-4f))
        << "world position given";
    EXPECT_TRUE(mathtest::SameRotation(placedUnder.transform().rotation(), turned, 1e-2f));

    GameObject& under = Object::Instantiate(original, &parent.transform());
    EXPECT_EQ(under.transform().parent(), &parent.transform());
    EXPECT_TRUE(mathtest::Near(under.transform().localPosition(), {5, 0, 0}))
        << "local values kept under a parent";
    // The parent's 90 degree turn about y takes (5, 0, 0) to (0, 0, -5); adding its position (0,
    // 10, 0) gives (0, 10, -5).
    EXPECT_TRUE(mathtest::Near(under.transform().position(), {0, 10, -5}, 1e-4f));
}

TEST_F(GameObjectTest, DestroyHappensAtTheEndOfTheFrameOrAfterTheDelay) {
    GameObject& now = make("now");
    GameObject& later = make("later");
    GameObject& child = make("child", &later.transform());
    // Taken while the objects are alive, because the plain references must not be touched once
    // their objects are destroyed.
    Ref<GameObject> nowRef(now), laterRef(later), childRef(child);

    Object::Destroy(&now);
    Object::Destroy(&later, 0.3f);
    EXPECT_TRUE(nowRef) << "not before the end of the frame";
    step(0.02);
    EXPECT_FALSE(nowRef);
    // 0.02 + 0.26 = 0.28 s have passed, still short of 0.3; the next step of 0.02 reaches it.
    runFor(0.26);
    EXPECT_TRUE(laterRef);
    EXPECT_TRUE(childRef);
    step(0.02);
    EXPECT_FALSE(laterRef) << "exactly 0.3 s later";
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_TRUE(engine().objects().empty());
}

TEST_F(GameObjectTest, DestroyingAChildDetachesItFromItsParent) {
    GameObject& parent = make("parent");
    GameObject& a = make("a", &parent.transform());
    GameObject& b = make("b", &parent.transform());
    Object::Destroy(&a);
    step();
    ASSERT_EQ(parent.transform().childCount(), 1);
    // b moves up from index 1 to 0, so a child's index is not stable when a sibling is destroyed.
    EXPECT_EQ(parent.transform().GetChild(0), &b.transform());
}

TEST_F(GameObjectTest, DestroyingATransformIsRefusedWithAnError) {
    GameObject& go = make("go");
    Object::Destroy(&go.transform());
    step();
    EXPECT_EQ(errorLines().size(), 1u);
    // The refused call must leave the whole object in place, not just its transform.
    EXPECT_EQ(engine().objects().size(), 1u);
}

TEST_F(GameObjectTest, DontDestroyOnLoadKeepsARootThroughASceneSwitch) {
    GameObject& kept = make("kept");
    GameObject& keptChild = make("keptChild", &kept.transform());
    GameObject& dropped = make("dropped");
    GameObject& notRoot = make("notRoot", &dropped.transform());
    Object::DontDestroyOnLoad(kept);
    // Refused because it has a parent. It stays an ordinary part of the scene and goes away with
    // dropped.
    Object::DontDestroyOnLoad(notRoot);
    EXPECT_EQ(errorLines().size(), 1u) << "only a root object can be kept";
    Ref<GameObject> keptRef(kept), keptChildRef(keptChild), droppedRef(dropped), notRootRef(notRoot);

    // The switch removes the old scene's objects before it returns, so no step is needed before
    // the checks.
    engine().system<engine::SceneManager>().newEmptyScene("next");
    EXPECT_TRUE(keptRef);
    // The child was not marked itself; it stays because its root does.
    EXPECT_TRUE(keptChildRef);
    EXPECT_FALSE(droppedRef);
    EXPECT_FALSE(notRootRef);
}

}  // namespace
