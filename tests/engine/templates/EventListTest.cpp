/*
 * Exercises EventList, which calls bindings (an operation named by text on a component, with
 * stored arguments) and listeners (plain callables) from one Invoke. Two Counter components on
 * separate objects serve as targets, and the operations and listeners write to the shared Journal,
 * whose lines show what ran and in what order. SetUp must register the test types before bindings
 * can find operations by name, and clears the journal so that one test's lines do not reach the
 * next.
 */
#include "engine/templates/EventList.h"
#include "engine/core/GameObject.h"
#include "tests/engine/templates/TemplateTestTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace engine;
using namespace template_test;

namespace {

class EventListTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterTypes();
        Journal().clear();
        a = GameObject::Create("A")->AddComponent<Counter>();
        b = GameObject::Create("B")->AddComponent<Counter>();
    }
    Counter* a = nullptr;
    Counter* b = nullptr;
};

TEST_F(EventListTest, BindingsThenListenersInOrder) {
    EventList list;
    ASSERT_TRUE(list.AddBinding(b, "Add", {3}));
    int listener = list.AddListener([] { Journal().push_back("listener"); });
    ASSERT_TRUE(list.AddBinding(a, "Record", {"x", false, b->gameObject()}));
    // The listener was added between the two bindings but runs after both: bindings come first,
    // each group in the order it was added.
    list.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Add", "A.Record", "listener"}));
    EXPECT_EQ(a->lastObject.Get(), b->gameObject());

    // The id works once; a second removal reports false and changes nothing.
    EXPECT_TRUE(list.RemoveListener(listener));
    EXPECT_FALSE(list.RemoveListener(listener));
    Journal().clear();
    list.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Add", "A.Record"}));
}

TEST_F(EventListTest, DestroyedTargetsAreSkipped) {
    EventList list;
    list.AddBinding(a, "Hit");
    list.AddBinding(b, "Hit");
    // The binding to A is still in the list, so Invoke itself has to notice that its target is
    // gone and go on to B.
    DestroyImmediate(a->gameObject());
    list.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"B.Hit"}));
}

TEST_F(EventListTest, ChangesDuringInvokeApplyNextTime) {
    EventList list;
    int calls = 0;
    list.AddListener([&] {
        ++calls;
        // The first Invoke runs the outer listener alone, giving 1. The second runs it again and
        // then the one added earlier, giving 3; the listener added during that pass waits.
        list.AddListener([&] { ++calls; });
    });
    list.Invoke();
    EXPECT_EQ(calls, 1);
    list.Invoke();
    EXPECT_EQ(calls, 3);
}

TEST_F(EventListTest, ThrowingCallStopsAndReachesCaller) {
    EventList list;
    list.AddListener([] { throw std::runtime_error("boom"); });
    list.AddListener([] { Journal().push_back("after"); });
    // The exception passes through Invoke unchanged, and the listener after the throwing one is
    // not reached.
    EXPECT_THROW(list.Invoke(), std::runtime_error);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(EventListTest, RefusesBindingsThatDoNotFit) {
    testing_support::LogCapture log;
    EventList list;
    EXPECT_FALSE(list.AddBinding(a, "Explode"));
    EXPECT_FALSE(list.AddBinding(a, "Add"));            // missing argument
    EXPECT_FALSE(list.AddBinding(a, "Add", {"three"})); // text for a number
    EXPECT_FALSE(list.AddBinding(nullptr, "Hit"));
    EXPECT_TRUE(list.bindings().empty());
    // One error is logged for each of the four refusals.
    EXPECT_EQ(log.Errors(), 4);
}

} // namespace
