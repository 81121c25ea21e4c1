/*
 * Drives sliders and toggles with pointer input and with calls from code, then checks the value,
 * what listeners hear and the parts that show the state. Clicks and drags have taken effect by the
 * time the next line runs, so the tests can check right after each step. Setters whose names end
 * in WithoutNotify change the state silently, and the recorded calls tell the two kinds apart.
 */
#include "UiFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <vector>

namespace hr {
namespace {

class SliderTest : public UiFixture {
protected:
    // 1200x120 units, so 800x80 pixels from x 240 to 1040 and y 320 to 400.
    Slider& addSlider() {
        Node& node = addPanel(canvas, "Sidethrust", {1200, 120});
        return node.addComponent<Slider>();
    }

    Node& canvas = addCanvas("Canvas");
};

// The x position becomes a fraction of the box, is scaled to 0..10 and rounded, so 2.6 gives 3 and
// 7.4 gives 7. Past the end the value stops at 10, and the release there repeats it, so five steps
// announce three values.
TEST_F(SliderTest, DraggingSetsWholeNumberValuesAlongTheBox) {
    Slider& slider = addSlider();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> heard;
    slider.onValueChanged.add([&heard](float value) { heard.push_back(value); });

    pressAt({240 + 800 * 0.26f, 360});  // 2.6
    moveTo({240 + 800 * 0.28f, 390});   // 2.8: still 3, no new value
    moveTo({240 + 800 * 0.74f, 500});   // 7.4, above the box: only the x position counts
    moveTo({1200, 360});                // past the end
    releaseAt({1200, 360});
    EXPECT_EQ(heard, (std::vector<float>{3, 7, 10}));
    EXPECT_EQ(slider.value(), 10);

    moveTo({240, 360}); // no press held: nothing
    EXPECT_EQ(slider.value(), 10);
}

TEST_F(SliderTest, DirectionDecidesWhichEdgeIsTheMinimum) {
    struct Case {
        Slider::Direction direction;
        float expected;
    };
    const Case cases[] = {
        {Slider::Direction::LeftToRight, 0.25f},
        {Slider::Direction::RightToLeft, 0.75f},
        {Slider::Direction::BottomToTop, 0.25f},
        {Slider::Direction::TopToBottom, 0.75f},
    };
    Slider& slider = addSlider();
    for (const Case& c : cases) {
        slider.direction = c.direction;
        // Starts from a value that no case expects, so each direction has to move it.
        slider.setValueWithoutNotify(0.5f);
        // y grows upwards, so this point is 0.25 of the way from the bottom edge and 0.75 from the
        // top.
        tap({240 + 800 * 0.25f, 320 + 80 * 0.25f}); // a quarter along both axes
        EXPECT_NEAR(slider.value(), c.expected, 1e-4f) << static_cast<int>(c.direction);
    }
}

TEST_F(SliderTest, ValuesFromCodeAreKeptInRangeAndMoveFillAndHandle) {
    Slider& slider = addSlider();
    Node& fill = slider.node().addChild("Fill");
    slider.fillRect = &fill.addComponent<RectTransform>();
    Node& handle = slider.node().addChild("Handle");
    slider.handleRect = &handle.addComponent<RectTransform>();
    slider.minValue = 1;
    slider.maxValue = 3;
    int notified = 0;
    slider.onValueChanged.add([&notified](float) { ++notified; });

    // In the range 1..3 this is (2.5 - 1) / 2 = 0.75, which a float holds exactly, so the checks
    // can ask for equality.
    slider.setValue(2.5f);
    EXPECT_EQ(slider.normalizedValue(), 0.75f);
    EXPECT_EQ(slider.fillRect->anchorMax, (Vec2{0.75f, 1}));
    EXPECT_EQ(slider.handleRect->anchorMin.x, 0.75f);
    slider.setValue(7);
    EXPECT_EQ(slider.value(), 3);
    slider.setValue(3); // unchanged: no call
    slider.setValueWithoutNotify(1);
    EXPECT_EQ(slider.value(), 1);
    // The two calls come from 2.5 and from 7, which was cut to 3; setting 3 again and the silent
    // change to 1 add none.
    EXPECT_EQ(notified, 2);
}

class ToggleTest : public UiFixture {
protected:
    Toggle& addToggle(const std::string& name, Vec2 position) {
        Node& node = addPanel(canvas, name, {200, 200}, position);
        auto& toggle = node.addComponent<Toggle>();
        Node& mark = node.addChild("Checkmark");
        place(mark, {100, 100});
        toggle.checkmark = &mark.addComponent<Image>();
        // Gives the tests a known start: the first click turns the toggle on.
        toggle.setIsOnWithoutNotify(false);
        return toggle;
    }

    Node& canvas = addCanvas("Canvas");
};

TEST_F(ToggleTest, AClickFlipsTheToggleAndAnnouncesIt) {
    Toggle& glow = addToggle("Glow", {});
    std::vector<bool> heard;
    glow.onValueChanged.add([&heard](bool on) { heard.push_back(on); });

    ASSERT_TRUE(engine.ui().click(glow.node()));
    EXPECT_TRUE(glow.isOn());
    EXPECT_TRUE(glow.checkmark->enabled());
    ASSERT_TRUE(engine.ui().click(glow.node()));
    EXPECT_FALSE(glow.isOn());
    EXPECT_FALSE(glow.checkmark->enabled());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));

    glow.setInteractable(false);
    engine.ui().click(glow.node());
    EXPECT_FALSE(glow.isOn());
}

TEST_F(ToggleTest, AGroupKeepsOneToggleOn) {
    auto& group = canvas.addComponent<ToggleGroup>();
    Toggle& cash = addToggle("Cash", {-300, 0});
    Toggle& gold = addToggle("Gold", {300, 0});
    cash.setGroup(&group);
    gold.setGroup(&group);
    // Switched on before the listener is added, so cashHeard holds just the change the group makes
    // when gold is clicked.
    cash.setIsOn(true);
    std::vector<bool> cashHeard;
    cash.onValueChanged.add([&cashHeard](bool on) { cashHeard.push_back(on); });

    engine.ui().click(gold.node());
    EXPECT_TRUE(gold.isOn());
    EXPECT_FALSE(cash.isOn());
    EXPECT_EQ(cashHeard, (std::vector<bool>{false}));

    engine.ui().click(gold.node()); // the only one on cannot be clicked off
    EXPECT_TRUE(gold.isOn());
    // With this set, a click on the one toggle that is on may leave the group with none on.
    group.allowSwitchOff = true;
    engine.ui().click(gold.node());
    EXPECT_FALSE(gold.isOn());
}

} // namespace
} // namespace hr
