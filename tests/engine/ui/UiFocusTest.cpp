/*
 * Checks how keyboard and gamepad focus travels between buttons, in two layers. A table of plain
 * rectangles tests the choice of the next box in a direction, with no engine running. The other
 * tests build a small screen, feed keys, pad input and touches through engine frames, then compare
 * the name of the focused widget and the log of clicked buttons. Each test gets a fresh screen
 * with the focus still hidden, so a first key or pad press is spent on showing it.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFocus.h"

#include <array>
#include <string>

namespace hr {
namespace {

Rect box(float x, float y, float width = 100, float height = 50) { return {{x - width / 2, y - height / 2}, {width, height}}; }

TEST(FocusMoveTest, GoesToTheNearestBoxThatWayKeepingToItsRowOrColumn) {
    using D = FocusDirection;
    // Edges decide these cases, not centres alone. From box(0, 0), y -25..25, the box at (150, 30)
    // overlaps the row by 20 units and so beats the one at x 1000. In the last case the start's
    // lower edge is -50: the box spanning -65..-15 crosses it and is passed over for the one at
    // -125..-75.
    const struct {
        const char* what;
        Rect from;
        D direction;
        std::array<Rect, 3> boxes;
        // Index into boxes, or -1 when none of them lies that way.
        int expected;
    } cases[] = {
        {"right in a row", box(0, 0), D::Right, {box(300, 0), box(150, 200), box(-150, 0)}, 0},
        {"left in a row", box(0, 0), D::Left, {box(300, 0), box(150, 200), box(-150, 0)}, 2},
        {"nothing that way", box(0, 0), D::Left, {box(300, 0), box(150, 200), box(0, 300)}, -1},
        {"down a column, the nearer first", box(0, 0), D::Down, {box(0, -400), box(0, -120), box(200, -120)}, 1},
        {"the row's far end beats a near box in the next row", box(0, 0), D::Right, {box(330, 120), box(660, 0), box(0, 200)}, 1},
        {"the next row beats a wide box in line further down", box(0, 0, 600, 100), D::Down,
         {box(-150, -120, 300, 100), box(0, -360, 600, 100), box(150, -120, 300, 100)}, 0},
        {"a box sharing part of the row counts as in it", box(0, 0), D::Right, {box(1000, 0), box(150, 30), box(0, 200)}, 1},
        {"out of line, the nearer by the weighted offset", box(0, 0), D::Up, {box(600, 120), box(300, 500), box(-150, 200)}, 2},
        {"a taller neighbour in the same row is not up", box(0, 0, 100, 50), D::Up, {box(150, 10, 100, 90), box(0, -200), box(300, -5)}, -1},
        {"a box overlapping the edge is not beyond it", box(0, 0, 400, 100), D::Down, {box(0, -40), box(500, 0), box(0, -100)}, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nearestInDirection(c.from, c.direction, c.boxes), c.expected) << c.what;
    }
}

// A screen of two rows of buttons and a slider, and a modal panel that can open over them.
class UiFocusTest : public UiFixture {
protected:
    // Overlay sorts above Screen, and its modal is as large as the reference screen, so opening it
    // covers every button below. It starts closed.
    UiFocusTest() {
        Node& canvas = addCanvas("Screen");
        top[0] = &addButton(canvas, "TopLeft", {-300, 200});
        top[1] = &addButton(canvas, "TopRight", {300, 200});
        bottom = &addButton(canvas, "Bottom", {0, -200});
        Node& slider = addPanel(canvas, "Slider", {600, 60}, {0, 0});
        slider.addComponent<Slider>();
        back = &addButton(canvas, "Back", {-800, 450});
        // Escape and the pad's B click this button wherever the focus is.
        back->backAction = true;
        Node& overlay = addCanvas("Overlay", 5);
        modal = &addPanel(overlay, "Modal", {1920, 1080});
        modalOk = &addButton(*modal, "ModalOk", {0, 0});
        modal->setActive(false);
        engine.frame(1 / 60.f);
    }

    Button& addButton(Node& parent, const std::string& name, Vec2 position) {
        Node& node = addPanel(parent, name, {300, 120}, position);
        auto& button = node.addComponent<Button>();
        // The name is captured by copy because the handler outlives the caller's string.
        button.onClick->add([this, name] { clicked += name + " "; });
        return button;
    }

    // The key is down for one frame and up for the next, so a repeated call counts as a new press.
    void key(const char* name) {
        engine.input().setKey(name, true);
        engine.frame(1 / 60.f);
        engine.input().setKey(name, false);
        engine.frame(1 / 60.f);
    }

    std::array<Button*, 2> top{};
    Button* bottom = nullptr;
    Button* back = nullptr;
    Node* modal = nullptr;
    Button* modalOk = nullptr;
    // Names in click order, each followed by a space, so one comparison checks which buttons were
    // clicked, how often and in what order.
    std::string clicked;
};

TEST_F(UiFocusTest, ShowsOnTheFirstKeyMovesAndPressesAsAClickDoes) {
    EXPECT_EQ(focused(), "<hidden>");
    key("Down");
    EXPECT_EQ(focused(), "TopLeft") << "the first press only shows the focus, on the first button";
    key("Right");
    EXPECT_EQ(focused(), "TopRight");
    key("Down");
    EXPECT_EQ(focused(), "Bottom") << "the slider in between takes no focus";
    key("Return");
    EXPECT_EQ(clicked, "Bottom ");
    EXPECT_FALSE(engine.input().anyPointerPressed());
    // A corner pixel, 1.5 canvas units in, clear of every button: the nearest, Back, starts 10
    // units from the left edge.
    tap({1, 1});
    EXPECT_EQ(focused(), "<hidden>") << "a touch hides the focus";
}

TEST_F(UiFocusTest, ThePadMovesPressesAndGoesBackLikeTheKeys) {
    top[0]->firstFocus = false;
    top[1]->firstFocus = true;
    pad(PadButton::DpadUp);
    EXPECT_EQ(focused(), "TopRight") << "a button marked first is where the focus starts";
    engine.input().pads().setAxis(0, PadAxis::LeftX, -1);
    engine.frame(1 / 60.f);
    engine.frame(1 / 60.f);
    EXPECT_EQ(focused(), "TopLeft") << "a held stick moves once";
    engine.input().pads().setAxis(0, PadAxis::LeftX, 0);
    pad(PadButton::A);
    pad(PadButton::B);
    EXPECT_EQ(clicked, "TopLeft Back ");
}

TEST_F(UiFocusTest, APanelOpenedOverTheFocusTakesItAndBackFindsOnlyReachableButtons) {
    key("Down");
    modal->setActive(true);
    engine.frame(1 / 60.f);
    EXPECT_EQ(focused(), "ModalOk") << "the buttons under the panel cannot be reached";
    key("Escape");
    EXPECT_EQ(clicked, "") << "the back button lies under the panel";
    key("Left");
    EXPECT_EQ(focused(), "ModalOk");
    modal->setActive(false);
    engine.frame(1 / 60.f);
    EXPECT_EQ(focused(), "TopLeft");
    top[0]->setInteractable(false);
    engine.frame(1 / 60.f);
    EXPECT_EQ(focused(), "TopRight") << "a button turned off gives the focus away";
}

TEST_F(UiFocusTest, AWidgetWaitingForAKeyKeepsTheKeyboardButNotThePad) {
    key("Down");
    engine.ui().focus().setKeysCaptured(true);
    // One key each for moving, pressing and going back; a leak would show as TopRight focused or a
    // name in the log.
    key("Right");
    key("Return");
    key("Escape");
    EXPECT_EQ(focused(), "TopLeft");
    EXPECT_EQ(clicked, "");
    pad(PadButton::DpadRight);
    EXPECT_EQ(focused(), "TopRight");
}

TEST_F(UiFocusTest, ACanvasThatIsNotNavigableTakesNoFocus) {
    // Overlay stays navigable, but its only button is inside the closed modal.
    engine.scenes().findPath("Screen")->getComponent<Canvas>()->navigable = false;
    key("Down");
    key("Return");
    key("Escape");
    EXPECT_EQ(focused(), "<hidden>");
    EXPECT_EQ(clicked, "");
}

} // namespace
} // namespace hr
