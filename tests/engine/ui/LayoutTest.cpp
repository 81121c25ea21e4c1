/*
 * Checks the arithmetic that turns anchors, pivot, size and position in canvas units into screen
 * pixels, with y growing upwards. The first test covers the canvas scale on several screen sizes;
 * the others stay on the fixture's 1280x720 screen and compare whole rectangles. No test here runs
 * a frame, so the results have to follow from the fields as they stand.
 */
#include "UiFixture.h"

#include "engine/ui/Layout.h"

namespace hr {
namespace {

// Allows a thousandth of a pixel, because a scale of two thirds has no exact float value; the
// label tells which box failed.
void expectRect(const Rect& actual, const Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.size.x, expected.size.x, 1e-3f) << label;
    EXPECT_NEAR(actual.size.y, expected.size.y, 1e-3f) << label;
}

using LayoutTest = UiFixture;

TEST_F(LayoutTest, CanvasScaleBlendsWidthAndHeightRatios) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // The blend is geometric: 3840x1080 has the ratios 2 and 1, and match 0.5 gives the square
    // root of 2, not 1.5. For 1080x1920 the ratios 0.5625 and 1.7778 multiply to 1.
    const Case cases[] = {
        {1920, 1080, 0.5f, 1},       {1280, 720, 0.5f, 2 / 3.f},   {3840, 1080, 0.5f, 1.41421f},
        {3840, 1080, 0, 2},          {3840, 1080, 1, 1},           {1080, 1920, 0.5f, 1},
        {960, 1080, 2, 1},  // a match beyond 1 counts as 1
    };
    Node& node = addCanvas("Canvas");
    auto& canvas = *node.getComponent<Canvas>();
    for (const Case& c : cases) {
        engine.platform().setScreenSize(c.width, c.height);
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " match " << c.match;
    }
    // From here the smaller ratio counts and match does not. The canvas still holds match 2 from
    // the last case, which would give 0.711 for 1024x768, but the expected scale is 1024 / 1920 =
    // 0.533.
    canvas.fitWholeReference = true;
    const Case fitted[] = {
        {1920, 1080, 0, 1}, {1280, 720, 0, 2 / 3.f}, {3840, 1080, 0, 1}, {1024, 768, 0, 0.53333f}, {1080, 1920, 0, 0.5625f},
    };
    for (const Case& c : fitted) {
        engine.platform().setScreenSize(c.width, c.height);
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f) << c.width << "x" << c.height << " fitted";
    }
    canvas.referenceResolution = {0, 1080};
    EXPECT_EQ(canvas.scaleFactor(), 1) << "a broken reference size draws unscaled";
}

TEST_F(LayoutTest, BoxesFollowAnchorsPivotSizeAndPositionInAScaledCanvas) {
    struct Case {
        const char* label;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected; // screen pixels on 1280x720, two thirds of the units
    };
    // Where the anchors coincide, sizeDelta is the size; where they spread, it is added to the
    // space between them. The stretched box is 1920 - 60 = 1860 units wide, which is 1240 pixels.
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {300, 150}, {0, 0}, {{540, 310}, {200, 100}}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {300, 150}, {30, 60}, {{20, 40}, {200, 100}}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {300, 150}, {-30, -60}, {{1060, 580}, {200, 100}}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-60, -120}, {0, 0}, {{20, 40}, {1240, 640}}},
        {"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 90}, {0, 15}, {{0, 10}, {1280, 60}}},
        {"off-centre pivot", {.5f, .5f}, {.5f, .5f}, {0, 1}, {300, 150}, {0, 0}, {{640, 260}, {200, 100}}},
    };
    Node& canvas = addCanvas("Canvas");
    for (const Case& c : cases) {
        Node& node = canvas.addChild(c.label);
        auto& box = node.addComponent<RectTransform>();
        box.anchorMin = c.anchorMin;
        box.anchorMax = c.anchorMax;
        box.pivot = c.pivot;
        box.sizeDelta = c.sizeDelta;
        box.anchoredPosition = c.position;
        expectRect(box.screenRect(), c.expected, c.label);
    }
}

TEST_F(LayoutTest, NestedBoxesLayOutInsideTheirParentAndScaleWithIt) {
    Node& canvas = addCanvas("Canvas");
    Node& panel = canvas.addChild("Panel");
    place(panel, {600, 300}, {150, 0});
    Node& group = panel.addChild("Group"); // no box of its own: fills the panel
    Node& corner = group.addChild("Corner");
    auto& cornerBox = place(corner, {60, 30}, {}, {1, 0}, {1, 0});

    expectRect(panel.getComponent<RectTransform>()->screenRect(), {{540, 260}, {400, 200}}, "panel");
    expectRect(screenLayout(group).rect, {{540, 260}, {400, 200}}, "group");
    expectRect(cornerBox.screenRect(), {{900, 260}, {40, 20}}, "corner");

    // The panel grows around its pivot at (740, 360). The corner box's right edge moves from 940
    // to 1140 and its width from 40 to 80, so it starts at 1060.
    panel.setLocalScale({2, 2, 1});
    expectRect(panel.getComponent<RectTransform>()->screenRect(), {{340, 160}, {800, 400}}, "scaled panel");
    expectRect(cornerBox.screenRect(), {{1060, 160}, {80, 40}}, "corner of scaled panel");
    EXPECT_NEAR(engine.ui().screenCentre(corner).x, 1100, 1e-3f);
}

TEST_F(LayoutTest, ABoxUnderNoCanvasLaysOutOnTheBareScreen) {
    Node& root = scene.createRoot("Loose");
    // Without a canvas the scale is 1, so 100x50 units stay 100x50 pixels even on this screen.
    auto& box = place(root, {100, 50}, {}, {0, 0}, {0, 0});
    expectRect(box.screenRect(), {{0, 0}, {100, 50}}, "loose");
}

} // namespace
} // namespace hr
