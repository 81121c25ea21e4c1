/*
 * Writes through Log into files in a temporary folder and checks how a full file is moved aside to
 * a single numbered predecessor.
 */
#include "engine/core/Log.h"

#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hr {
namespace {
namespace fs = std::filesystem;

// Closes the log file however the test ends, so no other test writes into a removed folder.
struct LogFileFor {
    LogFileFor(const fs::path& file, std::uintmax_t maxBytes) { Log::setFile(file, maxBytes); }
    ~LogFileFor() { Log::setFile({}); }
};

TEST(LogTest, TheFileIsRotatedSoItNeverGrowsWithoutLimit) {
    TempDir temp;
    const fs::path file = temp.path / "hoverrace.log";
    const fs::path previous = temp.path / "hoverrace.log.1";
    constexpr std::uintmax_t kLimit = 1000;
    // Keeps the 500 info lines off stderr while the file still receives them. The level is shared
    // by the whole program, so it is set again below.
    Log::setStderrLevel(LogLevel::Error);
    {
        // The enclosing scope closes the file before its size and contents are read.
        LogFileFor log(file, kLimit);
        for (int race = 0; race < 500; ++race) Log::info("race {} finished in position {}", race, race % 6 + 1);
    }
    Log::setStderrLevel(LogLevel::Info);
    EXPECT_LE(fs::file_size(file), kLimit);
    EXPECT_LE(fs::file_size(previous), kLimit);
    EXPECT_FALSE(fs::exists(temp.path / "hoverrace.log.2"));
    const std::string current = readBytes(file);
    EXPECT_NE(current.find("race 499 finished"), std::string::npos) << "the newest lines are kept";
    EXPECT_EQ(readBytes(previous).find("race 0 finished"), std::string::npos) << "the oldest are gone";
    // Nothing is lost between the two files: the newest file starts where the previous one ends.
    const std::string both = readBytes(previous) + current;
    const auto firstKept = both.find("race ");
    ASSERT_NE(firstKept, std::string::npos);
    // Race numbers rise by one a line up to 499: if the first one kept were race 460, there would
    // have to be 40 lines, and a lost line would change the count.
    EXPECT_EQ(std::count(both.begin(), both.end(), '\n'),
              500 - std::stoi(both.substr(firstKept + 5)));
}

TEST(LogTest, AFileAlreadyFullIsRotatedAtItsFirstNewLine) {
    TempDir temp;
    const fs::path file = temp.path / "hoverrace.log";
    writeBytes(file, std::string(5000, 'x') + "\n");
    {
        LogFileFor log(file, 1000);
        // The old 5001 bytes already exceed the limit of 1000, so they are moved aside whole and
        // the warning starts a new file.
        Log::warn("a new session");
    }
    EXPECT_EQ(readBytes(file), "warning: a new session\n");
    EXPECT_EQ(fs::file_size(temp.path / "hoverrace.log.1"), 5001u);
}

} // namespace
} // namespace hr
