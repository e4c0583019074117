// Event channels: listener order, duplicates, removal of the last equal listener, payloads.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "src/services/BoolEventChannelSO.h"
#include "src/services/FloatEventChannelSO.h"
#include "src/services/IntEventChannelSO.h"
#include "src/services/VoidEventChannelSO.h"

namespace {

using namespace Zav::Events;

// Checks how event channels keep and call their listeners, using objects that write their name to
// a shared log. The order of the log shows who ran and when. Member listeners are removed by
// naming the object and method again, function listeners by the token that AddEvent returned. The
// channels are plain local objects here, so no listener carries over from one test to the next.
struct Listener {
    std::string name;
    std::vector<std::string>* log = nullptr;
    void Heard() { log->push_back(name); }
    void HeardInt(int value) { log->push_back(name + std::to_string(value)); }
};

TEST(EventChannelTest, ListenersRunInTheOrderAddedAndADuplicateRunsTwice) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    Listener b{"b", &log};
    VoidEventChannelSO channel;
    // Raising a channel without listeners is allowed and does nothing.
    channel.RaiseEvent();
    channel.AddEvent(&a, &Listener::Heard);
    channel.AddEvent(&b, &Listener::Heard);
    channel.AddEvent([&] { log.push_back("lambda"); });
    channel.AddEvent(&a, &Listener::Heard);
    channel.RaiseEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "lambda", "a"}));
}

TEST(EventChannelTest, RemovingAMemberListenerTakesItsLastOccurrenceOnly) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    Listener b{"b", &log};
    IntEventChannelSO channel;
    channel.AddEvent(&a, &Listener::HeardInt);
    channel.AddEvent(&b, &Listener::HeardInt);
    channel.AddEvent(&a, &Listener::HeardInt);
    // With a, b, a in the list, taking the last a leaves a, b. Had the first one gone, the log
    // would read b7, a7.
    EXPECT_TRUE(channel.RemoveEvent(&a, &Listener::HeardInt));
    channel.RaiseEvent(7);
    EXPECT_EQ(log, (std::vector<std::string>{"a7", "b7"}));

    log.clear();
    EXPECT_TRUE(channel.RemoveEvent(&a, &Listener::HeardInt));
    // Removing a listener that is not there returns false and leaves the others in place.
    EXPECT_FALSE(channel.RemoveEvent(&a, &Listener::HeardInt)) << "none left";
    channel.RaiseEvent(1);
    EXPECT_EQ(log, std::vector<std::string>{"b1"});
}

TEST(EventChannelTest, FunctionListenersGoByTokenAndRemoveAllEmptiesTheList) {
    std::vector<std::string> log;
    Listener a{"a", &log};
    BoolEventChannelSO channel;
    // Two lambdas cannot be compared for equality, so the token is the only handle for taking this
    // one out.
    engine::ListenerToken first = channel.AddEvent([&](bool v) { log.push_back(v ? "first true" : "first false"); });
    channel.AddEvent([&](bool v) { log.push_back(v ? "second true" : "second false"); });
    EXPECT_TRUE(channel.RemoveEvent(first));
    channel.RaiseEvent(true);
    EXPECT_EQ(log, std::vector<std::string>{"second true"});

    log.clear();
    channel.RemoveAllEvents();
    channel.RaiseEvent(false);
    EXPECT_TRUE(log.empty());
}

TEST(EventChannelTest, AListenerMayRemoveItselfWhileTheEventIsRaised) {
    FloatEventChannelSO channel;
    std::vector<float> heard;
    // Declared before the listener, which captures it by reference: the token gets its value only
    // when AddEvent returns, and that is before the first raise.
    engine::ListenerToken once;
    once = channel.AddEvent([&](float v) {
        heard.push_back(v);
        channel.RemoveEvent(once);
    });
    channel.AddEvent([&](float v) { heard.push_back(-v); });
    channel.RaiseEvent(0.5f);
    channel.RaiseEvent(2.f);
    // The first raise reaches both listeners, giving 0.5 and -0.5, although the first one leaves
    // the list during it. The second raise finds only the other one and gives -2.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, -0.5f, -2.f}));
}

}  // namespace
