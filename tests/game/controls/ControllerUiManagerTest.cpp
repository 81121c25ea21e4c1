/*
 * Checks that the panel copies its slider to the player's sideways push on each frame and shows
 * the value as text. The panel is given its slider and label but finds the player by itself, and
 * it leaves the label alone until there is one.
 */
#include "ControlsFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/ControllerUiManager.h"
#include "game/vehicles/Player.h"

namespace hr {
namespace {

class ControllerUiManagerTest : public ControlsFixture {
protected:
    ControllerUiManagerTest() {
        Node& node = scene.createRoot("ControllerUiManager");
        node.setActive(false);
        panel = &node.addComponent<ControllerUiManager>();
        slider = &addControl("Sidethrust").addComponent<Slider>();
        // The largest value used below is 3, so this maximum keeps the slider from clamping it.
        slider->maxValue = 5;
        label = &addControl("SliderValue", 200).addComponent<Text>();
        panel->sidethrust = slider;
        panel->sliderValue = label;
        node.setActive(true);
    }

    ControllerUiManager* panel = nullptr;
    Slider* slider = nullptr;
    Text* label = nullptr;
};

TEST_F(ControllerUiManagerTest, TheSideThrustSliderSetsThePlayersSidePushEveryFrame) {
    EXPECT_EQ(ControllerUiManager::instance.get(), panel);
    slider->setValue(2);
    frames(1);
    EXPECT_EQ(label->text(), "") << "no player racer, nothing to set";

    Player& player = scene.createRoot("Ship").addComponent<Player>();
    const struct {
        float value;
        const char* shown;
    } cases[] = {{2.5f, "2.5"}, {3, "3"}, {1.0f / 3, "0.3333333"}, {0, "0"}};
    // Whole numbers are shown without a decimal point, and 1/3 with seven digits.
    for (const auto& c : cases) {
        slider->setValue(c.value);
        frames(1);
        EXPECT_EQ(player.translationAmount, c.value);
        EXPECT_EQ(label->text(), c.shown);
    }
    label->setText("written elsewhere");
    frames(1);
    EXPECT_EQ(label->text(), "0") << "an unchanged value is still shown again";
}

} // namespace
} // namespace hr
