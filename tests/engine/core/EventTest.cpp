/*
 * Checks which listeners an event calls when its list changes during a call, when a listener's
 * owner is destroyed, and when two pointers share one event.
 */
#include "engine/core/Event.h"
#include "engine/core/Recorder.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

TEST(EventTest, ListenersMayAddAndRemoveWhileInvoked) {
    Event<int> event;
    std::vector<std::string> calls;
    int second = 0;
    event.add([&](int v) { calls.push_back("first " + std::to_string(v)); });
    second = event.add([&](int v) {
        calls.push_back("second " + std::to_string(v));
        // The running pass still reaches third, and the listener added here waits for the next
        // invoke. Afterwards first, third and added remain, hence the size of 3.
        event.remove(second);
        event.add([&](int w) { calls.push_back("added " + std::to_string(w)); });
    });
    event.add([&](int v) { calls.push_back("third " + std::to_string(v)); });
    event.invoke(1);
    event.invoke(2);
    const std::vector<std::string> expected = {"first 1", "second 1", "third 1", "first 2", "third 2", "added 2"};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(event.size(), 3u);
}

TEST(EventTest, OwnedListenersGoWithTheirOwner) {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");
    Node& owner = scene.createRoot("Owner");
    Event<> event;
    int calls = 0;
    event.add(owner, [&] { ++calls; });
    event.invoke();
    // Destruction completes within the next frame, so the engine must run one before the listener
    // is gone.
    owner.destroy();
    engine.frame(1.0f / 60);
    event.invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(event.empty());
}

TEST(EventTest, SharedClickListServesTwoButtons) {
    auto shared = std::make_shared<Event<>>();
    std::shared_ptr<Event<>> first = shared, second = shared;
    int clicks = 0;
    first->add([&] { ++clicks; });
    second->invoke();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace hr::test
