/*
 * Presses the brake and turn buttons with simulated pointers and checks the value that each builds
 * up while held and loses after release. The tests mostly read a button through its kind's static
 * instance, so the button must be added before it is read. The expected values follow from the
 * number of frames run.
 */
#include "ControlsFixture.h"

#include "game/controls/Brake.h"
#include "game/controls/LeftTurn.h"
#include "game/controls/RightTurn.h"

#include <functional>

namespace hr {
namespace {

class HoldButtonTest : public ControlsFixture {};

// Functions hide the button types so that one loop can test them in turn.
struct RampCase {
    const char* name;
    std::function<Component&(Node&)> add;
    std::function<float()> volume;
    std::function<bool()> on;
    float pressedEnd;
};

// Each frame at 1/60 s moves the volume by smooth (3) / 60 = 0.05.
TEST_F(HoldButtonTest, HeldButtonsRampToTheirEndInAThirdOfASecondAndBackWhenReleased) {
    const RampCase cases[] = {
        {"RightTurn", [](Node& n) -> Component& { return n.addComponent<RightTurn>(); },
         [] { return RightTurn::instance->Volume(); }, [] { return RightTurn::instance->On(); }, 1},
        {"LeftTurn", [](Node& n) -> Component& { return n.addComponent<LeftTurn>(); },
         [] { return LeftTurn::instance->Volume(); }, [] { return LeftTurn::instance->On(); }, -1},
        {"Brake", [](Node& n) -> Component& { return n.addComponent<Brake>(); },
         [] { return Brake::instance->Volume(); }, [] { return Brake::instance->On(); }, 1},
    };
    float x = -300;
    for (const RampCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset grows before the call, so the buttons sit at -100, 100 and 300; boxes 150
        // wide do not overlap there.
        Node& button = addControl(c.name, x += 200);
        c.add(button);

        press(button);
        frames(10);
        EXPECT_TRUE(c.on());
        EXPECT_NEAR(c.volume(), 0.5f * c.pressedEnd, 1e-4f);
        // 25 frames in all would reach 25 * 0.05 = 1.25 without the cap.
        frames(15);
        EXPECT_FLOAT_EQ(c.volume(), c.pressedEnd) << "capped at the pressed end";

        release(button);
        // Four steps down from the end leave 1 - 4 * 0.05 = 0.8, and 16 more reach 0, so 30 frames
        // would show an overshoot.
        frames(4);
        EXPECT_FALSE(c.on());
        EXPECT_NEAR(c.volume(), 0.8f * c.pressedEnd, 1e-4f);
        frames(30);
        EXPECT_FLOAT_EQ(c.volume(), 0) << "comes to rest at 0, not past it";
    }
}

TEST_F(HoldButtonTest, LeftAndRightHeldTogetherCancelOut) {
    Node& left = addControl("LeftTurn", -200);
    Node& right = addControl("RightTurn", 200);
    left.addComponent<LeftTurn>();
    right.addComponent<RightTurn>();
    press(left, 1);
    press(right, 2);
    frames(20);
    EXPECT_FLOAT_EQ(LeftTurn::instance->Volume(), -1);
    EXPECT_FLOAT_EQ(RightTurn::instance->Volume(), 1);
    EXPECT_FLOAT_EQ(LeftTurn::instance->Volume() + RightTurn::instance->Volume(), 0);
}

TEST_F(HoldButtonTest, LosingFocusReleasesAHeldButtonAndZeroesItsRampAtOnce) {
    Node& node = addControl("RightTurn");
    RightTurn& right = node.addComponent<RightTurn>();
    press(node);
    frames(10);
    ASSERT_GT(right.Volume(), 0.4f);

    engine.platform().notifyFocus(false);
    // An ordinary release would still leave 0.45 after one frame, so 0 proves a reset.
    frames(1);
    EXPECT_FALSE(right.On());
    EXPECT_FLOAT_EQ(right.Volume(), 0);
    frames(5); // the finger never sent its release, and the button stays released
    EXPECT_FLOAT_EQ(right.Volume(), 0);

    engine.platform().notifyFocus(true);
    frames(1);
    EXPECT_FALSE(right.On());
}

TEST_F(HoldButtonTest, ASecondButtonOfAKindRemovesItselfWhileOtherKindsRegister) {
    RightTurn& first = addControl("RightTurn").addComponent<RightTurn>();
    // A Ref can tell that its node was destroyed, which a plain reference cannot.
    Ref<Node> second(addControl("RightTurn2", 200));
    second->addComponent<RightTurn>();
    LeftTurn& left = addControl("LeftTurn", -200).addComponent<LeftTurn>();
    frames(1);
    EXPECT_FALSE(second) << "the second right-turn button's object is gone";
    EXPECT_EQ(RightTurn::instance.get(), &first);
    EXPECT_EQ(LeftTurn::instance.get(), &left);
}

} // namespace
} // namespace hr
