/*
 * Feeds button and axis changes from numbered pads into Gamepads, directly or through Input, and
 * checks the single merged state that comes out. Presses are edges that last until endFrame, while
 * held state carries over, so the tests call endFrame wherever an old press must not be mistaken
 * for a new one. The last two tests build on that state: one copies it to other pads through the
 * recorded changes, the other reads it through key bindings.
 */
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"

#include <gtest/gtest.h>

#include <array>

namespace hr {
namespace {

TEST(GamepadsTest, TwoPadsReadAsOneAndAnUnpluggedPadLetsGo) {
    Gamepads pads;
    pads.setButton(1, PadButton::A, true);
    pads.setButton(2, PadButton::A, true);
    EXPECT_TRUE(pads.pressed(PadButton::A));
    // Ends the first press, so that a press seen further down could only be a new one.
    pads.endFrame();
    pads.setButton(1, PadButton::A, false);
    EXPECT_TRUE(pads.held(PadButton::A)) << "the second pad still holds it";
    pads.setButton(1, PadButton::A, true);
    EXPECT_FALSE(pads.pressed(PadButton::A)) << "held all along: no new press";
    // Pad 1 is pressed again by now, so both pads must go before the button is up.
    pads.remove(2);
    pads.remove(1);
    EXPECT_FALSE(pads.held(PadButton::A));
    pads.remove(7); // never seen: nothing happens
    // The overload taking a name returns false for an unknown one and ignores case for a known
    // one. Pad 1 works again here although it was removed.
    EXPECT_FALSE(pads.setButton(1, "Turbo", true));
    EXPECT_TRUE(pads.setButton(1, "dpadleft", true));
    EXPECT_TRUE(pads.held(PadButton::DpadLeft));
}

TEST(GamepadsTest, SticksAndTriggersHoldTheirButtonsWithHysteresis) {
    // The rows run in order on the same pads, and the expected state depends on the row before:
    // -0.3 keeps the stick held only because -0.6 pressed it. The stick presses somewhere between
    // 0.4 and 0.6 and lets go between 0.3 and 0.2; the right trigger presses between 0.3 and 0.5.
    const struct {
        PadAxis axis;
        float value;
        PadButton button;
        bool heldAfter;
    } steps[] = {
        {PadAxis::LeftX, -0.4f, PadButton::StickLeft, false}, // a resting thumb
        {PadAxis::LeftX, -0.6f, PadButton::StickLeft, true},
        {PadAxis::LeftX, -0.3f, PadButton::StickLeft, true}, // still out past the release line
        {PadAxis::LeftX, -0.2f, PadButton::StickLeft, false},
        {PadAxis::LeftX, 5.0f, PadButton::StickRight, true}, // clamped, not refused
        {PadAxis::LeftX, 0.0f, PadButton::StickRight, false},
        {PadAxis::LeftY, 0.9f, PadButton::StickUp, true},
        {PadAxis::LeftY, -0.9f, PadButton::StickDown, true},
        {PadAxis::LeftY, -0.9f, PadButton::StickUp, false},
        {PadAxis::RightTrigger, 0.3f, PadButton::RightTrigger, false},
        {PadAxis::RightTrigger, 0.5f, PadButton::RightTrigger, true},
        {PadAxis::RightTrigger, 0.1f, PadButton::RightTrigger, false},
        {PadAxis::LeftTrigger, 1.0f, PadButton::LeftTrigger, true},
    };
    Gamepads pads;
    for (const auto& step : steps) {
        pads.setAxis(0, step.axis, step.value);
        EXPECT_EQ(pads.held(step.button), step.heldAfter) << kPadAxisNames[static_cast<int>(step.axis)] << " " << step.value;
    }
    EXPECT_FALSE(pads.setAxis(0, "RightX", 1));
}

TEST(GamepadsTest, LostFocusLetsGoOfThePadsAndAFreshPressCounts) {
    Input input;
    input.pads().setButton(3, PadButton::Start, true);
    input.endFrame();
    EXPECT_FALSE(input.pads().pressed(PadButton::Start)) << "edges last one frame";
    input.releaseAll();
    EXPECT_FALSE(input.pads().held(PadButton::Start));
    // No release was sent in between: since releaseAll cleared the held state, the same pad's next
    // press is an edge again.
    input.pads().setButton(3, PadButton::Start, true);
    EXPECT_TRUE(input.pads().pressed(PadButton::Start));
}

// Each row gives an action's name, its starting key and the pad buttons that also trigger it, one
// of them being enough. The tests address the actions by position: 0 is Left, 1 is Camera.
constexpr std::array<KeyAction, 2> kActions = {{
    {"Left", "A", padButtons({PadButton::DpadLeft, PadButton::StickLeft})},
    {"Camera", "C", padButtons({PadButton::Y})},
}};

// What a recording keeps: each frame's changes, made again on fresh pads, give the same buttons
// held and pressed, a letting go of everything and a press within one frame included.
TEST(GamepadsTest, AFramesChangesMadeAgainGiveTheSamePads) {
    Gamepads played, again;
    // Carries one frame over and compares both sides. The changes must be read before endFrame,
    // which empties the list, and both sides must end the frame together or their presses would
    // differ.
    const auto replay = [&] {
        for (const Gamepads::Change& change : played.changes()) {
            switch (change.kind) {
            // The kind decides whether control is a button or an axis, and whether down or value
            // goes with it.
            case Gamepads::Change::Kind::Button: again.setButton(change.pad, static_cast<PadButton>(change.control), change.down); break;
            case Gamepads::Change::Kind::Axis: again.setAxis(change.pad, static_cast<PadAxis>(change.control), change.value); break;
            case Gamepads::Change::Kind::Remove: again.remove(change.pad); break;
            }
        }
        for (std::size_t b = 0; b < kPadButtonNames.size(); ++b) {
            const auto button = static_cast<PadButton>(b);
            EXPECT_EQ(again.held(button), played.held(button)) << kPadButtonNames[b];
            EXPECT_EQ(again.pressed(button), played.pressed(button)) << kPadButtonNames[b];
        }
        played.endFrame();
        again.endFrame();
        EXPECT_TRUE(played.changes().empty());
    };
    played.setButton(0, PadButton::A, true);
    played.setAxis(7, PadAxis::LeftX, -0.8f);
    played.setAxis(7, PadAxis::RightTrigger, 2); // clamped, and kept clamped
    replay();
    played.setAxis(7, PadAxis::LeftX, -0.3f); // inside the stick's hysteresis: still held
    // Y ends the frame up, so a record of final states alone would lose this tap; both changes
    // have to be kept in order.
    played.setButton(0, PadButton::Y, true);
    played.setButton(0, PadButton::Y, false);
    replay();
    // The replay knows only button, axis and remove changes, so letting go of everything has to
    // appear in the list as some of these.
    played.releaseAll();
    played.setButton(7, PadButton::B, true);
    played.remove(7);
    replay();
    // The inverted empty set has all bits on, so this asks whether any button at all is still
    // held.
    EXPECT_FALSE(again.anyHeld(~PadButtons{0}));
}

TEST(GamepadsTest, AnActionReadsItsKeyOrItsPadButtonsWhereverTheKeyMoved) {
    KeyBindings keys(kActions, "Key_");
    ASSERT_EQ(keys.rebind(0, "J"), RebindResult::Done);
    Input input;
    input.pads().setAxis(0, PadAxis::LeftX, -1);
    EXPECT_TRUE(keys.held(input, 0));
    EXPECT_FALSE(input.key("A")) << "the pad presses no key, so the key the action left acts on nothing";
    // Lets go of the stick direction first, so that the next check rests on the d-pad button
    // alone.
    input.pads().setAxis(0, PadAxis::LeftX, 0);
    input.pads().setButton(0, PadButton::DpadLeft, true);
    EXPECT_TRUE(keys.held(input, 0));
    EXPECT_FALSE(keys.pressed(input, 1));
    input.pads().setButton(0, PadButton::Y, true);
    EXPECT_TRUE(keys.pressed(input, 1));
    input.endFrame();
    EXPECT_FALSE(keys.pressed(input, 1));
    EXPECT_TRUE(keys.held(input, 1));
}

} // namespace
} // namespace hr
