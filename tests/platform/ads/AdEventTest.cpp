#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdEventQueue.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "support/TestEngine.h"

namespace {

class AdEventTest : public testing_support::EngineTest {};

class Listener : public engine::Behaviour {};

TEST_F(AdEventTest, HandlerOfADestroyedOwnerIsNeverCalledAndAFailingOneStopsOnlyItself) {
    engine::AdEvent<int> event;
    std::vector<std::string> calls;
    auto& doomed = make("Doomed").AddComponent<Listener>();
    auto& failing = make("Failing").AddComponent<Listener>();
    event.Subscribe(doomed, [&](int v) { calls.push_back("doomed " + std::to_string(v)); });
    event.Subscribe(failing, [&](int) { throw std::runtime_error("broken handler"); });
    event.Subscribe([&](int v) { calls.push_back("plain " + std::to_string(v)); });
    engine::Object::Destroy(&doomed.gameObject());
    step();
    EXPECT_EQ(event.listenerCount(), 2u);
    event.raise(engine(), "test event", 3);
    EXPECT_EQ(calls, std::vector<std::string>{"plain 3"});
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("broken handler"), std::string::npos) << errorLines()[0];
    EXPECT_NE(errorLines()[0].find("'Failing'"), std::string::npos) << errorLines()[0];
}

TEST_F(AdEventTest, HandlerUnsubscribedDuringARaiseIsNotCalledAndOneAddedWaits) {
    engine::AdEvent<> event;
    std::vector<std::string> calls;
    engine::AdEvent<>::Subscription second = 0;
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("added"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });
    event.raise(engine(), "test event");
    EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST(AdEventQueueTest, RunsWhatIsDueInTimeOrderAndHoldsWhatItsActionsAdd) {
    engine::AdEventQueue queue;
    std::vector<std::string> order;
    queue.push(20, [&] { order.push_back("b"); });
    queue.push(10, [&] {
        order.push_back("a");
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
