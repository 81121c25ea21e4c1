/*
 * Checks the keyed table and the frame-delayed queue of the ads code. The table tests play short
 * scripts of adds and removals, then compare the order in which ForEach visits the entries, which
 * depends on the places freed earlier. The queue test moves a Time forward by hand and calls
 * RunDue after each step, because a posted step becomes due only once a new frame has begun.
 */
#include "game/ads/AdsTable.h"
#include "game/ads/MainThreadQueue.h"

#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hr {
namespace {

struct Entry {
    std::string name;
};

struct OrderCase {
    const char* script; // "+a" adds a, "-a" removes a
    std::vector<std::string> expected;
};

void PrintTo(const OrderCase& orderCase, std::ostream* os) { *os << orderCase.script; }

class AdsTableOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(AdsTableOrder, VisitsInInsertionOrderWithNewEntriesInTheLatestFreedPlace) {
    AdsTable<std::string, Entry> table;
    std::string script = GetParam().script;
    // Each command takes three characters, sign, key and space, so in "+a +b" the commands start
    // at 0 and 3. The check on i + 1 keeps the key inside the string, as the last command has no
    // space after it.
    for (std::size_t i = 0; i + 1 < script.size(); i += 3) {
        const std::string key(1, script[i + 1]);
        if (script[i] == '+') table.Add(key, std::make_shared<Entry>(Entry{key}));
        else table.Remove(key);
    }
    std::vector<std::string> visited;
    table.ForEach([&](Entry& entry) { visited.push_back(entry.name); });
    EXPECT_EQ(visited, GetParam().expected);
    EXPECT_EQ(table.Count(), GetParam().expected.size());
}

// In the third script a frees place 0 and then c frees place 2; d takes place 2, freed last, and e
// takes place 0, which gives e, b, d.
INSTANTIATE_TEST_SUITE_P(Scripts, AdsTableOrder,
                         ::testing::Values(OrderCase{"+a +b +c", {"a", "b", "c"}},
                                           OrderCase{"+a +b +c -b +d", {"a", "d", "c"}},
                                           OrderCase{"+a +b +c -a -c +d +e", {"e", "b", "d"}},
                                           OrderCase{"+a +b -a -b +c +d +e", {"d", "c", "e"}},
                                           OrderCase{"+a -a +a", {"a"}},
                                           OrderCase{"+a +b -z", {"a", "b"}}));

TEST(AdsTable, RemoveHandsTheManagerToTheCaller) {
    AdsTable<std::string, Entry> table;
    table.Add("a", std::make_shared<Entry>(Entry{"a"}));
    std::shared_ptr<Entry> removed = table.Remove("a");
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->name, "a");
    EXPECT_EQ(table.Find("a"), nullptr);
    EXPECT_EQ(table.Remove("a"), nullptr);
}

TEST(MainThreadQueue, RunsEachStepInTheFrameAfterItWasPosted) {
    Time time;
    MainThreadQueue queue(time);
    std::vector<std::string> ran;
    time.beginFrame(1.0f / 60);
    // Posts again from inside RunDue. The new step must wait one more frame, so the second RunDue
    // adds just "first" and "second".
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("posted while running"); });
    });
    queue.Post([&] { ran.push_back("second"); });
    queue.RunDue();
    EXPECT_TRUE(ran.empty()) << "a step never runs in the frame that posted it";

    time.beginFrame(1.0f / 60);
    queue.RunDue();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));

    time.beginFrame(1.0f / 60);
    queue.RunDue();
    EXPECT_EQ(ran.back(), "posted while running");
    EXPECT_EQ(queue.PendingCount(), 0u);
}

} // namespace
} // namespace hr
