/*
 * Runs a race of level 1 on two settings paths, one that cannot be opened as a file and one that
 * can, and looks for the notice about unsaved progress. Each test hands a short script to playRace
 * and compares the failure text it returns, where an empty string means that the script ran to its
 * end.
 */
#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/app/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace hr {
namespace {
namespace fs = std::filesystem;

constexpr float kFrameTime = 1.0f / 60.0f;

// Plays a script over a race of level 1 whose settings file is `settingsFile`; the script's failure, if any.
std::string playRace(const fs::path& settingsFile, const std::string& scriptText) {
    EngineOptions options;
    options.settingsFile = settingsFile;
    Engine engine(options);
    auto controller = std::make_shared<ControllerSceneSettings>();
    controller->contentDir = contentDirectory();
    registerContent(engine, controller);
    createGameManager(engine);
    createSoundManager(engine);
    RaceSession session(engine, RaceSetup{1, 1, 1, true, true});
    EXPECT_TRUE(session.start());
    ScriptRunner script(engine, Script::parse(scriptText), kFrameTime);
    // The script acts on both sides of each session frame. Nothing limits the number of frames
    // here: the loop ends when the script finishes or fails.
    while (!script.finished() && !script.failed()) {
        script.beforeFrame();
        session.frame(kFrameTime);
        script.afterFrame();
    }
    return script.failure();
}

TEST(SettingsNoticeTest, AnUnusableSettingsFileIsShownOverTheRaceForAFewSeconds) {
    TempDir temp;
    const fs::path blocked = temp.path / "settings.db";
    fs::create_directories(blocked); // a folder where the file should be
    EXPECT_EQ(playRace(blocked, R"(frames 2
expect active SettingsNotice true
expect text SettingsNotice/NoticePanel/NoticeText "Progress is not being saved: the settings file could not be opened"
seconds 13
expect active SettingsNotice false
)"),
              "");
}

TEST(SettingsNoticeTest, AHealthyStoreShowsNoNotice) {
    TempDir temp;
    // This failure is the wanted result: the notice's node does not exist, so the second line of
    // the script has nothing to look up.
    EXPECT_EQ(playRace(temp.path / "settings.db", "frames 2\nexpect active SettingsNotice false\n"),
              "script line 2: no node at SettingsNotice");
}

} // namespace
} // namespace hr
