/*
 * Feeds parseDecimal tables of accepted and refused texts: it must take the whole text as one
 * number or return nothing.
 */
#include "engine/core/DecimalText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace hr {
namespace {

TEST(DecimalText, ReadsPlainDecimalNumbers) {
    const std::pair<const char*, double> cases[] = {
        {"0", 0},           {"12", 12},     {"-12", -12},  {"0.5", 0.5},  {".5", 0.5},
        {"5.", 5},          {"-0.25", -0.25}, {"3e-2", 0.03}, {"1E3", 1000}, {"2.5e+1", 25},
    };
    for (const auto& [text, value] : cases) {
        const std::optional<double> read = parseDecimal(text);
        // Stops the test on a failure, as the next line reads through the optional.
        ASSERT_TRUE(read) << text;
        EXPECT_DOUBLE_EQ(*read, value) << text;
    }
}

TEST(DecimalText, RefusesEverythingElse) {
    // Values outside a double's range are refused too: 1e999 does not become infinity, nor 1e-999
    // zero.
    const char* cases[] = {"", "-", ".", "-.", "+1", " 1", "1 ", "1.2.3", "1e", "1e+", "e5", "abc", "12abc",
                           "inf", "-inf", "nan", "0x10", "1e999", "1e-999", "1,5", "--1"};
    for (const char* text : cases) EXPECT_FALSE(parseDecimal(text)) << '"' << text << '"';
}

TEST(DecimalText, RefusesOverlongTextsInsteadOfReadingPastThem) {
    EXPECT_FALSE(parseDecimal(std::string(65, '1')));
    EXPECT_TRUE(parseDecimal(std::string(64, '1')));
}

} // namespace
} // namespace hr
