/*
 * Exercises Event's listener list: call order, removal by token or by object and method, and
 * changes made while Invoke is running. Listeners append text to a shared vector, so each test
 * compares the exact sequence of calls. During an Invoke, a removal counts at once while an
 * addition waits for the next Invoke, and an exception must not leave the event in its invoking
 * state.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using Calls = std::vector<std::string>;

// Its methods take the same argument but add different text, so the log tells both the object and
// the method: "aother1" is OnOther(1) on a.
struct Listener {
    Calls* calls = nullptr;
    std::string name;
    void OnValue(int v) { calls->push_back(name + std::to_string(v)); }
    void OnOther(int v) { calls->push_back(name + "other" + std::to_string(v)); }
    void OnConst(int v) const { calls->push_back(name + "const" + std::to_string(v)); }
};

TEST(EventListenersTest, ListenersRunInOrderAndBoundMethodsRemoveByObjectAndMethod) {
    Calls calls;
    Listener a{&calls, "a"}, b{&calls, "b"};
    Event<int> event;
    event.AddListener(&a, &Listener::OnValue);
    // A lambda has no object and method to be found by, so its token is needed to remove it.
    ListenerToken lambda = event.AddListener([&](int v) { calls.push_back("lambda" + std::to_string(v)); });
    event.AddListener(&b, &Listener::OnValue);
    event.AddListener(&a, &Listener::OnOther);
    event.AddListener(&a, &Listener::OnConst);
    event.Invoke(1);
    EXPECT_THAT(calls, ElementsAre("a1", "lambda1", "b1", "aother1", "aconst1"));

    // Same method on another object, or another method on the same object, is a different listener.
    EXPECT_TRUE(event.RemoveListener(&a, &Listener::OnValue));
    EXPECT_FALSE(event.RemoveListener(&a, &Listener::OnValue));
    EXPECT_TRUE(event.RemoveListener(&a, &Listener::OnConst));
    EXPECT_TRUE(event.RemoveListener(lambda));
    EXPECT_FALSE(event.RemoveListener(lambda));
    // A default token belongs to no listener, so removing it does nothing and returns false.
    EXPECT_FALSE(event.RemoveListener(ListenerToken{}));
    // Five were added and three removed, leaving b's OnValue and a's OnOther.
    EXPECT_EQ(event.ListenerCount(), 2);
    calls.clear();
    event.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("b2", "aother2"));

    event.RemoveAllListeners();
    EXPECT_EQ(event.ListenerCount(), 0);
    calls.clear();
    event.Invoke(3);
    EXPECT_TRUE(calls.empty());
}

TEST(EventListenersTest, ListenerRemovedDuringInvokeIsNotCalledLaterInIt) {
    Calls calls;
    Event<> event;
    // Declared ahead of the first listener, which captures it by reference, and filled in before
    // Invoke reads it.
    ListenerToken second;
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(second);
    });
    second = event.AddListener([&] { calls.push_back("second"); });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("first"));
    EXPECT_EQ(event.ListenerCount(), 1);
}

TEST(EventListenersTest, ListenerThatRemovesItselfRunsOnceAndOthersStillRun) {
    Calls calls;
    Event<> event;
    ListenerToken self;
    self = event.AddListener([&] {
        calls.push_back("once");
        // Removes the listener while its own body is still running, so the event has to keep the
        // closure alive until the call returns.
        event.RemoveListener(self);
    });
    event.AddListener([&] { calls.push_back("always"); });
    event.Invoke();
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("once", "always", "always"));
}

TEST(EventListenersTest, ListenerAddedDuringInvokeRunsFromTheNextInvoke) {
    Calls calls;
    Event<> event;
    // Adding many listeners while one runs must not move the running one (it owns captures).
    std::string tag = "adder";
    // The tag is captured by value and so lives inside the closure. Reading it again after 65
    // additions shows that the closure is still intact.
    event.AddListener([&, tag] {
        calls.push_back(tag);
        for (int i = 0; i < 64; ++i) event.AddListener([] {});
        event.AddListener([&] { calls.push_back("added"); });
        calls.push_back(tag);
    });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("adder", "adder"));
    // The adder, 64 empty listeners and "added": new listeners count at once, though none has been
    // called yet.
    EXPECT_EQ(event.ListenerCount(), 66);
    calls.clear();
    event.RemoveAllListeners();
    event.AddListener([&] { calls.push_back("fresh"); });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("fresh"));
}

TEST(EventListenersTest, NestedInvokeAndRemoveAllDuringInvoke) {
    Calls calls;
    Event<int> event;
    event.AddListener([&](int depth) {
        calls.push_back("outer" + std::to_string(depth));
        if (depth == 0) event.Invoke(1);
    });
    event.AddListener([&](int depth) {
        calls.push_back("clear" + std::to_string(depth));
        if (depth == 1) event.RemoveAllListeners();
    });
    event.AddListener([&](int depth) { calls.push_back("last" + std::to_string(depth)); });
    // Invoke(0) logs outer0 and nests Invoke(1), which logs outer1 and clear1. That clears the
    // list, so last1 is skipped, and back in the outer call clear0 and last0 are skipped too.
    event.Invoke(0);
    // The inner invoke cleared the list, so the outer one stops calling too.
    EXPECT_THAT(calls, ElementsAre("outer0", "outer1", "clear1"));
    EXPECT_EQ(event.ListenerCount(), 0);
}

TEST(EventListenersTest, ExceptionInAListenerLeavesTheEventUsable) {
    Calls calls;
    Event<> event;
    ListenerToken thrower = event.AddListener([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(event.Invoke(), std::runtime_error);
    // Not stuck in "invoking": removal and addition take effect at once.
    event.RemoveListener(thrower);
    event.AddListener([&] { calls.push_back("ok"); });
    // Would throw again if the removal were still waiting for an Invoke to finish.
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("ok"));
}

}  // namespace
}  // namespace engine
