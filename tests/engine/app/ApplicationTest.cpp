/*
 * Runs text scripts against a small menu scene and checks clicks, printed output, exit codes and
 * failure messages. Most tests go through a helper that saves the script to a file and lets the
 * application run it on the fixture's engine, so scene, clock and click count carry over between
 * runs in one test. The last two drive the script runner by hand, in the order before-frame,
 * engine frame, after-frame, to count frames and see what each one shows.
 */
#include "engine/app/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

namespace hr {
namespace {

// Shows its target half a second into the run.
struct Revealer : Component {
    Ref<Node> target;
    void onFrame() override {
        // Reads the engine's clock, which also counts the frame run by the fixture's constructor.
        // The target is tested first because it is empty until a test sets it.
        if (target && engine().time().time() >= 0.5) target->setActive(true);
    }
};

// A scene with one button in a corner of a 1920x1080 canvas and a label, shown on a 1280x720 screen.
struct ApplicationTest : ::testing::Test {
    // The engine and the counter are declared further down but are still built before this body
    // runs.
    ApplicationTest() {
        engine.platform().setScreenSize(1280, 720);
        Scene& scene = engine.scenes().createEmpty("Menu");
        Node& canvas = scene.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>().fillParent();
        Node& button = canvas.addChild("PlayButton");
        auto& rect = button.addComponent<RectTransform>();
        // With anchor and pivot both in the bottom-right corner, the offset moves that corner of
        // the button. On the 1920 wide canvas it spans x 1580 to 1880 and y 40 to 160.
        rect.anchorMin = rect.anchorMax = {1, 0}; // bottom-right corner
        rect.pivot = {1, 0};
        rect.sizeDelta = {300, 120};
        rect.anchoredPosition = {-40, 40};
        button.addComponent<Image>();
        button.addComponent<Button>().onClick->add([this] { ++clicks; });
        Node& label = canvas.addChild("Title");
        label.addComponent<RectTransform>();
        label.addComponent<Text>().setText("Hoverrace");
        engine.runFrames(1);
    }

    // Returns the exit code, which is 0 when the script ran through. The failure text is copied
    // out because the application, and the script with it, is gone after the return.
    int play(const std::string& scriptText) {
        // A file of this process's own: the test cases run side by side.
        const auto file = std::filesystem::temp_directory_path() / ("hoverrace-app-test-" + std::to_string(::getpid()));
        std::ofstream(file) << scriptText;
        AppOptions options;
        options.script = file;
        Application app(engine, options);
        const int exitCode = app.run();
        // The script is tested for null first, and in that case the text of an earlier run stays.
        if (app.script()) failure = app.script()->failure();
        return exitCode;
    }

