/*
 * Tests how an event calls its subscribers: in order of subscription, over the list as it stood
 * when the dispatch began, and with exceptions passed on to the caller. It also checks that a
 * scoped subscription ends with its scope.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

using engine::Event;

TEST(Event, SubscribersRunInOrderOverASnapshot) {
    Event<int> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference and reads the id only
    // when it runs.
    Event<int>::Id second = 0;
    event.Subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        event.Unsubscribe(second); // still called in this dispatch
        event.Subscribe([&](int) { calls.push_back("late"); });
    });
    second = event.Subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    // The first handler adds another "late" one during this dispatch too, but only the one added
    // during the first dispatch runs.
    event.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late"}));
}

TEST(Event, ThrowingSubscriberStopsDispatchAndReachesTheRaiser) {
    Event<> event;
    int after = 0;
    event.Subscribe([] { throw std::runtime_error("subscriber failed"); });
    event.Subscribe([&] { ++after; });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    EXPECT_EQ(after, 0);
}

TEST(Event, ScopedSubscriptionUnsubscribesOnDestruction) {
    Event<> event;
    int n = 0;
    {
        engine::ScopedSubscription<> sub(event, [&] { ++n; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(event.HasSubscribers());
}
