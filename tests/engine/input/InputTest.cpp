/*
 * Drives Input with key and pointer events and checks what a frame's code would read from it.
 * Events change the held state at once and leave down and up edges, movement and an action list
 * that last until endFrame, so each test plays events, reads, ends the frame and reads again. Keys
 * are looked up by name and pointers by id, where id 0 is the mouse and outlives its release,
 * unlike a touch.
 */
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace hr {
namespace {

// The three answers about one key, compared as a whole so that an edge that should be absent is
// checked too.
struct KeyEdges {
    bool held, down, up;
    bool operator==(const KeyEdges&) const = default;
};

// The values fill held, down and up by position; as all three are bool, a changed order would
// still compile.
KeyEdges edges(const Input& input, std::string_view key) { return {input.key(key), input.keyDown(key), input.keyUp(key)}; }

TEST(InputTest, KeyEdgesLastOneFrame) {
    Input input;
    ASSERT_TRUE(input.setKey("W", true));
    EXPECT_EQ(edges(input, "W"), (KeyEdges{true, true, false}));
    input.endFrame();
    EXPECT_EQ(edges(input, "W"), (KeyEdges{true, false, false}));
    input.setKey("W", true); // auto-repeat: no second press
    EXPECT_EQ(edges(input, "W"), (KeyEdges{true, false, false}));
    input.setKey("W", false);
    EXPECT_EQ(edges(input, "W"), (KeyEdges{false, false, true}));
    input.endFrame();
    EXPECT_EQ(edges(input, "W"), (KeyEdges{false, false, false}));
}

// Held shows only the final state, false here; the two edges are what keeps a quick tap from going
// unnoticed.
TEST(InputTest, PressAndReleaseInOneFrameShowsBothEdges) {
    Input input;
    input.setKey("G", true);
    input.setKey("G", false);
    EXPECT_EQ(edges(input, "G"), (KeyEdges{false, true, true}));
}

TEST(InputTest, KeyNamesIgnoreCaseAndUnknownNamesAreRefused) {
    Input input;
    EXPECT_TRUE(input.setKey("escape", true));
    EXPECT_TRUE(input.key("Escape"));
    EXPECT_TRUE(input.keyDown("ESCAPE"));
    // An unknown name is reported by the return value when set, and simply reads as not held.
    EXPECT_FALSE(input.setKey("Hyper", true));
    EXPECT_FALSE(input.key("Hyper"));
    EXPECT_FALSE(Input::isKeyName("Hyper"));
    EXPECT_TRUE(Input::isKeyName("7"));
    // Every name finds its own place, in either case; one-character names are found without a search.
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        std::string lower(kKeyNames[i]);
        for (char& c : lower) c = toLowerAscii(c);
        EXPECT_EQ(keyIndex(kKeyNames[i]), static_cast<int>(i)) << kKeyNames[i];
        EXPECT_EQ(keyIndex(lower), static_cast<int>(i)) << lower;
    }
    // None of these may match: "Up2" begins with a known name, so comparing only a prefix would
    // wrongly find "Up".
    for (const char* unknown : {"", "-", "~", "Ä", "Up2"}) EXPECT_EQ(keyIndex(unknown), kNoKey) << unknown;
}

TEST(InputTest, RawAxesFollowTheirKeys) {
    struct Case {
        std::initializer_list<std::string_view> held;
        float vertical, horizontal;
    };
    // Opposite keys cancel to 0, and two keys for the same direction count once: W with Up gives
    // 1, not 2.
    const Case cases[] = {
        {{}, 0, 0},          {{"W"}, 1, 0},      {{"Up"}, 1, 0},       {{"S"}, -1, 0},
        {{"Down"}, -1, 0},   {{"W", "S"}, 0, 0}, {{"Up", "S"}, 0, 0},  {{"W", "Up"}, 1, 0},
        {{"D"}, 0, 1},       {{"Left"}, 0, -1},  {{"A", "D"}, 0, 0},   {{"W", "A"}, 1, -1},
    };
    for (const Case& c : cases) {
        // A new Input for each row, so no key stays held from the row before.
        Input input;
        for (std::string_view key : c.held) input.setKey(key, true);
        std::string label;
        for (std::string_view key : c.held) label += std::string(key) + " ";
        EXPECT_EQ(input.axisRaw("Vertical"), c.vertical) << "held: " << label;
        EXPECT_EQ(input.axisRaw("Horizontal"), c.horizontal) << "held: " << label;
    }
    Input input;
    input.setKey("W", true);
    // W is held, yet an unknown axis name reads 0.
    EXPECT_EQ(input.axisRaw("Sideways"), 0);
}

TEST(InputTest, PointerEdgesPositionAndDelta) {
    Input input;
    input.pointerDown(3, {100, 200});
    const Pointer* touch = input.pointer(3);
    ASSERT_NE(touch, nullptr);
    EXPECT_TRUE(touch->held);
    EXPECT_TRUE(input.pointerPressedThisFrame(3));
    // The press sets the starting position and does not count as movement.
    EXPECT_EQ(touch->delta, Vec2{});

    input.endFrame();
    EXPECT_FALSE(input.pointerPressedThisFrame(3));
    input.pointerMove(3, {110, 200});
    input.pointerMove(3, {115, 190});
    // Delta sums the moves since the last endFrame: 10 + 5 = 15 across and 0 - 10 = -10 in the
    // other direction.
    EXPECT_EQ(input.pointer(3)->delta, (Vec2{15, -10}));
    EXPECT_EQ(input.pointer(3)->position, (Vec2{115, 190}));

    input.endFrame();
    EXPECT_EQ(input.pointer(3)->delta, Vec2{});
    input.pointerUp(3, {115, 190});
    EXPECT_TRUE(input.pointerReleasedThisFrame(3));
    EXPECT_FALSE(input.pointerHeld(3));

    // The lifted touch stays readable for the rest of its frame so that the release can be seen;
    // ending the frame removes it.
    input.endFrame();
    EXPECT_EQ(input.pointer(3), nullptr) << "a lifted touch is gone";
}

TEST(InputTest, MouseStaysAfterReleaseAndHovers) {
    Input input;
    // A move without a press is enough to make the mouse known, as hovering and not held.
    input.pointerMove(0, {5, 5});
    EXPECT_FALSE(input.mouseButton(0));
    input.pointerDown(0, {10, 20});
    EXPECT_TRUE(input.mouseButtonDown(0));
    // The release carries a position of its own, which becomes the mouse position without a
    // separate move.
    input.pointerUp(0, {30, 20});
    EXPECT_TRUE(input.mouseButtonUp(0));
    input.endFrame();
    ASSERT_NE(input.pointer(0), nullptr);
    EXPECT_EQ(input.mousePosition(), (Vec2{30, 20}));
    EXPECT_FALSE(input.mouseButton(0));
}

TEST(InputTest, PointerActionsKeepTheirOrderUntilTheFrameEnds) {
    Input input;
    input.pointerDown(0, {1, 1});
    input.pointerDown(1, {50, 50});
    input.pointerMove(0, {4, 5});
    input.pointerUp(0, {4, 5});
    input.pointerUp(7, {0, 0}); // never pressed: nothing
    using Kind = PointerAction::Kind;
    const auto& actions = input.pointerActions();
    // Down 0, down 1, move 0 and up 0, with the two pointers interleaved as they came. The move's
    // delta is (4, 5) - (1, 1) = (3, 4), and the release at the same place adds no second move.
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].kind, Kind::Down);
    EXPECT_EQ(actions[1].pointerId, 1);
    EXPECT_EQ(actions[2].kind, Kind::Move);
    EXPECT_EQ(actions[2].delta, (Vec2{3, 4}));
    EXPECT_EQ(actions[3].kind, Kind::Up);

    // The serial changes when the frame ends; the test relies on it being different, not on its
    // value.
    const auto serial = input.frameSerial();
    input.endFrame();
    EXPECT_TRUE(input.pointerActions().empty());
    EXPECT_NE(input.frameSerial(), serial);
}

