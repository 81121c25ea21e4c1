#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/ScrollArea.h"

#include <string>
#include <vector>

namespace hr {
namespace {

// At the reference size, so units are pixels: a 400x400 viewport (x 760..1160, y 340..740) over a
// 400x1200 list that starts with its top edge at the viewport's.
class ScrollAreaTest : public UiFixture {
protected:
    ScrollAreaTest() {
        engine.platform().setScreenSize(1920, 1080);
        Node& viewport = addPanel(canvas, "CashScrollRect", {400, 400});
        area = &viewport.addComponent<ScrollArea>();
        Node& list = viewport.addChild("Content");
        auto& box = place(list, {400, 1200}, {}, {0.5f, 1}, {0.5f, 1});
        list.addComponent<Image>();
        area->content = &box;
        // A card button whose centre sits on screen but below the viewport (y 200..300).
        Node& card = list.addChild("Card");
        place(card, {200, 100}, {0, 660}, {0.5f, 0}, {0.5f, 0});
        card.addComponent<Image>();
        cardButton = &card.addComponent<Button>();
        // And one at the list's top, in view (y 590..690).
        Node& top = list.addChild("Top");
        place(top, {200, 100}, {0, -50}, {0.5f, 1}, {0.5f, 1});
        top.addComponent<Image>();
        top.addComponent<Button>().firstFocus = true;
    }

    float cardBottom() { return cardButton->node().getComponent<RectTransform>()->screenRect().min.y; }

    Node& canvas = addCanvas("Canvas");
    ScrollArea* area = nullptr;
    Button* cardButton = nullptr;
};

TEST_F(ScrollAreaTest, DraggingMovesTheContentWithinItsBounds) {
    std::vector<float> heard;
    area->onValueChanged.add([&heard](Vec2 position) { heard.push_back(position.y); });
    EXPECT_EQ(area->normalizedPosition(), (Vec2{0, 1}));

    pressAt({960, 540});
    moveTo({1100, 840}); // sideways movement is ignored: the area scrolls vertically only
    EXPECT_NEAR(area->normalizedPosition().y, 0.625f, 1e-5f);
    EXPECT_EQ(area->content->anchoredPosition.x, 0);
    moveTo({1100, 2000}); // far past the end: the list's bottom stops at the viewport's
    releaseAt({1100, 2000});
    EXPECT_EQ(area->normalizedPosition().y, 0);
    EXPECT_EQ(area->content->screenRect().min.y, 340);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_NEAR(heard[0], 0.625f, 1e-5f);
    EXPECT_EQ(heard[1], 0);
}

TEST_F(ScrollAreaTest, PointersReachTheContentOnlyInsideTheViewport) {
    int clicks = 0;
    cardButton->onClick->add([&clicks] { ++clicks; });
    EXPECT_FALSE(engine.ui().click(cardButton->node()));

    area->setNormalizedPosition({0, 0.75f}); // the card moves up to y 400..500
    EXPECT_NEAR(area->content->screenRect().min.y, -260, 1e-3f);
    EXPECT_TRUE(engine.ui().click(cardButton->node()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollAreaTest, TheFocusReachesAButtonOutOfViewAndScrollsItJustIntoView) {
    pad(PadButton::DpadDown);
    EXPECT_EQ(focused(), "Top");
    pad(PadButton::DpadDown);
    EXPECT_EQ(focused(), "Card") << "a button the viewport hides can take the focus";
    EXPECT_NEAR(cardBottom(), 340, 1e-3f) << "scrolled up just far enough: its lower edge on the viewport's";
    pad(PadButton::DpadUp);
    EXPECT_EQ(focused(), "Top");
    EXPECT_NEAR(area->content->screenRect().max().y, 790, 1e-3f) << "Top's upper edge back on the viewport's";
}

TEST_F(ScrollAreaTest, AButtonOutOfViewUnderAPanelTakesNoFocus) {
    Node& overlay = addCanvas("Overlay", 5);
    addPanel(overlay, "Cover", {400, 400}); // over the viewport alone
    Node& other = addPanel(canvas, "Elsewhere", {200, 100}, {0, 450});
    other.addComponent<Button>();
    pad(PadButton::DpadDown);
    EXPECT_EQ(focused(), "Elsewhere");
    pad(PadButton::DpadDown);
    EXPECT_EQ(focused(), "Elsewhere") << "the covered list's buttons are out of reach, in view or not";
    EXPECT_EQ(area->normalizedPosition().y, 1);
}

} // namespace
} // namespace hr
