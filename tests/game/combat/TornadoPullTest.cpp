/*
 * Tests a tornado's pull with its counters, and a one-time push on rigid bodies. The pull is
 * shared by two components: pull_obj on an object hears the tornado's volume enter, adds to a
 * static counter and starts the countdown to removal, while PullableObjectMove on the tornado
 * hears the object stay and draws, spins and attaches it. That takes two frames, so tests call
 * arrive() for the entry and step() for the first pull. The push tests have a fixture of their
 * own, which runs one frame and reads the body's velocity.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/combat/AddForce.h"
#include "game/combat/PullableObjectMove.h"
#include "game/combat/pull_obj.h"
#include "game/shared/Tags.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using game::pull_obj;

// In units per second: one physics step of 0.02 s brings an object 5 * 0.02 = 0.1 closer.
constexpr float kPullSpeed = 5.0f;
// Things are placed near the origin and the volume has a radius of 3, so nothing is touched until
// arrive().
const Vector3 kFarAway{0, 0, -40};

// The tornado: a rigid body with its pull volume, and the funnel whose first child carries what it
// takes. It starts far from everything. (The level's tornado also walks on a character controller,
// whose solid capsule keeps what it pulls at its rim.)
class TornadoPullTest : public testing_support::GameTest {
  protected:
    GameObject& makeTornado(bool withAttachment = true) {
        GameObject& t = make("Tornado");
        t.SetTag(game::Tags::Tornado);
        t.transform().SetPosition(kFarAway);
        t.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        auto& volume = t.AddComponent<engine::SphereCollider>();
        volume.SetRadius(3);
        volume.SetIsTrigger(true);
        t.AddComponent<game::PullableObjectMove>().pullspeed = kPullSpeed;
        if (withAttachment) {
            // Ring is a second child that would reveal a wrong pick: things must end up under
            // Attach, the first. Without the funnel, attachment stays null.
            GameObject& funnel = make("Funnel", &t.transform());
            attachment = &make("Attach", &funnel.transform()).transform();
            make("Ring", &funnel.transform());
        }
        return t;
    }
    // A body of the tag standing at the place; boxes fall, pillars stand on their own.
    GameObject& thing(const std::string& tag, Vector3 at, bool counted = true) {
        GameObject& g = make("Thing " + tag);
        g.SetTag(tag);
        g.transform().SetPosition(at);
        g.AddComponent<engine::BoxCollider>();
        auto& body = g.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        if (tag == game::Tags::PullPillar) body.SetIsKinematic(true);
        // Without pull_obj a thing is neither counted nor given a countdown, which leaves the
        // tornado's part to be tested alone.
        if (counted) g.AddComponent<pull_obj>();
        return g;
    }
    // The tornado arrives over a place, as its controller moves it.
    void arrive(GameObject& tornado, Vector3 at) {
        // The new position has no effect by itself; the step lets the physics find the overlap and
        // report the entry.
        tornado.transform().SetPosition(at);
        step();
    }
    engine::Transform* attachment = nullptr;
};

TEST_F(TornadoPullTest, ArrivingOverABoxCountsItThenDrawsSpinsAndCarriesItAndItGoesTenSecondsLater) {
    GameObject& tornado = makeTornado();
    GameObject& box = thing(game::Tags::Pullable, {2, 0.5f, 0});
    step();
    EXPECT_EQ(pull_obj::countbox, 0);
    arrive(tornado, {0, 0.5f, 0});
    EXPECT_EQ(pull_obj::countbox, 1) << "the box hears the tornado's volume enter";
    EXPECT_EQ(pull_obj::count, 0);
    EXPECT_EQ(lineCount("Helloooo Destroy"), 1);

    const Quaternion before = box.transform().rotation();
    step();  // the tornado hears the box stay
    auto* pull = tornado.GetComponent<game::PullableObjectMove>();
    EXPECT_EQ(pull->lastPulled().get(), &box);
    EXPECT_NEAR(Vector3::Distance(box.transform().position(), tornado.transform().position()),
                2 - kPullSpeed * 0.02f, 1e-3f);
    // Three turns of 60 degrees about the object's own x, y and z axes. Each factor on the right
    // acts in the frame already turned, so another order would give another rotation.
    const Quaternion spun = before * Quaternion::AngleAxis(60, Vector3::right()) *
                            Quaternion::AngleAxis(60, Vector3::up()) *
                            Quaternion::AngleAxis(60, Vector3::forward());
    EXPECT_LT(Quaternion::Angle(box.transform().rotation(), spun), 0.5f);
    EXPECT_EQ(box.transform().parent(), attachment);

    // At 5 units per second the remaining 1.9 units take 0.38 s, so a full second would overshoot
    // if the pull did not stop at the centre.
    runFor(1);
    EXPECT_LT(Vector3::Distance(box.transform().position(), tornado.transform().position()), 1e-3f)
        << "it stops at the centre";
    // The box keeps up over 6 units in one frame, where the pull alone could cover 0.1, so it must
    // be moving as a child of the tornado.
    arrive(tornado, {6, 0.5f, 0});
    EXPECT_LT(Vector3::Distance(box.transform().position(), tornado.transform().position()), 1e-3f)
        << "carried along";

    // 1.06 s have gone by since the arrival began: three single frames of 0.02 s and the second
    // above. This wait ends at the edge of 10 s and the next 0.06 s crosses it.
    runFor(10 - 1.06);
    EXPECT_TRUE(engine::Ref<GameObject>(&box)) << "just under 10 s";
    engine::Ref<GameObject> watched(&box);
    runFor(0.06);
    EXPECT_FALSE(watched);
    // Removal does not lower the counter, and the line was written on entry, not when the box
    // went.
    EXPECT_EQ(pull_obj::countbox, 1);
    EXPECT_EQ(lineCount("Helloooo Destroy"), 1);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(TornadoPullTest, APillarTheVolumeEntersTwiceCountsTwiceAndGoesTenSecondsAfterTheFirst) {
    GameObject& tornado = makeTornado();
    GameObject& pillar = thing(game::Tags::PullPillar, {1, 0.5f, 0});
    step();
    arrive(tornado, {0, 0.5f, 0});
    // The tag picks the counter: a pillar adds to count and leaves countbox at 0.
    EXPECT_EQ(pull_obj::count, 1);
    runFor(3);
    auto* volume = tornado.GetComponent<engine::SphereCollider>();
    // A frame with the volume off ends the overlap, so switching it on again gives a second entry
    // without moving anything.
    volume->SetEnabled(false);
    step();
    volume->SetEnabled(true);
    step();
    EXPECT_EQ(pull_obj::count, 2);
    EXPECT_EQ(pull_obj::countbox, 0);
    EXPECT_EQ(lineCount("Helloooo Destroy"), 2);
    engine::Ref<GameObject> watched(&pillar);
    // This ends a little over 10 s after the first entry but about 7 s after the second, so a
    // countdown restarted by the second entry would leave the pillar standing.
    runFor(7);
    EXPECT_FALSE(watched);
    EXPECT_EQ(pull_obj::count, 2);
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(TornadoPullTest, OnlyTheEightPulledTagsAreTaken) {
    struct Case {
        const char* tag;
        bool pulled;
    } const cases[] = {
        {game::Tags::helicopter, true},  {game::Tags::Gangster, true}, {game::Tags::Pullable, true},
        {game::Tags::PullPillar, true},  {game::Tags::Enemy1, true},   {game::Tags::EnemyCars, true},
        {game::Tags::EnemyCars12, true}, {game::Tags::Enemy2, true},   {game::Tags::Player, false},
        {game::Tags::Enemy, false},      {game::Tags::City, false},    {"Untagged", false}};
    GameObject& tornado = makeTornado();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // One pull takes the thing from 1.5 to 1.4 while an untouched one stays at 1.5; the limit
        // of 1.45 below separates the two.
        GameObject& g = thing(c.tag, {1.5f, 0.5f, 0}, false);
        step();
        arrive(tornado, {0, 0.5f, 0});
        step();
        EXPECT_EQ(g.transform().parent() == attachment, c.pulled);
        EXPECT_EQ(Vector3::Distance(g.transform().position(), tornado.transform().position()) < 1.45f,
                  c.pulled);
        engine::Object::Destroy(&g);
        // Going away also runs the frame that removes the thing, and it gives the next one a fresh
        // entry.
        arrive(tornado, kFarAway);
    }
    EXPECT_TRUE(errorLines().empty()) << errorLines().front();
}

TEST_F(TornadoPullTest, WithoutTheAttachmentPointItStillDrawsAndSpinsButCarriesNothing) {
    GameObject& tornado = makeTornado(false);
    GameObject& box = thing(game::Tags::Pullable, {2, 0.5f, 0});
    step();
    arrive(tornado, {0, 0.5f, 0});
    const size_t errorsBefore = errorLines().size();
    const Quaternion before = box.transform().rotation();
    step();
    EXPECT_EQ(errorLines().size(), errorsBefore + 1);
    EXPECT_NE(errorLines().back().find("PullableObjectMove"), std::string::npos) << errorLines().back();
    // The box is drawn and spun although the frame logged an error, so both happen before the
    // missing attachment point ends the handler.
    EXPECT_LT(Vector3::Distance(box.transform().position(), tornado.transform().position()), 2.0f);
    EXPECT_GT(Quaternion::Angle(box.transform().rotation(), before), 1.0f);
    EXPECT_EQ(box.transform().parent(), nullptr);
}

class AddForceTest : public testing_support::GameTest {
  protected:
    // A floating body with the push, one frame on: the push has acted for one physics step.
    game::AddForce& pushed(Vector3 force, bool randomForce, Vector3 torque, bool randomTorque) {
        GameObject& g = make("Pushed");
        // Bodies stand 3 units apart, at x = 0, 3, 6 and so on, so their boxes do not touch and
        // disturb the velocities.
        g.transform().SetPosition({3.0f * static_cast<float>(made_++), 0, 0});
        g.AddComponent<engine::BoxCollider>();
        g.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        auto& push = g.AddComponent<game::AddForce>();
        push.Force = force;
        push.RandomForce = randomForce;
        push.TurqueForce = torque;
        push.RandomTurque = randomTorque;
        step();
        return push;
    }
    static engine::Rigidbody& body(const game::AddForce& push) {
        return *push.GetComponent<engine::Rigidbody>();
    }
    int made_ = 0;
};

TEST_F(AddForceTest, AsSetThePushActsForOnePhysicsStep) {
    game::AddForce& push = pushed({10, 0, -5}, false, {0, 3, 0}, false);
    EXPECT_EQ(push.Force, Vector3(10, 0, -5));
    // Force over mass times the step: 10 / 1 * 0.02 = 0.2 on x and -0.1 on z.
    const Vector3 v = body(push).velocity();
    EXPECT_NEAR(v.x, 10 * 0.02f, 1e-4f);
    EXPECT_NEAR(v.y, 0, 1e-6f);
    EXPECT_NEAR(v.z, -5 * 0.02f, 1e-4f);
    EXPECT_GT(body(push).angularVelocity().y, 0.0f);
    EXPECT_NEAR(body(push).angularVelocity().x, 0, 1e-6f);
    // A push repeated on each of the 25 steps in this half second would add another 25 * 0.2 = 5
    // on x.
    runFor(0.5);
    EXPECT_NEAR(body(push).velocity().x, 10 * 0.02f, 1e-4f) << "once only";
}

TEST_F(AddForceTest, RandomisedEachComponentIsDrawnWithinPlusOrMinusItsSetting) {
    bool differs = false;
    for (int i = 0; i < 20; ++i) {
        // The draw overwrites Force and TurqueForce, so the fields read back hold the drawn
        // values. A setting of 10 gives -10 to 10, and 0 stays 0.
        game::AddForce& push = pushed({10, 0, 10}, true, {4, 0, 0}, true);
        for (float c : {push.Force.x, push.Force.z}) {
            EXPECT_GE(c, -10.0f);
            EXPECT_LE(c, 10.0f);
        }
        EXPECT_EQ(push.Force.y, 0.0f);
        EXPECT_GE(push.TurqueForce.x, -4.0f);
        EXPECT_LE(push.TurqueForce.x, 4.0f);
        EXPECT_EQ(push.TurqueForce.y, 0.0f);
        // A setting left undrawn would pass the range checks, so at least one of the twenty has to
        // differ from it.
        differs |= push.Force != Vector3(10, 0, 10);
        EXPECT_NEAR(body(push).velocity().x, push.Force.x * 0.02f, 1e-4f) << "the drawn force is applied";
        engine::Object::Destroy(&push.gameObject());
    }
    EXPECT_TRUE(differs);
}

TEST_F(AddForceTest, WithoutARigidBodyItDoesNothing) {
    auto& push = make("Bare").AddComponent<game::AddForce>();
    push.Force = {1, 2, 3};
    // Randomising is on, yet Force keeps its value: without a body the component does not draw
    // either.
    push.RandomForce = true;
    step();
    EXPECT_EQ(push.Force, Vector3(1, 2, 3));
    EXPECT_TRUE(errorLines().empty());
}

}  // namespace
