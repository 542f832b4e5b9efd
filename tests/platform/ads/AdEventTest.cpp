/*
 * Pushes timed actions out of order and checks which ones each runDue call runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/AdEventQueue.h"

namespace {

// The two actions due at 20 run in the order they were pushed.
TEST(AdEventQueueTest, RunsWhatIsDueInTimeOrderAndHoldsWhatItsActionsAdd) {
    engine::AdEventQueue queue;
    std::vector<std::string> order;
    queue.push(20, [&] { order.push_back("b"); });
    queue.push(10, [&] {
        order.push_back("a");
        // Already due at 0, yet held for the next call, so an action that adds another cannot keep
        // runDue going.
        queue.push(0, [&] { order.push_back("added"); });
    });
    queue.push(20, [&] { order.push_back("c"); });
    queue.push(30, [&] { order.push_back("later"); });
    queue.runDue(25);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    queue.runDue(25);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "added"}));
    EXPECT_EQ(queue.pending(), 1u);
}

}  // namespace
