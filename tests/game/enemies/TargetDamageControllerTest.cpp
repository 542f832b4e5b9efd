#include <gtest/gtest.h>

#include "game/enemies/TargetDamageController.h"
#include "game/shared/Hits.h"
#include "platform/core/GameObject.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
namespace Hits = game::Hits;

class TargetDamage : public testing_support::GameTest {};

// A torpedo or shot strikes some part of the target; the tally on its root takes the hit and keeps
// counting past zero.
TEST_F(TargetDamage, HitsOnAnyPartLowerTheRootsHealthOnPastZero) {
    GameObject& target = make("Target");
    auto& tally = target.AddComponent<game::TargetDamageController>();
    tally.startingHealth = 50;
    GameObject& panel = make("Panel", &make("Frame", &target.transform()).transform());
    step();
    EXPECT_EQ(tally.currentHealth, 50);
    Hits::DoDamage(panel, 30, {1, 2, 3}, {0, 1, 0}, true);
    Hits::DoDamage(target, 30, {}, {}, false);
    Hits::DoDamage(panel, 5.5f, {}, {}, false);
    EXPECT_FLOAT_EQ(tally.currentHealth, -15.5f);
    step();
    EXPECT_TRUE(target.activeSelf()) << "nothing happens at or below zero";
    EXPECT_TRUE(debugLines().empty());
}

}  // namespace
