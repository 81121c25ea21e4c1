/*
 * Pins the exact text that LogDesignEvent writes: the tag, then the normalised id in braces. The
 * table of ids shows the rules: colons become underscores, spaces are dropped, and case, dashes
 * and dots stay.
 */
#include "game/analytics/AnalyticsWrapper.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace hr {
namespace {

struct LogFormCase {
    const char* eventId;
    const char* logged;
};

class DesignEventLogForm : public ::testing::TestWithParam<LogFormCase> {};

TEST_P(DesignEventLogForm, WritesTagAndNormalisedIdAsOneInfoLine) {
    LogCapture capture;
    AnalyticsWrapper::LogDesignEvent(GetParam().eventId);

    // Stops the test on a wrong count, because the next lines index the first entry.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(capture.lines()[0].text, std::string(AnalyticsWrapper::EventLogTag) + GetParam().logged);
}

// In " a : b " the outer and inner spaces all go, leaving "a_b". An empty id is still logged, as
// empty braces with one space.
INSTANTIATE_TEST_SUITE_P(Ids, DesignEventLogForm,
                         ::testing::Values(LogFormCase{"Pause:Home:Clk", ":: {Pause_Home_Clk }"},
                                           LogFormCase{"IAP:Purchaised:Cash:5000", ":: {IAP_Purchaised_Cash_5000 }"},
                                           LogFormCase{"My Event:Clk", ":: {MyEvent_Clk }"},
                                           LogFormCase{" a : b ", ":: {a_b }"},
                                           LogFormCase{"GamePlay:Started:R2L5", ":: {GamePlay_Started_R2L5 }"},
                                           LogFormCase{"Case-Kept.1", ":: {Case-Kept.1 }"},
                                           LogFormCase{"", ":: { }"}));

} // namespace
} // namespace hr
