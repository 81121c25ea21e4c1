/*
 * Checks how the menu settings are loaded: the shipped file must give a web address and two
 * consent links, while a missing or malformed one gives empty settings and a single logged error.
 */
#include "content/ContentDirectory.h"
#include "content/scenes/MenuSettings.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace hr {
namespace {
namespace fs = std::filesystem;

TEST(MenuSettingsTest, TheShippedFileGivesTheRateUsAddressAndTheConsentLinks) {
    const MenuSettings settings = MenuSettings::load(contentDirectory() / "data/menus.json");
    EXPECT_TRUE(settings.rateUsUrl.starts_with("https://"));
    ASSERT_EQ(settings.consentLinks.size(), 2u);
    EXPECT_EQ(settings.consentLinks[0].hyperlinkName, "privacy");
}

TEST(MenuSettingsTest, AMissingOrDamagedFileGivesNoAddressesAndOneErrorLine) {
    const fs::path file = fs::temp_directory_path() / ("hr-menus-" + std::to_string(::getpid()) + ".json");
    // The third text has a good address beside a bad link entry: one bad part discards the whole
    // file, address included.
    for (const char* text : {"", "{\"rateUsUrl\": 3}", "{\"rateUsUrl\": \"https://a.b\", \"consentLinks\": [{\"name\": 1}]}",
                             "[1, 2"}) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before load reads it.
        std::ofstream(file) << text;
        LogCapture log;
        const MenuSettings settings = MenuSettings::load(file);
        EXPECT_TRUE(settings.rateUsUrl.empty()) << text;
        EXPECT_TRUE(settings.consentLinks.empty()) << text;
        EXPECT_EQ(log.count(LogLevel::Error), 1) << text;
    }
    fs::remove(file);
    LogCapture log;
    EXPECT_TRUE(MenuSettings::load(file).rateUsUrl.empty());
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

} // namespace
} // namespace hr
