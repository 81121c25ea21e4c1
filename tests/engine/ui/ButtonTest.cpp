/*
 * Checks how presses, drags and releases reach buttons and raw pointer handlers on a 1280x720
 * screen, where canvas units shrink to two thirds. The fixture's tap, pressAt, moveTo and
 * releaseAt feed the input and then run a frame, while engine.ui().click() makes a scripted click
 * on a node and returns whether it landed. Handlers count into locals of the test body, and the
 * tests compare those counts with the button's state and tint.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace hr {
namespace {

// Writes down every pointer call it hears, as a game component with raw handlers would get them.
struct PointerLog : Component, PointerHandler {
    // calls[i] and events[i] belong to the same call, because record appends to both; the events
    // are copies, so a test can read them after the handler has returned.
    std::vector<std::string> calls;
    std::vector<PointerEvent> events;
    void record(const char* call, const PointerEvent& event) {
        calls.emplace_back(call);
        events.push_back(event);
    }
    void onPointerDown(const PointerEvent& event) override { record("down", event); }
    void onDrag(const PointerEvent& event) override { record("drag", event); }
    void onPointerUp(const PointerEvent& event) override { record("up", event); }
    void onPointerClick(const PointerEvent& event) override { record("click", event); }
};

using Calls = std::vector<std::string>;

class ButtonTest : public UiFixture {
protected:
    // A 300x150 button (200x100 pixels) with a label that covers it, like a real one.
    Button& addButton(Node& parent, const std::string& name, Vec2 position, int& clicks) {
        Node& node = addPanel(parent, name, {300, 150}, position);
        // The label is a child of the same size lying over the whole button, so a click aimed at
        // the button also has to get past the label to the Button on its parent.
        Node& label = node.addChild("Label");
        place(label, {300, 150});
        label.addComponent<Text>().setText("OK");
        auto& button = node.addComponent<Button>();
        button.onClick->add([&clicks] { ++clicks; });
        return button;
    }

    Node& canvas = addCanvas("Canvas");
};

TEST_F(ButtonTest, ATapOrAScriptedClickInAScaledCanvasReachesTheClickList) {
    int clicks = 0;
    Button& button = addButton(canvas, "Ok-Button", {300, 0}, clicks); // centre at (840, 360) pixels
    tap({840, 360});
    EXPECT_EQ(clicks, 1);
    tap({935, 405}); // near the corner of the scaled box (x 740..940, y 310..410)
    EXPECT_EQ(clicks, 2);
    tap({735, 360}); // just left of it, where an unscaled box would still reach
    EXPECT_EQ(clicks, 2);

    // The extra parentheses keep the comma inside the braces from splitting the macro's argument
    // in two.
    EXPECT_EQ(engine.ui().screenCentre(button.node()), (Vec2{840, 360}));
    EXPECT_TRUE(engine.ui().click(button.node()));
    EXPECT_EQ(clicks, 3);
    engine.frame(1 / 60.f); // the frame's own routing must not deliver the scripted click again
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, TwoButtonsCanShareOneClickList) {
    int clicksA = 0, clicksB = 0;
    Button& a = addButton(canvas, "A", {-400, 0}, clicksA);
    Button& b = addButton(canvas, "B", {400, 0}, clicksB);
    // onClick is a handle to a list, so after this both buttons refer to A's list, and a handler
    // added through b also runs for a. One click on each gives clicksA 2 and shared 2.
    b.onClick = a.onClick; // B's own handler is dropped
    int shared = 0;
    b.onClick->add([&shared] { ++shared; });

    ASSERT_TRUE(engine.ui().click(b.node()));
    ASSERT_TRUE(engine.ui().click(a.node()));
    EXPECT_EQ(clicksA, 2);
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(shared, 2);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresPressesButStillCoversWhatIsBehindIt) {
    int behindClicks = 0, clicks = 0;
    addButton(canvas, "Behind", {}, behindClicks);
    Button& button = addButton(canvas, "Disabled", {}, clicks);
    int pressLists = 0;
    button.onPointerPressed.add([&pressLists](const PointerEvent&) { ++pressLists; });
    button.onPointerReleased.add([&pressLists](const PointerEvent&) { ++pressLists; });
    button.setInteractable(false);

    engine.ui().click(button.node());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(pressLists, 0);
    EXPECT_EQ(behindClicks, 0);
    EXPECT_EQ(button.node().getComponent<Image>()->tint, button.colors.disabled);

    button.setInteractable(true);
    // No frame runs between the call and this check, so setInteractable has to update the tint
    // itself.
    EXPECT_EQ(button.node().getComponent<Image>()->tint, button.colors.normal);
    EXPECT_TRUE(engine.ui().click(button.node()));
    EXPECT_EQ(clicks, 1);
    // One press and one release from the click that got through; the attempt while disabled added
    // nothing.
    EXPECT_EQ(pressLists, 2);
}

TEST_F(ButtonTest, AHigherCanvasBlocksTheButtonBelowUnlessItsGraphicLetsPointersThrough) {
    Node& overlay = addCanvas("AdOverlay", 10);
    Node& shade = overlay.addChild("Shade");
    shade.addComponent<RectTransform>().fillParent();
    auto& shadeImage = shade.addComponent<Image>();
    int clicks = 0;
    // Added after the overlay, so only the sort order can put the overlay on top.
    Node& game = addCanvas("Game", 0);
    Button& button = addButton(game, "Pause-Button", {}, clicks);

    EXPECT_FALSE(engine.ui().click(button.node()));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(engine.ui().hitTest({640, 360}).graphic, &shade);
    // The shade has an image but no pointer handler, so it stops the click without anything
    // receiving it.
    EXPECT_EQ(engine.ui().hitTest({640, 360}).handler, nullptr);

    shadeImage.raycastTarget = false;
    EXPECT_TRUE(engine.ui().click(button.node()));
    // Restored so that the next click can pass for one reason alone: the overlay is inactive.
    shadeImage.raycastTarget = true;
    overlay.setActive(false);
    EXPECT_TRUE(engine.ui().click(button.node()));
    EXPECT_EQ(clicks, 2);
}

// All three buttons are centred at (640, 360), so their order in the tree picks the target: the
// later sibling first, then the earlier one once the later is inactive, and the parent in neither
// tap.
TEST_F(ButtonTest, LaterSiblingsAndChildrenAreHitBeforeWhatTheyCover) {
    int parentClicks = 0, earlierClicks = 0, laterClicks = 0;
    Button& parent = addButton(canvas, "Parent", {}, parentClicks);
    addButton(parent.node(), "Earlier", {}, earlierClicks);
    Button& later = addButton(parent.node(), "Later", {}, laterClicks);
    tap({640, 360});
    EXPECT_EQ((std::vector{parentClicks, earlierClicks, laterClicks}), (std::vector{0, 0, 1}));

    later.node().setActive(false);
    tap({640, 360});
    EXPECT_EQ((std::vector{parentClicks, earlierClicks, laterClicks}), (std::vector{0, 1, 1}));
}

TEST_F(ButtonTest, PressingOneButtonAndReleasingOverAnotherClicksNeither) {
    int clicksA = 0, clicksB = 0;
    Button& a = addButton(canvas, "A", {-400, 0}, clicksA); // centre (373.3, 360)
    addButton(canvas, "B", {400, 0}, clicksB);              // centre (906.7, 360)
    Calls heardByA;
    a.onPointerPressed.add([&heardByA](const PointerEvent&) { heardByA.push_back("pressed"); });
    a.onPointerReleased.add([&heardByA](const PointerEvent&) { heardByA.push_back("released"); });

    pressAt({373, 360});
    EXPECT_TRUE(a.isPressed());
    EXPECT_EQ(a.node().getComponent<Image>()->tint, a.colors.pressed);
    moveTo({906, 360});
    releaseAt({906, 360});
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(heardByA, (Calls{"pressed", "released"})) << "the press stays with the button it began on";
    EXPECT_EQ(a.node().getComponent<Image>()->tint, a.colors.normal);
}

// Two pointers are followed separately. Pointer 1 moves from (400, 300) to (700, 310), past the
// pad's right edge at 640, so the pad gets a drag with delta (300, 10) and the release, but no
// click. Pointer 2 is released on the brake where it went down, which does make a click.
TEST_F(ButtonTest, ARawHandlerKeepsItsPressWhereverThePointerGoes) {
    Node& pad = addPanel(canvas, "TrackPad", {600, 600}, {-300, 0}); // pixels x 240..640, y 160..560
    auto& log = pad.addComponent<PointerLog>();
    Node& brake = addPanel(canvas, "Brake", {300, 300}, {600, 0});
    auto& brakeLog = brake.addComponent<PointerLog>();

    engine.input().pointerDown(1, {400, 300});
    engine.input().pointerDown(2, {1040, 360}); // a second finger on the brake at the same time
    engine.frame(1 / 60.f);
    moveTo({700, 310}, 1); // off the pad
    releaseAt({700, 310}, 1);

    EXPECT_EQ(log.calls, (Calls{"down", "drag", "up"}));
    EXPECT_EQ(log.events[1].delta, (Vec2{300, 10}));
    EXPECT_EQ(log.events[2].pressPosition, (Vec2{400, 300}));
    EXPECT_EQ(log.events[2].pointerId, 1);
    EXPECT_EQ(brakeLog.calls, (Calls{"down"}));
    releaseAt({1040, 360}, 2);
    EXPECT_EQ(brakeLog.calls, (Calls{"down", "up", "click"}));
}

// A panel that hooks its button when its first frame comes, as the game's panels do.
struct HooksButtonOnFirstFrame : Component {
    // Has to be set before the component's first frame, since onFirstFrame reads it.
    Button* button = nullptr;
    int clicks = 0;
    void onFirstFrame() override { button->onClick->add(*this, [this] { ++clicks; }); }
};

TEST_F(ButtonTest, APanelShownLastFrameHearsATapOrAScriptedClickOnItsFirstFrame) {
    int unused = 0;
    Button& button = addButton(canvas, "Ok-Button", {300, 0}, unused);
    auto& panel = canvas.addComponent<HooksButtonOnFirstFrame>();
    panel.button = &button;
    // A tap whose press and release arrive together, before the panel's first frame has run.
    engine.input().pointerDown(0, {840, 360});
    engine.input().pointerUp(0, {840, 360});
    // This single frame has to run onFirstFrame before it delivers the tap; in the other order the
    // panel would have no handler in the list yet and clicks would stay 0.
    engine.frame(1 / 60.f);
    EXPECT_EQ(panel.clicks, 1);

    auto& later = canvas.addComponent<HooksButtonOnFirstFrame>();
    later.button = &button;
    // No frame has run since later was added, so click() itself must see that onFirstFrame runs
    // before the click is delivered.
    EXPECT_TRUE(engine.ui().click(button.node()));
    EXPECT_EQ(later.clicks, 1) << "a scripted click lands after what is on screen has hooked its buttons";
}

} // namespace
} // namespace hr