    Engine engine;
    int clicks = 0;
    std::string failure;
};

TEST_F(ApplicationTest, ScriptedClickOnAButtonInAScaledCanvasReachesItsClickList) {
    EXPECT_EQ(play("click Canvas/PlayButton\nframes 2\nexpect text Title \"Hoverrace\"\n"), 0) << failure;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ApplicationTest, PointerPressAtTheButtonsScreenPlaceClicksIt) {
    // 1280/1920 scales the canvas by 2/3: the button spans x 1053-1253 and y 27-107 on screen.
    EXPECT_EQ(play("pointer down 1150 60\nframes 1\npointer up 1150 60\nframes 1\n"), 0) << failure;
    EXPECT_EQ(clicks, 1);
    // x = 900 lies left of the button's edge at 1053, so the count stays at the 1 from the press
    // before.
    EXPECT_EQ(play("pointer down 900 60\nframes 1\npointer up 900 60\nframes 1\n"), 0) << failure;
    EXPECT_EQ(clicks, 1) << "outside the scaled button";
}

TEST_F(ApplicationTest, PrintedCentreOfAWidgetIsWhereAPointerPressesIt) {
    ::testing::internal::CaptureStdout();
    // A path that leads to no widget prints a placeholder and does not fail the script, so the
    // exit code is still 0.
    EXPECT_EQ(play("print centre Canvas/PlayButton\nprint centre Canvas/Nothing\n"), 0) << failure;
    // The centre on the canvas is 1730, 100. Scaled by 2/3 that is 1153.3, 66.7, printed as whole
    // numbers.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "centre 1153 67 of 1280 720\n<no widget>\n");
}

TEST_F(ApplicationTest, FailedExpectationsReportTheirLineAndWhatDiffered) {
    struct Case {
        std::string script;
        std::string fragment;
    };
    const std::vector<Case> cases = {
        {"frames 1\nexpect text Title \"Menu\"\n", "script line 2: expected text \"Menu\" at Title, found \"Hoverrace\""},
        {"expect scene MainMenu\n", "script line 1: expected scene \"MainMenu\", found \"Menu\""},
        {"expect active Canvas/PlayButton false\n", "script line 1: expected Canvas/PlayButton to be inactive"},
        {"expect setting UnlockedRegion 2\n", "script line 1: expected setting UnlockedRegion = 2, found <absent>"},
        {"click Canvas/Nothing\n", "script line 1: no node at Canvas/Nothing"},
        {"frames 1\nfly away\n", "line 2: unknown command 'fly'"},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so a message from an earlier script cannot count for this
        // one.
        LogCapture log;
        EXPECT_NE(play(c.script), 0) << c.script;
        EXPECT_NE(failure.find(c.fragment), std::string::npos) << failure;
        EXPECT_TRUE(log.contains(c.fragment)) << "the failure is reported on the log";
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(ApplicationTest, SettingExpectationsCompareByValue) {
    engine.settings().setInt("UnlockedRegion", 2);
    engine.settings().setFloat("Volume", 0.5f);
    // The script holds only text, while the settings were stored as an int and a float, so both
    // kinds have to match what is written here.
    EXPECT_EQ(play("expect setting UnlockedRegion 2\nexpect setting Volume 0.5\n"), 0) << failure;
}

// The button shows itself half a second in, as a screen's button appears once its screen opens.
TEST_F(ApplicationTest, WaitsGoOnOnceTheirConditionHoldsAndFailAtTheirLimit) {
    Node& button = *engine.scenes().findPath("Canvas/PlayButton");
    button.setActive(false);
    // Sits on a root of its own and not on the hidden button, which it has to switch on.
    engine.scenes().activeScene()->createRoot("Reveal").addComponent<Revealer>().target = &button;
    EXPECT_EQ(play("wait active Canvas/PlayButton true 2\nexpect active Canvas/PlayButton true\n"
                   "click Canvas/PlayButton\nwait scene Menu\n"),
              0)
        << failure;
    EXPECT_EQ(clicks, 1);
    // The wait was allowed 2 s, so a clock near 0.5 shows that it ended with its condition and not
    // at its limit.
    EXPECT_NEAR(engine.time().time(), 0.5, 0.1) << "no longer than the condition took";

    // The button is active by now and nothing hides it again, so this wait can only run into its
    // limit.
    EXPECT_NE(play("wait active Canvas/PlayButton false 1\n"), 0);
    EXPECT_NE(failure.find("script line 1: waited 1 s for Canvas/PlayButton to be inactive"), std::string::npos) << failure;
    // With a limit of 0 a wait still passes if its condition holds at once.
    EXPECT_EQ(play("wait text Title \"Hoverrace\" 0\n"), 0) << failure;
    EXPECT_NE(play("wait text Title \"Menu\" 0.2\n"), 0);
    EXPECT_NE(failure.find("waited 0.2 s for text \"Menu\" at Title"), std::string::npos) << failure;
    EXPECT_NE(play("wait scene MainMenu 0.5\n"), 0);
    EXPECT_NE(failure.find("waited 0.5 s for scene \"MainMenu\""), std::string::npos) << failure;
}

// A window's frames run as long as the machine takes: `seconds` and the limits of `wait` count the
// engine's clock, while `frames` counts frames.
TEST_F(ApplicationTest, SecondsCountTheClockWhateverTheFrameLength) {
    struct Case {
        const char* script;
        float frameSeconds;
        int framesUntilDone;
    };
    // The fourth row asks for 2 s in frames of 1 s: each moves the clock by a third of a second,
    // which makes 6 frames and not 2. The last row never meets its condition and ends at its
    // limit, 20 frames of 1/20 s.
    const Case cases[] = {
        {"seconds 1\n", 1.0f / 60.0f, 60},
        {"seconds 1\n", 1.0f / 20.0f, 20},
        {"seconds 1\n", 1.0f / 240.0f, 240},
        {"seconds 2\n", 1.0f, 6}, // the clock takes at most a third of a second a frame
        {"frames 10\n", 1.0f / 20.0f, 10},
        {"wait scene Nowhere 1\n", 1.0f / 20.0f, 20},
    };
    for (const Case& c : cases) {
        // The runner is given 1/60 in every row, whatever the frames really last, so its waits
        // must follow the engine's clock to match the table.
        ScriptRunner runner(engine, Script::parse(c.script), 1.0f / 60.0f);
        int frames = 0;
        // The upper bound keeps a script that never ends from hanging the test.
        for (; frames < 1000; ++frames) {
            runner.beforeFrame();
            // Tested after the runner's turn and before the engine's, so the count holds only
            // frames the engine really ran.
            if (runner.finished() || runner.failed()) break;
            engine.frame(c.frameSeconds);
            runner.afterFrame();
        }
        EXPECT_EQ(frames, c.framesUntilDone) << c.script << " in frames of " << c.frameSeconds << " s";
    }
}

// A picture is of the next frame drawn: the lines after the screenshot must wait for it, or the
// picture shows what they did.
TEST_F(ApplicationTest, AScreenshotShowsTheGameAsOfItsLine) {
    ScriptRunner runner(engine, Script::parse("click Canvas/PlayButton\nscreenshot a.png\nclick Canvas/PlayButton\n"),
                        1.0f / 60.0f);
    std::vector<int> clicksWhenDrawn;
    // Stands in for a real picture: it reports success and writes nothing.
    runner.setScreenshotter([](const std::filesystem::path&) { return true; });
    for (int frame = 0; frame < 10 && !runner.finished(); ++frame) {
        runner.beforeFrame();
        engine.frame(1.0f / 60.0f);
        // Noted between the engine's frame and the runner's after-frame step, so it holds the
        // clicks that the frame just run could show.
        clicksWhenDrawn.push_back(clicks);
        runner.afterFrame();
    }
    ASSERT_FALSE(runner.failed()) << runner.failure();
    // The first click and the screenshot share a frame, and the second click has to wait for the
    // next one.
    ASSERT_EQ(clicksWhenDrawn.size(), 2u) << "the picture takes one frame of its own";
    EXPECT_EQ(clicksWhenDrawn[0], 1) << "the frame pictured has the first click and not the second";
    EXPECT_EQ(clicks, 2);
}

} // namespace
} // namespace hr
