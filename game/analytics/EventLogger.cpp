/*
 * Maps a click on a shared store, home or back button to the design event of the screen it
 * happened on. The camera's tag selects a table row, the handler selects the column, and the
 * resulting id goes to AnalyticsWrapper. LogEvent skips the table and passes its id straight on.
 */
#include "game/analytics/EventLogger.h"

#include "engine/core/Node.h"
#include "game/analytics/AnalyticsWrapper.h"

#include <array>

namespace hr {
namespace {

struct CameraEvents {
    std::string_view cameraTag;
    std::string_view store; // empty: the screen has no such button event
    std::string_view home;
    std::string_view back;
};

constexpr std::array<CameraEvents, 6> cameraEvents{{
    {"MainMenuCam", "MainMenu:Store:Clk", "", "MainMenu:Back:Clk"},
    {"WeaponSelection1Cam", "Inventory:Store:Clk", "Equip:Home:Clk", "Inventory:Back:Clk"},
    {"WeaponSelection2Cam", "WeapSelec:Store:Clk", "WeapSelec:Home:Clk", "WeapSelec:Back:Clk"},
    {"RegionSelectionCam", "RegionSelec:Store:Clk", "RegionSelec:Home:Clk", "RegionSelec:Back:Clk"},
    {"LevelSelectionCam", "LevelSelec:Store:Clk", "LevelSelec:Home:Clk", "LevelSelec:Back:Clk"},
    {"StoreCam", "", "Store:Home:Clk", "Store:Back:Clk"},
}};

// The member pointer names the column to read, so one lookup serves all three buttons. A null
// camera, an unlisted tag or an empty cell logs nothing; "StoreCam" with the store column is such
// a cell.
void logForCamera(const Node* cam, std::string_view CameraEvents::*column) {
    if (!cam) return;
    for (const CameraEvents& row : cameraEvents) {
        if (row.cameraTag == cam->tag() && !(row.*column).empty()) AnalyticsWrapper::LogDesignEvent(row.*column);
    }
}

} // namespace

void EventLogger::LogEvent(std::string_view evnt) { AnalyticsWrapper::LogDesignEvent(evnt); }

void EventLogger::OnClickStoreButton(const Node* cam) { logForCamera(cam, &CameraEvents::store); }
void EventLogger::OnClickHomeClick(const Node* cam) { logForCamera(cam, &CameraEvents::home); }
void EventLogger::OnClickBackButton(const Node* cam) { logForCamera(cam, &CameraEvents::back); }

} // namespace hr
