/*
 * Pins down how numbers are read from text and written to it. parseDecimal must take plain decimal
 * forms and refuse the rest, and writeWhole must give the same characters as fmt's zero padding.
 */
#include "engine/core/DecimalText.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <limits>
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
        ASSERT_TRUE(read) << text;
        EXPECT_DOUBLE_EQ(*read, value) << text;
    }
}

TEST(DecimalText, RefusesEverythingElse) {
    // 1e999 and 1e-999 are well formed but lie beyond a double's range at either end, and are
    // refused too.
    const char* cases[] = {"", "-", ".", "-.", "+1", " 1", "1 ", "1.2.3", "1e", "1e+", "e5", "abc", "12abc",
                           "inf", "-inf", "nan", "0x10", "1e999", "1e-999", "1,5", "--1"};
    for (const char* text : cases) EXPECT_FALSE(parseDecimal(text)) << '"' << text << '"';
}

TEST(DecimalText, RefusesOverlongTextsInsteadOfReadingPastThem) {
    // Sixty-five ones still fit a double's range, so only the length can be the reason to refuse;
    // 64 is the longest text accepted here.
    EXPECT_FALSE(parseDecimal(std::string(65, '1')));
    EXPECT_TRUE(parseDecimal(std::string(64, '1')));
}

// The labels wrote these with "{:0N}" before; the texts must not change.
TEST(DecimalText, WritesWholeNumbersAsZeroPaddedFormattingDoes) {
    const long long values[] = {0, 5, 42, 100, 9'999'999, -5, -15, std::numeric_limits<long long>::max(),
                                std::numeric_limits<long long>::min()};
    for (const int width : {1, 2, 3}) {
        for (const long long value : values) {
            // Large enough for the longest value, a sign and 19 digits. The text's length comes
            // from the returned end pointer, not from a terminator. The width includes the sign,
            // so -5 in width 3 is "-05".
            char text[32];
            const char* end = writeWhole(text, value, width);
            EXPECT_EQ(std::string(text, static_cast<std::size_t>(end - text)), fmt::format("{:0{}}", value, width)) << value << " in " << width;
        }
    }
}

} // namespace
} // namespace hr
