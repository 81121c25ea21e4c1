#include "GameFixture.h"

#include "engine/core/Node.h"

#include <string>

namespace hr {
namespace {

using testing::Game;
using testing::TempDir;

// A canvas draws its children in order, later ones over earlier ones.
int drawIndex(const Node& canvas, const std::string& name) {
    for (std::size_t i = 0; i < canvas.childCount(); ++i) {
        if (canvas.child(i).name() == name) return static_cast<int>(i);
    }
    return -1;
}

// Found by playing at 1280x720: the tutorial's prompt lay over the pause panel's RESUME button
// and the objective panel's top, and the result boxes covered the cash balance of the corner.
TEST(ScreenLayersTest, WhatOpensOverTheRaceOrTheResultCoversWhatIsBelowIt) {
    struct Case {
        const char* scene;
        const char* canvas;
        const char* below;
        const char* above;
    };
    const Case cases[] = {
        {"GamePlay_Region_1", "/RaceScreens/Canvas", "Tutorial", "PausePanel"},
        {"GamePlay_Region_1", "/RaceScreens/Canvas", "Tutorial", "ObjectivePanel"},
        {"GameOver", "/ResultScreens/Canvas", "SuccessPanel", "Balances"},
        {"GameOver", "/ResultScreens/Canvas", "FailurePanel", "Balances"},
        {"GameOver", "/ResultScreens/Canvas", "Balances", "DoubleYourRewardPanel"},
    };
    for (const Case& c : cases) {
        TempDir temp;
        Game game(temp.path / "settings.db");
        game.open(c.scene);
        const Node* canvas = game.find(c.canvas);
        ASSERT_NE(canvas, nullptr) << c.canvas;
        const int below = drawIndex(*canvas, c.below);
        const int above = drawIndex(*canvas, c.above);
        ASSERT_GE(below, 0) << c.below;
        EXPECT_GT(above, below) << c.above << " must draw over " << c.below << " in " << c.scene;
    }
}

} // namespace
} // namespace hr
