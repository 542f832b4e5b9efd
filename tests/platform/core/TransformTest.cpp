/*
 * Checks transforms in a hierarchy: conversion between local and world values, reparenting,
 * turning and moving, and the notices sent to a watcher. Most pose tests use a parent turned by 90
 * degrees, so that axes swap and a wrong order of scale, rotation and translation shows up in the
 * numbers. The second half attaches a watcher to one object, applies a change to it or to its
 * surroundings and looks at the recorded calls. A watcher that has noted a change hears no more
 * until the change is marked as handled, so the order of Watch, change and WatchHandled matters
 * there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/MathTestUtil.h"
#include "support/TestEngine.h"

using engine::Quaternion;
using engine::Space;
using engine::Transform;
using engine::Vector3;
using mathtest::Near;
using mathtest::SameRotation;

namespace {

// Tolerance for positions, directions and scales; rotations and angles are compared with the
// looser 1e-2f.
constexpr float kTol = 1e-4f;

class TransformTest : public testing_support::EngineTest {
  protected:
    // A parent turned 90 degrees right (its +z looks along world +x), moved and scaled unevenly.
    Transform& turnedParent() {
        Transform& t = make("parent").transform();
        t.SetPosition({10, 0, 0});
        t.SetRotation(Quaternion::Euler(0, 90, 0));
        // Three different factors, so that a scale applied to the wrong axis or after the turn
        // gives a visibly different result.
        t.SetLocalScale({2, 3, 4});
        return t;
    }
};

TEST_F(TransformTest, LocalAndWorldPoseUnderATurnedScaledParent) {
    Transform& parent = turnedParent();
    Transform& child = make("child", &parent).transform();
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalRotation(Quaternion::Euler(0, 30, 0));
    child.SetLocalScale({0.5f, 0.5f, 0.5f});

    // (0, 0, 1) scaled by (2, 3, 4) is (0, 0, 4), the turn makes it (4, 0, 0), and the parent's
    // position adds 10.
    EXPECT_TRUE(Near(child.position(), {14, 0, 0}, kTol)) << "local z scaled by 4 and turned onto +x";
    // Both turns are about y, so they add up: 90 + 30 = 120.
    EXPECT_TRUE(SameRotation(child.rotation(), Quaternion::Euler(0, 120, 0), 1e-2f));
    EXPECT_TRUE(Near(child.eulerAngles(), {0, 120, 0}, 1e-2f));
    EXPECT_TRUE(Near(child.localEulerAngles(), {0, 30, 0}, 1e-2f));
    // The factors multiply per axis: 2, 3 and 4 times 0.5.
    EXPECT_TRUE(Near(child.lossyScale(), {1, 1.5f, 2}, kTol));

    child.SetPosition({10, 6, 0});
    // The offset from the parent is (0, 6, 0) in the world. A turn about y leaves it alone, and
    // dividing by the y scale of 3 gives 2.
    EXPECT_TRUE(Near(child.localPosition(), {0, 2, 0}, kTol));
    child.SetEulerAngles({0, 90, 0});
    // The world rotation now equals the parent's, so none is left over locally.
    EXPECT_TRUE(SameRotation(child.localRotation(), Quaternion::identity(), 1e-2f));
}

TEST_F(TransformTest, DirectionsFollowTheWorldRotation) {
    Transform& parent = turnedParent();
    Transform& child = make("child", &parent).transform();
    // The child has no turn of its own, so these are the parent's axes: +z goes to +x and +x goes
    // to -z. They keep length 1 in spite of the scale.
    EXPECT_TRUE(Near(child.forward(), {1, 0, 0}, kTol));
    EXPECT_TRUE(Near(child.right(), {0, 0, -1}, kTol));
    EXPECT_TRUE(Near(child.up(), {0, 1, 0}, kTol));
}

TEST_F(TransformTest, TransformAndInverseRoundTripUnderATurnedScaledParent) {
    Transform& parent = turnedParent();
    Transform& child = make("child", &parent).transform();
    child.SetLocalPosition({1, -2, 3});
    child.SetLocalRotation(Quaternion::Euler(20, 40, 60));
    child.SetLocalScale({1.5f, 0.5f, 2});

    const Vector3 samples[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {3, -4, 5}};
    // Points take scale, rotation and position, vectors scale and rotation, and directions
    // rotation alone, so each kind has to be undone by its own inverse.
    for (const Vector3& v : samples) {
        EXPECT_TRUE(Near(child.InverseTransformPoint(child.TransformPoint(v)), v, kTol));
        EXPECT_TRUE(Near(child.InverseTransformDirection(child.TransformDirection(v)), v, kTol));
        EXPECT_TRUE(Near(child.InverseTransformVector(child.TransformVector(v)), v, kTol));
    }
    EXPECT_TRUE(Near(child.TransformPoint({0, 0, 0}), child.position(), kTol));
    EXPECT_TRUE(Near(child.TransformDirection({0, 0, 1}), child.forward(), kTol));
    EXPECT_NEAR(child.TransformDirection({0, 0, 2}).magnitude(), 2.0f, kTol) << "directions ignore scale";
}

TEST_F(TransformTest, SetParentKeepsEitherTheWorldPoseOrTheLocalValues) {
    const Quaternion tilt = Quaternion::Euler(0, 45, 0);
    struct Case {
        bool keepWorld;
        Vector3 expectedLocal;
        Vector3 expectedWorld;
    };
    // Keeping the world pose, the offset (0, 0, 1) turned back is (-1, 0, 0), and halved by the
    // parent's scale it is (-0.5, 0, 0). Keeping the local values, (10, 0, 1) is doubled to (20,
    // 0, 2) and turned to (2, 0, -20), and adding the parent's position gives (12, 0, -20).
    const Case cases[] = {{true, {-0.5f, 0, 0}, {10, 0, 1}}, {false, {10, 0, 1}, {12, 0, -20}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keepWorld ? "keepWorld" : "keepLocal");
        Transform& parent = make("parent").transform();
        parent.SetPosition({10, 0, 0});
        parent.SetRotation(Quaternion::Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        Transform& child = make("child").transform();
        child.SetPosition({10, 0, 1});
        child.SetRotation(tilt);

        child.SetParent(&parent, c.keepWorld);
        EXPECT_EQ(child.parent(), &parent);
        EXPECT_TRUE(Near(child.localPosition(), c.expectedLocal, kTol));
        EXPECT_TRUE(Near(child.position(), c.expectedWorld, kTol));
        // With local values kept, the 45 degrees of the child come on top of the parent's 90.
        EXPECT_TRUE(SameRotation(child.rotation(), c.keepWorld ? tilt : Quaternion::Euler(0, 135, 0), 1e-2f));
        EXPECT_TRUE(Near(child.lossyScale(), c.keepWorld ? Vector3{1, 1, 1} : Vector3{2, 2, 2}, kTol));
    }
}

TEST_F(TransformTest, ChildrenRootAndReparenting) {
    Transform& root = make("root").transform();
    Transform& a = make("a", &root).transform();
    Transform& b = make("b", &root).transform();
    Transform& leaf = make("leaf", &b).transform();

    EXPECT_EQ(root.childCount(), 2);
    EXPECT_EQ(root.GetChild(0), &a);
    EXPECT_EQ(root.GetChild(1), &b);
    // An index below 0 or past the last child gives null, so callers can probe without checking
    // childCount() first.
    EXPECT_EQ(root.GetChild(2), nullptr);
    EXPECT_EQ(root.GetChild(-1), nullptr);
    EXPECT_EQ(&leaf.root(), &root);
    // Takes a path of names separated by slashes, starting below this transform. It gives null
    // when a part has no match: leaf hangs under b, not a.
    EXPECT_EQ(root.Find("b/leaf"), &leaf);
    EXPECT_EQ(root.Find("a/leaf"), nullptr);
    EXPECT_TRUE(leaf.IsChildOf(root));
    EXPECT_EQ(leaf.gameObject().path(), "root/b/leaf");

    leaf.SetParent(&a);
    EXPECT_EQ(b.childCount(), 0);
    EXPECT_EQ(a.GetChild(0), &leaf);
    leaf.SetParent(nullptr);
    EXPECT_EQ(a.childCount(), 0);
    EXPECT_EQ(&leaf.root(), &leaf);

    // a is already a child of root, so this would close a loop. The call changes nothing and root
    // stays without a parent.
    root.SetParent(&a);
    EXPECT_EQ(root.parent(), nullptr) << "an object cannot become a child of its own descendant";
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    Transform& off = make("off").transform();
    off.gameObject().SetActive(false);
    Transform& child = make("child").transform();
    child.SetParent(&off);
    // Only the ancestor is switched off; the child's own state is untouched, which is why
    // detaching it is enough to make it active again.
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    child.SetParent(nullptr);
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
}

TEST_F(TransformTest, LookAtFacesTheTargetWithTheGivenUp) {
    Transform& t = make("eye").transform();
    t.SetPosition({1, 1, 1});
    // Only the direction counts: from (1, 1, 1) to (1, 1, 11) it is (0, 0, 10), which normalises
    // to +z.
    t.LookAt(Vector3{1, 1, 11});
    EXPECT_TRUE(Near(t.forward(), {0, 0, 1}, kTol));
    EXPECT_TRUE(Near(t.up(), {0, 1, 0}, kTol));

    t.LookAt(Vector3{-9, 1, 1}, Vector3{0, 0, 1});
    EXPECT_TRUE(Near(t.forward(), {-1, 0, 0}, kTol));
    EXPECT_TRUE(Near(t.up(), {0, 0, 1}, kTol));

    Transform& target = make("target").transform();
    target.SetPosition({1, 5, 1});
    // The target is straight above, where an up vector of +y would be parallel to the view and
    // leave the roll undetermined. Another axis has to be given.
    t.LookAt(target, Vector3{1, 0, 0});
    EXPECT_TRUE(Near(t.forward(), {0, 1, 0}, kTol));
    EXPECT_TRUE(Near(t.up(), {1, 0, 0}, kTol));
}

TEST_F(TransformTest, RotateAndTranslateInSelfOrWorldSpace) {
    struct Case {
        Space space;
        Vector3 forwardAfterPitch;
        Vector3 positionAfterMove;
    };
    // The object starts turned 90 degrees right, so its own +z is world +x.
    const Case cases[] = {{Space::Self, {0, -1, 0}, {1, 0, 0}}, {Space::World, {1, 0, 0}, {0, 0, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space == Space::Self ? "Self" : "World");
        Transform& rotated = make("rotated").transform();
        rotated.SetRotation(Quaternion::Euler(0, 90, 0));
        // Pitching by 90 degrees about its own x axis takes the forward direction from +x down to
        // -y. About world x, the forward direction lies on the axis of rotation and stays as it
        // is.
        rotated.Rotate(Vector3{90, 0, 0}, c.space);
        EXPECT_TRUE(Near(rotated.forward(), c.forwardAfterPitch, kTol));

        Transform& moved = make("moved").transform();
        moved.SetRotation(Quaternion::Euler(0, 90, 0));
        moved.Translate({0, 0, 1}, c.space);
        EXPECT_TRUE(Near(moved.position(), c.positionAfterMove, kTol));
    }
}

TEST_F(TransformTest, PoseStampChangesForDescendantsWhenAnAncestorMoves) {
    Transform& parent = make("parent").transform();
    Transform& child = make("child", &parent).transform();
    // Compared only for being different. The child's local values are not touched, so a new stamp
    // has to come from the parent's move.
    const auto before = child.poseStamp();
    parent.SetLocalPosition({1, 0, 0});
    EXPECT_NE(child.poseStamp(), before);
}

}  // namespace

namespace {

struct Marker final : engine::Behaviour {};

// Counts what it is told and takes note of everything, like the physics does.
struct CountingWatcher final : engine::TransformWatcher {
    std::vector<const Transform*> told;
    // Returning true says the change is noted, after which the transform stays silent until
    // WatchHandled(). The stored pointers serve for comparison and own nothing.
    bool transformChanged(Transform& t) override {
        told.push_back(&t);
        return true;
    }
};

// The change runs twice per case, so it must be repeatable; told says whether its first run has to
// reach the watcher.
struct WatchCase {
    std::string name;
    std::function<void(engine::GameObject& watched, engine::GameObject& parent, engine::GameObject& other)>
        change;
    bool told;
};

class TransformWatchTest : public TransformTest {};

TEST_F(TransformWatchTest, AWatcherHearsOnceOfEachChangeThatMovesOrReshapesItsObject) {
    const std::vector<WatchCase> cases = {
        {"moved",
         [](auto& w, auto&, auto&) {
             w.transform().SetPosition({1, 0, 0});
         },
         true},
        {"scaled",
         [](auto& w, auto&, auto&) {
             w.transform().SetLocalScale({2, 2, 2});
         },
         true},
        {"its parent turned",
         [](auto&, auto& p, auto&) {
             // The second run turns the parent by another 30 degrees, so the silence then comes
             // from the noted change and not from an unchanged pose.
             p.transform().Rotate({0, 30, 0});
         },
         true},
        {"its parent put under another object",
         [](auto&, auto& p, auto& o) { p.transform().SetParent(&o.transform()); }, true},
        {"reparented, local values kept",
         [](auto& w, auto&, auto& o) { w.transform().SetParent(&o.transform(), false); }, true},
        {"given a layer", [](auto& w, auto&, auto&) { w.layer = 9; }, true},
        {"given the layer it has", [](auto& w, auto&, auto&) { w.layer = 0; }, false},
        {"given a component", [](auto& w, auto&, auto&) { w.template AddComponent<Marker>(); }, true},
        {"a sibling moved",
         [](auto&, auto& p, auto&) {
             // Children are indexed in the order the test makes them: 0 is the watched object, 1
             // the sibling.
             p.transform().GetChild(1)->SetPosition({4, 0, 0});
         },
         false},
        {"another object moved",
         [](auto&, auto&, auto& o) {
             o.transform().SetPosition({0, 3, 0});
         },
         false},
    };
    for (const WatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& parent = make("parent");
        engine::GameObject& watched = make("watched", &parent.transform());
        make("sibling", &parent.transform());
        engine::GameObject& other = make("other");
        CountingWatcher watcher;
        watched.transform().Watch(watcher);
        c.change(watched, parent, other);
        c.change(watched, parent, other);  // noted already: not told twice
        const std::vector<const Transform*> once{&watched.transform()};
        EXPECT_EQ(watcher.told, c.told ? once : std::vector<const Transform*>{});
        // Makes the watcher hear changes again. The move that follows is reported in both kinds of
        // case, for a total of 1 + 1 = 2 or 0 + 1 = 1.
        watched.transform().WatchHandled();
        watched.transform().SetPosition({7, 7, 7});
        EXPECT_EQ(watcher.told.size(), c.told ? 2u : 1u) << "handled: told again";
        // The watcher lives only for this iteration, so the transform has to let go of it before
        // the scope ends.
        watched.transform().Unwatch();
        // Both objects are destroyed because some cases leave the watched object or its parent
        // below the other one. The names are used again in the next case.
        engine::Object::Destroy(&parent);
        engine::Object::Destroy(&other);
        step();
    }
}

TEST_F(TransformWatchTest, WatchingIsCountedAndALostComponentIsAChange) {
    engine::GameObject& object = make("watched");
    Marker& extra = object.AddComponent<Marker>();
    CountingWatcher watcher;
    object.transform().Watch(watcher);
    object.transform().Watch(watcher);
    // Two watches less one leave the object watched, so the removal of the component is still
    // reported.
    object.transform().Unwatch();
    engine::Object::Destroy(&extra);
    step();
    ASSERT_EQ(watcher.told.size(), 1u) << "one watch left, and the removal was heard";
    // Comes before the last Unwatch(), so that the silence afterwards is due to the missing watch
    // and not to a change still waiting to be handled.
    object.transform().WatchHandled();
    object.transform().Unwatch();
    object.transform().SetPosition({1, 2, 3});
    object.layer = 4;
    EXPECT_EQ(watcher.told.size(), 1u) << "not watched any more";
    EXPECT_EQ(object.layer, 4);
}

}  // namespace
