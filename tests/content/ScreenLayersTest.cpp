#include "GameFixture.h"

#include "engine/core/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/data/VirtualCurrency.h"

#include <string>
#include <utility>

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

// The balances once covered the end of "LEVEL COMPLETE!": they keep to the band above the boxes.
TEST(ScreenLayersTest, TheBalancesLieClearOfTheResultBoxes) {
    TempDir temp;
    Game game(temp.path / "settings.db");
    game.open("GameOver");
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{960, 540}}) {
        game.engine().platform().setScreenSize(width, height);
        const auto rectOf = [&game](const char* path) {
            const Node* node = game.engine().scenes().findPath(path, true); // the boxes wait hidden
            EXPECT_NE(node, nullptr) << path;
            return node ? screenLayout(*node).rect : Rect{};
        };
        const Rect balances = rectOf("/ResultScreens/Canvas/Balances");
        for (const char* box : {"SuccessPanel", "FailurePanel"}) {
            const Rect overlap = intersect(balances, rectOf(box));
            EXPECT_TRUE(overlap.size.x <= 0 || overlap.size.y <= 0) << box << " at " << width << "x" << height;
        }
    }
}

// Found by playing: a second strip with a wallet of its own lay over the first, its figures never
// updated, so a won race's 1500 cash read 1000.
TEST(ScreenLayersTest, EveryBalanceOnTheResultScreenShowsWhatIsPaid) {
    TempDir temp;
    Game game(temp.path / "settings.db");
    game.open("GameOver");
    game.frames(2);
    ASSERT_TRUE(VirtualCurrency::instance);
    VirtualCurrency::instance->AddCurrency(CurrencyTypeEnum::CASH, 500);
    VirtualCurrency::instance->AddCurrency(CurrencyTypeEnum::GOLD, 50);
    game.frames(1);
    const Node& canvas = *game.find("/ResultScreens/Canvas");
    int strips = 0;
    for (std::size_t i = 0; i < canvas.childCount(); ++i) {
        const Node& strip = canvas.child(i);
        if (strip.name() != "Balances") continue;
        ++strips;
        EXPECT_EQ(strip.findChild("CashCurrencyText")->getComponent<Text>()->text(),
                  std::to_string(game.settings().getInt("CASH", -1)));
        EXPECT_EQ(strip.findChild("GoldCurrencyText")->getComponent<Text>()->text(),
                  std::to_string(game.settings().getInt("GOLD", -1)));
    }
    EXPECT_EQ(strips, 1);
}

} // namespace
} // namespace hr
