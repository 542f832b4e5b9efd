/*
 * Drives a runner through a chain of three checkpoint volumes and checks that the controller shows
 * one at a time, in order. Entering a volume writes an Activate line and tells the controller if
 * it is listening; the controller then moves its index, the visible volume and the arrow's target
 * on together. After the last one it hides the arrow, pays cash, may count an unlock, shows the
 * completed panel and stops time. The chain is set up in the controller's Start, so each test
 * steps once before visiting anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Checkpoint.h"
#include "game/core/CheckpointController.h"
#include "game/core/ObjectiveArrow.h"
#include "game/shared/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Vector3;
using game::Checkpoint;
using game::CheckpointController;
namespace keys = game::PrefKeys;

// Three checkpoint volumes 10 m apart along x, and a kinematic runner that is moved into them.
class CheckpointChain : public testing_support::GameTest {
  protected:
    CheckpointChain() {
        GameObject& chain = make("Chain");
        controller = &chain.AddComponent<CheckpointController>();
        // The main arrow starts shown and the objective arrow hidden, the reverse of what Start
        // leaves, so that both changes can be seen.
        mainArrow = &make("MainArrow");
        GameObject& arrowObject = make("Arrow");
        arrowObject.SetActive(false);
        arrow = &arrowObject.AddComponent<game::ObjectiveArrow>();
        completed = &make("LevelCompleted");
        completed->SetActive(false);
        for (int i = 0; i < 3; ++i) {
            GameObject& volume = make("Checkpoint" + std::to_string(i));
            // The volumes sit at x = 10, 20 and 30 and reach 1 m to each side. The runner rests at
            // 0 with radius 0.5, clear of the first one, which begins at 9.
            volume.transform().SetPosition({10.0f * (i + 1), 0, 0});
            auto& box = volume.AddComponent<engine::BoxCollider>();
            box.SetSize({2, 2, 2});
            box.SetIsTrigger(true);
            checkpoints.push_back(&volume.AddComponent<Checkpoint>());
            // The order of this list is the order in which the checkpoints must be reached.
            controller->checkpoints.push_back(checkpoints.back());
        }
        controller->arrow = arrow;
        controller->mainArrow = mainArrow;
        controller->levelCompleted = completed;
        runner = &make("Runner");
        runner->transform().SetPosition({0, 0, 0});
        runner->AddComponent<engine::SphereCollider>().SetRadius(0.5f);
        // Being kinematic, the runner stays where it is put, with no gravity to pull it out of a
        // volume.
        runner->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
    }

    // Moves the runner into checkpoint i (or anywhere) and out again after a few steps.
    void visit(Vector3 where) {
        // The runner is placed straight inside, so it does not touch the volumes in between. The
        // steps let physics notice the entry, and going back to the start makes the next visit a
        // new entry.
        runner->transform().SetPosition(where);
        for (int i = 0; i < 3; ++i) step();
        runner->transform().SetPosition({0, 0, 0});
        for (int i = 0; i < 3; ++i) step();
    }
    void visit(int i) { visit(Vector3{10.0f * (i + 1), 0, 0}); }
    int activations() const {
        int n = 0;
        // A comparison adds 1 when true, so this counts the lines that are exactly Activate.
        for (const auto& line : debugLines()) n += line == "Activate";
        return n;
    }
    std::vector<bool> shownCheckpoints() const {
        std::vector<bool> shown;
        for (Checkpoint* c : checkpoints) shown.push_back(c->gameObject().activeSelf());
        return shown;
    }

    CheckpointController* controller = nullptr;
    game::ObjectiveArrow* arrow = nullptr;
    GameObject* mainArrow = nullptr;
    GameObject* completed = nullptr;
    GameObject* runner = nullptr;
    std::vector<Checkpoint*> checkpoints;
};

TEST_F(CheckpointChain, StartShowsOnlyTheFirstCheckpointWithTheArrowOnIt) {
    step();
    EXPECT_FALSE(mainArrow->activeSelf());
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_EQ(shownCheckpoints(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(controller->CheckpointId, 0);
    EXPECT_EQ(controller->current().get(), checkpoints[0]);
    EXPECT_EQ(arrow->target.get(), &checkpoints[0]->transform());
}

TEST_F(CheckpointChain, ReachingEachInTurnMovesTheChainOnAndTheLastEndsIt) {
    step();
    // Skipping ahead must do nothing: the second volume is inactive until the first has been
    // reached.
    visit(1);  // a hidden checkpoint cannot be reached
    EXPECT_EQ(activations(), 0);
    EXPECT_EQ(controller->CheckpointId, 0);

    visit(0);
    EXPECT_EQ(activations(), 1);
    EXPECT_EQ(controller->CheckpointId, 1);
    EXPECT_EQ(shownCheckpoints(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(arrow->target.get(), &checkpoints[1]->transform());

    visit(1);
    EXPECT_EQ(shownCheckpoints(), (std::vector<bool>{false, false, true}));
    // Two of three reached and still no cash: the reward belongs to the end of the chain.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentCash), 0);

    visit(2);
    EXPECT_EQ(activations(), 3);
    // When the chain is done the index is 3, one past the last checkpoint, so it no longer names
    // an entry in the list.
    EXPECT_EQ(controller->CheckpointId, 3);
    EXPECT_EQ(shownCheckpoints(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(arrow->gameObject().activeSelf());
    EXPECT_TRUE(completed->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentCash), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::locks1), 1);
    // Here once goes with the unlock having been counted; in the next test, where it is not
    // counted, once stays false.
    EXPECT_TRUE(controller->once);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CheckpointChain, AnUnlockAheadOfTheCurrentLevelIsNotCountedButTheCashIsPaid) {
    // The stored unlock, 3, is ahead of the current level, 2, so it must not grow. The cash does
    // not depend on that: 50 + 1000 = 1050.
    PlayerPrefs::SetInt(keys::locks1, 3);
    PlayerPrefs::SetInt(keys::currentlevel1, 2);
    PlayerPrefs::SetInt(keys::CurrentCash, 50);
    step();
    for (int i = 0; i < 3; ++i) visit(i);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::locks1), 3);
    EXPECT_FALSE(controller->once);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentCash), 1050);
    EXPECT_TRUE(completed->activeSelf());
}

TEST_F(CheckpointChain, AnyColliderReachesACheckpointWithOrWithoutListeners) {
    runner->SetTag("Enemy");
    step();
    visit(0);
    EXPECT_EQ(controller->CheckpointId, 1) << "no tag test";
    // The chain moved on: the first checkpoint is listened to no more.
    checkpoints[0]->gameObject().SetActive(true);
    visit(0);
    // The volume still writes its line when entered, but nobody acts on it, so the index stays at
    // 1.
    EXPECT_EQ(activations(), 2);
    EXPECT_EQ(controller->CheckpointId, 1);
}

TEST_F(CheckpointChain, ADestroyedControllerStopsListening) {
    step();
    // Start has already run, so the first checkpoint is showing and has a listener. The step after
    // this gives the destruction a frame to take effect; a listener left behind would be called on
    // a dead controller.
    engine::Object::Destroy(&controller->gameObject());
    step();
    visit(0);
    EXPECT_EQ(activations(), 1);
    EXPECT_TRUE(errorLines().empty());
    EXPECT_FALSE(completed->activeSelf());
}

TEST_F(CheckpointChain, AnEmptyListStopsStartAfterHidingTheMainArrow) {
    controller->checkpoints.clear();
    step();
    // Start swaps the two arrows before it reads the first checkpoint, so both changes remain
    // although the empty list then gives an error.
    EXPECT_FALSE(mainArrow->activeSelf());
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_EQ(errorLines().size(), 1u);
}

TEST_F(CheckpointChain, TheArrowTurnsLevelTowardTheCurrentCheckpoint) {
    // The arrow stands 2 m above the checkpoints to show that height is ignored: from (0, 2, -10)
    // to (10, 0, 0) is (10, -2, 10), and the level direction is (10, 0, 10).
    arrow->transform().SetPosition({0, 2, -10});
    step();
    auto expectFacing = [&](Vector3 wanted) {
        const Vector3 forward = arrow->transform().forward();
        EXPECT_NEAR(forward.x, wanted.normalized().x, 1e-4f);
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
        EXPECT_NEAR(forward.z, wanted.normalized().z, 1e-4f);
    };
    expectFacing({10, 0, 10});
    visit(0);
    expectFacing({20, 0, 10});
}

}  // namespace
