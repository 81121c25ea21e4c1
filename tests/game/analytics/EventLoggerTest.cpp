/*
 * Checks which analytics event a menu button sends, given the tag of the camera it is pressed
 * under. Each test captures the log, presses a button or calls LogEvent, and compares what
 * loggedEvents finds with the expected ids. The log is the only evidence used, so the tests depend
 * on the line format of AnalyticsWrapper.
 */
#include "game/analytics/EventLogger.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/analytics/AnalyticsWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hr {
namespace {

using CameraButton = void (*)(const Node*);

struct CameraCase {
    const char* cameraTag;
    CameraButton button;
    const char* expectedEvent; // null: nothing is sent
};

// Lines without the event prefix are skipped, so other log output does not disturb a comparison.
// Only the front is cut off: ":: {Store_Back_Clk }" after the tag comes back as "Store_Back_Clk
// }", which is why expected values end in " }".
std::vector<std::string> loggedEvents(const LogCapture& capture) {
    std::vector<std::string> events;
    const std::string prefix = std::string(AnalyticsWrapper::EventLogTag) + ":: {";
    for (const LogLine& line : capture.lines()) {
        if (line.text.rfind(prefix, 0) == 0) events.push_back(line.text.substr(prefix.size()));
    }
    return events;
}

class EventLoggerCameraTable : public ::testing::TestWithParam<CameraCase> {};

TEST_P(EventLoggerCameraTable, SendsTheEventOfTheCameraRowOrNothing) {
    Engine engine;
    Node& cam = engine.scenes().createEmpty("Menu").createRoot("Camera");
    cam.setTag(GetParam().cameraTag);

    // Starts after the scene is built, so only lines from the button call are captured.
    LogCapture capture;
    GetParam().button(&cam);

    // Stays empty for a null event, so the one comparison below also proves that nothing was sent,
    // or that an event was sent just once.
    std::vector<std::string> expected;
    if (GetParam().expectedEvent) expected.push_back(AnalyticsWrapper::NormalizedEventId(GetParam().expectedEvent) + " }");
    EXPECT_EQ(loggedEvents(capture), expected);
}

// The event name depends on both camera and button: WeaponSelection1Cam sends "Equip" for home but
// "Inventory" for store. A known camera can also have no event for a button, as StoreCam has none
// for store.
INSTANTIATE_TEST_SUITE_P(
    Buttons, EventLoggerCameraTable,
    ::testing::Values(CameraCase{"StoreCam", &EventLogger::OnClickBackButton, "Store:Back:Clk"},
                      CameraCase{"MainMenuCam", &EventLogger::OnClickBackButton, "MainMenu:Back:Clk"},
                      CameraCase{"Untagged", &EventLogger::OnClickBackButton, nullptr},
                      CameraCase{"StoreCam", &EventLogger::OnClickStoreButton, nullptr},
                      CameraCase{"MainMenuCam", &EventLogger::OnClickHomeClick, nullptr},
                      CameraCase{"LevelSelectionCam", &EventLogger::OnClickStoreButton, "LevelSelec:Store:Clk"},
                      CameraCase{"RegionSelectionCam", &EventLogger::OnClickHomeClick, "RegionSelec:Home:Clk"},
                      CameraCase{"WeaponSelection1Cam", &EventLogger::OnClickHomeClick, "Equip:Home:Clk"},
                      CameraCase{"WeaponSelection2Cam", &EventLogger::OnClickHomeClick, "WeapSelec:Home:Clk"},
                      CameraCase{"WeaponSelection1Cam", &EventLogger::OnClickStoreButton, "Inventory:Store:Clk"}));

TEST(EventLogger, NoCameraSendsNothing) {
    LogCapture capture;
    EventLogger::OnClickBackButton(nullptr);
    EXPECT_TRUE(loggedEvents(capture).empty());
}

TEST(EventLogger, LogEventSendsTheBoundId) {
    Engine engine;
    Node& button = engine.scenes().createEmpty("Menu").createRoot("Button");
    auto& logger = button.addComponent<EventLogger>();

    LogCapture capture;
    logger.LogEvent("Store:Home:Clk");
    // Written out in full, not passed through NormalizedEventId, so this also checks the
    // normalising itself.
    EXPECT_EQ(loggedEvents(capture), std::vector<std::string>{"Store_Home_Clk }"});
}

} // namespace
} // namespace hr
