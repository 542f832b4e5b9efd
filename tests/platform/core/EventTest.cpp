/*
 * Checks the order, lifetime and error handling of event subscriptions. Listeners append to a list
 * of strings, so one comparison shows both who was called and in what order. The plain tests use
 * an event by itself, including changes made by listeners while it is being raised. The last test
 * needs an engine, because there the listeners belong to components whose objects can be
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <stdexcept>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "support/TestEngine.h"

using engine::Event;
using Strings = std::vector<std::string>;

namespace {

TEST(EventTest, RaiseCallsSubscribersInOrderWithTheArguments) {
    Event<int, const std::string&> event;
    Strings seen;
    // Appended rather than "a" + std::to_string(n): GCC 12 at -O3 warns falsely on that form.
    event.Subscribe([&](int n, const std::string& s) {
        seen.push_back(std::string("a").append(std::to_string(n)).append(s));
    });
    event.Subscribe([&](int n, const std::string& s) {
        seen.push_back(std::string("b").append(std::to_string(n)).append(s));
    });
    event.Raise(1, "x");
    EXPECT_EQ(seen, (Strings{"a1x", "b1x"}));
}

TEST(EventTest, RaiseWithNoSubscriberDoesNothing) {
    Event<> event;
    EXPECT_TRUE(event.empty());
    event.Raise();
    auto id = event.Subscribe([] {});
    event.Unsubscribe(id);
    // Removing the same id twice must do no harm.
    event.Unsubscribe(id);
    event.Raise();
    EXPECT_TRUE(event.empty());
}

TEST(EventTest, UnsubscribeRemovesOnlyThatListener) {
    Event<> event;
    Strings seen;
    auto a = event.Subscribe([&] { seen.push_back("a"); });
    event.Subscribe([&] { seen.push_back("b"); });
    event.Unsubscribe(a);
    event.Raise();
    EXPECT_EQ(seen, Strings{"b"});
    event.Clear();
    event.Raise();
    EXPECT_EQ(seen, Strings{"b"});
}

TEST(EventTest, ChangesDuringARaise) {
    Event<> event;
    Strings seen;
    // Declared before the lambdas, which capture them by reference. "remover" therefore reads the
    // value of later when the event is raised, after the assignment below.
    Event<>::Subscription self = 0, later = 0;
    self = event.Subscribe([&] {
        seen.push_back("self");
        event.Unsubscribe(self);
    });
    event.Subscribe([&] {
        seen.push_back("remover");
        event.Unsubscribe(later);
        event.Subscribe([&] { seen.push_back("added"); });
    });
    later = event.Subscribe([&] { seen.push_back("later"); });

    event.Raise();
    EXPECT_EQ(seen, (Strings{"self", "remover"}))
        << "one unsubscribed during the raise is not called; one added waits for the next raise";
    seen.clear();
    event.Raise();
    // This raise adds a second "added" listener, which again has to wait, so the word appears
    // once.
    EXPECT_EQ(seen, (Strings{"remover", "added"}));
}

class OwnedEventTest : public testing_support::EngineTest {};

class Listener : public engine::Behaviour {};

TEST_F(OwnedEventTest, ListenerOfADestroyedOwnerIsNeverCalledAndAFailingOneStopsOnlyItself) {
    Event<int> event;
    Strings calls;
    auto& doomed = make("Doomed").AddComponent<Listener>();
    auto& failing = make("Failing").AddComponent<Listener>();
    event.Subscribe(doomed, [&](int v) { calls.push_back("doomed " + std::to_string(v)); });
    // Subscribed before the plain listener, so "plain 3" can appear only if the raise goes on
    // after the exception.
    event.Subscribe(failing, [&](int) { throw std::runtime_error("broken handler"); });
    event.Subscribe([&](int v) { calls.push_back("plain " + std::to_string(v)); });
    engine::Object::Destroy(&doomed.gameObject());
    // The owner is gone only after the frame ends. Its subscription then drops out of the count,
    // leaving the failing and the plain one.
    step();
    EXPECT_EQ(event.listenerCount(), 2u);
    event.RaiseNamed("test event", 3);
    EXPECT_EQ(calls, Strings{"plain 3"});
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("broken handler"), std::string::npos) << errorLines()[0];
    // The name given to RaiseNamed appears in the error line, next to the exception's text and the
    // name of the owning object.
    EXPECT_NE(errorLines()[0].find("test event"), std::string::npos) << errorLines()[0];
    EXPECT_NE(errorLines()[0].find("'Failing'"), std::string::npos) << errorLines()[0];
}

}  // namespace