TEST(InputTest, PrimaryPointerIsTheFirstActiveOne) {
    Input input;
    EXPECT_EQ(input.primaryPointer(), nullptr);
    input.pointerMove(0, {1, 1});  // hovering mouse
    input.pointerDown(4, {9, 9});
    ASSERT_NE(input.primaryPointer(), nullptr);
    // The pressed touch wins over the mouse, which came first but only hovers.
    EXPECT_EQ(input.primaryPointer()->id, 4);
    input.pointerUp(4, {9, 9});
    // The touch leaves only when its frame ends; after that the hovering mouse is the one
    // remaining pointer and is returned although it is not held.
    input.endFrame();
    EXPECT_EQ(input.primaryPointer()->id, 0);
}

TEST(InputTest, ReleaseAllLetsGoOfKeysAndPointers) {
    Input input;
    input.setKey("D", true);
    input.pointerDown(2, {3, 3});
    // Clears the down edges first, so that the key shows only the up edge that releaseAll makes.
    input.endFrame();
    input.releaseAll();
    EXPECT_EQ(edges(input, "D"), (KeyEdges{false, false, true}));
    EXPECT_TRUE(input.pointerReleasedThisFrame(2));
    EXPECT_FALSE(input.pointerHeld(2));
}

} // namespace
} // namespace hr
