/*
 * Checks that openWithDesktop passes a web address to the desktop's opener unchanged and turns
 * other strings down. The fixture puts a fake opener in a temporary folder ahead of the PATH, and
 * a file there carries the arguments back to the test. Both the PATH and the folder are restored
 * or removed when the fixture goes.
 */
#include "engine/app/DesktopUrlOpener.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace hr {
namespace {
namespace fs = std::filesystem;

// A stand-in "xdg-open" first on the PATH that only writes down the arguments it was given.
struct DesktopUrlOpenerTest : ::testing::Test {
    DesktopUrlOpenerTest() {
        std::string pattern = (fs::temp_directory_path() / "hr-opener-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        const fs::path fake = dir / "xdg-open";
        // The arguments are written to args.part and then renamed, so once args exists it is
        // complete.
        std::ofstream(fake) << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << (dir / "args.part").string() << "\"\nmv \""
                            << (dir / "args.part").string() << "\" \"" << (dir / "args").string() << "\"\n";
        fs::permissions(fake, fs::perms::owner_all);
        oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    ~DesktopUrlOpenerTest() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }

    // What the opener received, once it has run (empty if it never did).
    std::string argumentsSeen() const {
        // The opener runs on its own, so this polls for up to 500 × 10 ms, 5 seconds.
        for (int i = 0; i < 500 && !fs::exists(dir / "args"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path dir;
    std::string oldPath;
};

TEST_F(DesktopUrlOpenerTest, TheAddressReachesTheOpenerAsOneArgumentAndNoShellRunsIt) {
    // A shell would expand ${IFS} to white space and create the file, while the address itself
    // holds no literal space.
    const std::string url = "https://example.org/a?b=1&c=$(touch${IFS}" + (dir / "pwned").string() + ")";
    ASSERT_TRUE(openWithDesktop(url));
    // The fake prints a bar after each argument, so a split address would show extra bars.
    EXPECT_EQ(argumentsSeen(), url + "|");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(DesktopUrlOpenerTest, AnythingButAWebAddressIsRefusedWithALogLine) {
    LogCapture log;
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-h", "https://example.org/a b", ""}) {
        EXPECT_FALSE(openWithDesktop(url)) << url;
    }
    EXPECT_TRUE(log.contains("only http and https addresses are opened"));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(dir / "args")) << "the opener never ran";
}

} // namespace
} // namespace hr
