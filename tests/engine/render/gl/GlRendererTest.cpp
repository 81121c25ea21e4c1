/*
 * Draws small scenes through GlRenderer on a real OpenGL context and judges the pixels read back,
 * using colour thresholds and counts instead of stored reference pictures. The fixture holds the
 * engine, one scene and a renderer; its helpers add cameras, boxes and widgets to that scene, and
 * draw() advances the engine, renders and returns a Picture. Many tests then change a field and
 * draw again, so each picture is compared with an earlier one of the same scene. Rows of a Picture
 * count from the bottom of the screen, while canvas sizes are given in reference units, three to a
 * pixel.
 */
#include "GlTestWindow.h"
#include "Picture.h"

#include "content/art/FontLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PostEffects.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <epoxy/gl.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <memory>

namespace hr {
namespace {

// A third of the 1920x1080 canvas reference in both directions, so a widget 300 units wide is 100
// pixels on screen.
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// The gap between 60 and 150 keeps blended edges and mixed colours out of every class: yellow is
// neither red nor green, and grey is none of the three.
bool isRed(Picture::Pixel p) { return p.r > 150 && p.g < 60 && p.b < 60; }
bool isGreen(Picture::Pixel p) { return p.g > 150 && p.r < 60 && p.b < 60; }
bool isBlue(Picture::Pixel p) { return p.b > 150 && p.r < 60 && p.g < 60; }

// A 640x360 screen, a scene to build in and a renderer on the shared test window's context.
class GlRendererTest : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running, so no test meets the null renderer. The
    // platform's screen size matches the size draw() renders at, which keeps layout and pixels in
    // agreement.
    void SetUp() override {
        if (!GlTestWindow::get()) GTEST_SKIP() << "no OpenGL 3.3 context can be created here";
        engine.platform().setScreenSize(kWidth, kHeight);
        renderer = std::make_unique<GlRenderer>(engine, RendererOptions{findUiFonts(), kBestQuality});
    }

    // A camera at the origin looking along +z (or at a point), no fog, on a black background.
    Camera& addCamera(Vec3 at = {}, Vec3 lookingAt = {0, 0, 10}) {
        Node& node = scene.createRoot("Camera");
        node.setPosition(at);
        // The rotation comes from the difference of the two points, so they must not coincide. A
        // camera moved without a second argument still turns towards (0, 0, 10).
        node.setRotation(lookRotation(lookingAt - at));
        Camera& camera = node.addComponent<Camera>();
        camera.clear = CameraClear::SolidColor;
        camera.backgroundColor = Color::black();
        return camera;
    }

    Node& addBox(Vec3 at, Color color, Vec3 size = {2, 2, 2}, float glow = 0) {
        Node& node = scene.createRoot("Box");
        node.setPosition(at);
        Material material{color};
        // Unlit boxes show their own colour in a scene without a light, which lets tests find them
        // by hue.
        material.unlit = true;
        if (glow > 0) material = {color, color, glow, true};
        node.addComponent<MeshRenderer>(std::make_shared<Mesh>(boxMesh(size)), material);
        return node;
    }

    Node& addCanvas() {
        Node& node = scene.createRoot("Canvas");
        node.addComponent<Canvas>();
        return node;
    }

    // A box in canvas units (1920x1080 reference), anchored and pivoted at `anchor`.
    static Node& addWidget(Node& parent, Vec2 anchor, Vec2 position, Vec2 size) {
        Node& node = parent.addChild("Widget");
        auto& box = node.addComponent<RectTransform>();
        // One point serves as both anchors and pivot, so the position is the offset between
        // matching points of parent and widget. With anchor {0, 0.5}, position {60, 0} and width
        // 300, the widget spans pixel columns 20 to 120.
        box.anchorMin = box.anchorMax = box.pivot = anchor;
        box.anchoredPosition = position;
        box.sizeDelta = size;
        return node;
    }

    void drawAtQuality(int level) {
        // The old renderer goes first; a plain assignment would build the new one while the old
        // one still held the engine's glyph metrics. A new renderer also starts without the
        // picture history of the last.
        renderer.reset();
        renderer = std::make_unique<GlRenderer>(engine, RendererOptions{findUiFonts(), level});
    }

    Picture draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The engine's frame comes before rendering so that what it updates shows in the same
            // picture. Only the last of several frames is read back; the earlier ones let effects
            // with a memory, such as motion blur, settle.
            engine.frame(1.0f / 60.0f);
            renderer->render(kWidth, kHeight);
        }
        Picture picture;
        EXPECT_TRUE(renderer->readFrame(picture.rgba, picture.width, picture.height));
        // GL keeps an error flag until it is queried, so this also catches an invalid call made
        // before this frame, such as during the renderer's construction.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "every GL call of the frame was valid";
        return picture;
    }

    // The renderer is declared last and so destroyed first, while the engine it was built on is
    // still alive.
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Render");
    std::unique_ptr<GlRenderer> renderer;
};

TEST_F(GlRendererTest, DrawsSkyLitMeshesAndTheHudOnTop) {
    Node& cameraNode = scene.createRoot("Camera");
    // Built by hand because addCamera() clears to black, while this test needs the sky behind the
    // meshes. The camera is not rotated, so the horizon falls on the middle row.
    cameraNode.setPosition({0, 2, -10});
    Camera& camera = cameraNode.addComponent<Camera>();
    Environment& environment = scene.createRoot("Environment").addComponent<Environment>();
    environment.skyTopColor = {0.0f, 0.0f, 0.6f, 1};
    environment.skyHorizonColor = {0.8f, 0.3f, 0.0f, 1};
    environment.fog = false;
    Node& sun = scene.createRoot("Sun");
    sun.setRotation(lookRotation({0.4f, -1, 0.6f}));
    sun.addComponent<Light>();
    const Color colors[] = {{0.9f, 0.2f, 0.2f, 1}, {0.2f, 0.9f, 0.2f, 1}, {0.9f, 0.9f, 0.2f, 1}};
    for (int i = 0; i < 3; ++i) {
        Node& ball = scene.createRoot("Ball");
        ball.setPosition({-4.0f + 4.0f * static_cast<float>(i), 1, 4});
        ball.addComponent<MeshRenderer>(std::make_shared<Mesh>(sphereMesh(1.2f, 32, 16)), Material{colors[i]});
    }
    Node& canvas = addCanvas();
    // 40 units from the top-left corner are about 13 pixels, so the panel covers columns 13 to 247
    // and rows 293 to 347.
    Node& panel = addWidget(canvas, {0, 1}, {40, -40}, {700, 160});
    panel.addComponent<Image>().color = {0.05f, 0.05f, 0.1f, 1};
    Node& label = panel.addChild("Label");
    label.addComponent<RectTransform>().fillParent();
    Text& text = label.addComponent<Text>();
    text.setText("LAP 2/3  <color=#FF40D0>P1</color>");
    text.fontSize = 72;
    (void)camera;

    const Picture picture = draw(2);
    EXPECT_GT(picture.distinctColors(), 300) << "shaded spheres, a gradient sky and text make many colours";

    // The sky: blue-ish at the top, orange towards the horizon (the middle row, camera looking level).
    const Picture::Pixel top = picture.at(kWidth / 2, kHeight - 2);
    // Taken at the right-hand side, just above the middle row, to stay clear of the three balls.
    const Picture::Pixel nearHorizon = picture.at(kWidth - 20, kHeight / 2 + 4);
    EXPECT_GT(top.b, top.r) << "top of the sky";
    EXPECT_GT(nearHorizon.r, nearHorizon.b) << "sky at the horizon";

    // The panel covers its box (40..390 x 280..360 px at 1/3 scale); the text inside has light pixels.
    const int panelPixels = picture.count(20, kHeight - 70, 220, kHeight - 20, [](Picture::Pixel p) { return p.brightest() < 40; });
    // The panel itself is darker than 40, so pixels above 180 inside it can only come from the
    // text.
    const int textPixels = picture.count(20, kHeight - 70, 250, kHeight - 20, [](Picture::Pixel p) { return p.brightest() > 180; });
    EXPECT_GT(panelPixels, 1000);
    EXPECT_GT(textPixels, 150) << "the HUD text is drawn";
    // The tag's colour has red 255, green 64 and blue 208; the green limit of 120 keeps the
    // label's light default text out of this count.
    EXPECT_GT(picture.count(20, kHeight - 70, 250, kHeight - 20, [](Picture::Pixel p) { return p.r > 180 && p.b > 120 && p.g < 120; }), 10)
        << "the rich-text colour run";

    EXPECT_EQ(renderer->stats().uiDrawCalls, 1) << "the panel and its text in one batch";
    EXPECT_EQ(renderer->stats().meshes, 3);

    // The UI lays text out with the drawn font's sizes while the renderer lives, and no longer.
    EXPECT_EQ(&engine.ui().glyphMetrics(), &renderer->glyphMetrics());
    // Holds on machines with and without a usable font, since the built-in one is expected exactly
    // when the lookup finds no regular face.
    EXPECT_EQ(renderer->usesBuiltInFont(), findUiFonts().regular.empty());
    renderer.reset();
    EXPECT_FLOAT_EQ(engine.ui().glyphMetrics().advance(U'i', 100, false), MonospaceMetrics().advance(U'i', 100, false));
}

TEST_F(GlRendererTest, FrontFacesFollowTheMeshWindingRuleAndFaceTheLight) {
    addCamera();
    Environment& environment = scene.createRoot("Environment").addComponent<Environment>();
    // Without ambient light a face is bright only if the sun reaches it, so the wall seen through
    // a wrongly culled front would stay dark.
    environment.ambientColor = Color::black();
    environment.fog = false;
    Node& sun = scene.createRoot("Sun");
    sun.setRotation(lookRotation(Vec3::forward())); // shining the way the camera looks
    sun.addComponent<Light>();
    scene.createRoot("Box").setPosition({0, 0, 10});
    scene.findNode("Box")->addComponent<MeshRenderer>(std::make_shared<Mesh>(boxMesh({4, 4, 4})), Material{Color::white()});
    // Culling the wrong faces would show the box's inside: its far wall, which faces away from the light.
    EXPECT_GT(draw().at(kWidth / 2, kHeight / 2).brightest(), 200);

    // A road faces up: seen from above it is there, from below it is not.
    scene.findNode("Box")->setActive(false);
    // The two edges run from near to far, with points of equal index facing each other across the
    // road. Swapping left and right would reverse the winding and turn the surface downwards.
    const Vec3 left[] = {{-5, 0, 5}, {-5, 0, 15}};
    const Vec3 right[] = {{5, 0, 5}, {5, 0, 15}};
    scene.createRoot("Road").addComponent<MeshRenderer>(std::make_shared<Mesh>(quadStripMesh(left, right)), Material{kRed, Color::black(), 0, true});
    Node& camera = *scene.findNode("Camera");
    // Both camera positions aim at (0, 0, 10), the middle of the road, so only the side it is seen
    // from differs between the two pictures.
    camera.setPosition({0, 5, 0});
    camera.setRotation(lookRotation(Vec3{0, -5, 10}));
    EXPECT_GT(draw().count(isRed), 1000) << "from above";
    camera.setPosition({0, -5, 0});
    camera.setRotation(lookRotation(Vec3{0, 5, 10}));
    EXPECT_EQ(draw().count(isRed), 0) << "from below";
}

TEST_F(GlRendererTest, LayersFarClipAndActivityDecideWhatACameraDraws) {
    struct Case {
        const char* what;
        int layer;
        float distance;
        bool active;
        bool drawn;
    };
    const Case cases[] = {
        {"on a layer in the mask", 8, 10, true, true},
        {"on a layer outside the mask", 9, 10, true, false},
        {"beyond the far clip", 8, 60, true, false},
        {"inactive", 8, 10, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own engine and renderer, so no box or camera of an earlier case can
        // add to the counts.
        Engine local;
        local.platform().setScreenSize(kWidth, kHeight);
        GlRenderer localRenderer(local, RendererOptions{findUiFonts(), kBestQuality});
        Scene& world = local.scenes().createEmpty("Layers");
        Camera& camera = world.createRoot("Camera").addComponent<Camera>();
        camera.clear = CameraClear::SolidColor;
        // The far clip lies between the two distances used in the table, 10 and 60 m, and the mask
        // lets through layer 8 alone.
        camera.farClip = 50;
        camera.cullingMask = 1u << 8;
        Node& box = world.createRoot("Box");
        box.setLayer(c.layer);
        box.setPosition({0, 0, c.distance});
        box.addComponent<MeshRenderer>(std::make_shared<Mesh>(boxMesh({4, 4, 4})), Material{kRed, Color::black(), 0, true});
        box.setActive(c.active);
        local.frame(1.0f / 60.0f);
        localRenderer.render(kWidth, kHeight);
        Picture picture;
        ASSERT_TRUE(localRenderer.readFrame(picture.rgba, picture.width, picture.height));
        EXPECT_EQ(picture.count(isRed) > 100, c.drawn) << c.what;
        // The mesh count shows that a hidden box is left out before drawing, not merely covered or
        // off screen.
        EXPECT_EQ(localRenderer.stats().meshes, c.drawn ? 1 : 0) << c.what;
    }
}

TEST_F(GlRendererTest, FieldOfViewIsReadEveryFrame) {
    Camera& camera = addCamera();
    addBox({0, 0, 10}, kRed);
    camera.fieldOfView = 60;
    const int wide = draw().count(isRed);
    camera.fieldOfView = 30;
    const int narrow = draw().count(isRed);
    EXPECT_GT(wide, 100);
    // The picture scales with 1 / tan(half the angle): tan 30° / tan 15° is about 2.15, so the
    // area grows about 4.6 times. A factor of 3 leaves room for edge pixels and the box's depth.
    EXPECT_GT(narrow, wide * 3) << "halving the field of view about quadruples the box on screen";
}

TEST_F(GlRendererTest, CamerasDrawByDepthAndATargetTextureShowsInAHudImage) {
    // The camera with the higher depth is created first, so drawing in creation order would let
    // green cover the red half and fail the test.
    Camera& late = addCamera();
    late.depth = 1;
    late.backgroundColor = kRed;
    late.viewport = {{0, 0}, {0.5f, 1}};
    Camera& early = addCamera();
    early.depth = 0;
    early.backgroundColor = kGreen;
    // The small step along z keeps the view direction from being exactly vertical, where it would
    // run parallel to the up axis and leave the camera's roll undefined.
    Camera& minimap = addCamera({0, 50, 0}, {0, 0, 0.01f});
    minimap.backgroundColor = kBlue;
    minimap.targetTexture = std::make_shared<RenderTexture>(RenderTexture{128, 128, "Minimap"});
    Node& canvas = addCanvas();
    // The image finds the camera's picture by name: the sprite must equal the name given to the
    // RenderTexture.
    addWidget(canvas, {1, 1}, {-30, -30}, {300, 300}).addComponent<Image>().sprite = "Minimap";

    const Picture picture = draw();
    EXPECT_TRUE(isRed(picture.at(kWidth / 4, kHeight / 2))) << "the later camera draws over the earlier one";
    // This point lies in the right half and low enough to miss the minimap image in the upper
    // corner.
    EXPECT_TRUE(isGreen(picture.at(3 * kWidth / 4, kHeight / 4))) << "outside the later camera's viewport";
    // The image sits 10..110 px from the top-right corner at a third of the reference size.
    EXPECT_TRUE(isBlue(picture.at(kWidth - 60, kHeight - 60))) << "the minimap texture in the HUD";
}

TEST_F(GlRendererTest, ACameraBehindEarlierOnesIsHiddenWhereTheWorldLiesInFront) {
    // A wide camera draws the world: a wall across the left half, 10 m ahead. A narrower one at the
    // same place draws two boxes 20 m ahead on its own layer, one behind the wall, one beside it.
    Camera& world = addCamera();
    world.fieldOfView = 100;
    // The world camera skips layer 10, so every red pixel comes from the second camera.
    world.cullingMask = ~(1u << 10);
    // The wall spans x from -20 to 0. Its right edge lies straight ahead of both cameras, so it
    // falls on the middle column under either field of view, although the two scale the scene
    // differently.
    addBox({-10, 0, 10}, kGreen, {20, 20, 0.5f});
    for (const float x : {-3.0f, 3.0f}) addBox({x, 0, 20}, kRed).setLayer(10);
    Camera& ships = addCamera();
    ships.depth = 1;
    ships.fieldOfView = 60;
    ships.cullingMask = 1u << 10;
    // Clearing only depth keeps the first camera's colours on screen, with the wall still visible
    // around the boxes.
    ships.clear = CameraClear::DepthOnly;
    // Splitting the count at the middle column tells the box behind the wall from the one beside
    // it.
    const auto redOnEachSide = [&] {
        const Picture picture = draw();
        return std::pair{picture.count(0, 0, kWidth / 2, kHeight, isRed), picture.count(kWidth / 2, 0, kWidth, kHeight, isRed)};
    };
    // Multisampled and not: the two keep the depth they test against in different places.
    for (const int level : {kBestQuality, kBestQuality + 1}) {
        drawAtQuality(level);
        ships.behindEarlierCameras = false;
        const auto [leftOnTop, rightOnTop] = redOnEachSide();
        EXPECT_GT(leftOnTop, 100) << "a camera that clears only depth draws over everything; level " << level;
        EXPECT_GT(rightOnTop, 100) << "level " << level;
        ships.behindEarlierCameras = true;
        const auto [leftBehind, rightBehind] = redOnEachSide();
        EXPECT_EQ(leftBehind, 0) << "the box behind the wall is hidden; level " << level;
        // An exact match, not a minimum: comparing depths between two different fields of view
        // must not nibble pixels off the edge of a box that nothing covers.
        EXPECT_EQ(rightBehind, rightOnTop) << "the box beside it is drawn whole; level " << level;
        EXPECT_GT(draw().count(0, 0, kWidth / 2, kHeight, isGreen), 1000) << "the wall stays; level " << level;
    }
}

TEST_F(GlRendererTest, ATextureCameraRedrawsAsOftenAsItsRefreshRateAsks) {
    addCamera();
    Camera& map = addCamera({0, 50, 0}, {0, 0, 0.01f});
    map.backgroundColor = kBlue;
    map.targetTexture = std::make_shared<RenderTexture>(RenderTexture{64, 64, "Map"});
    map.refreshRate = 0.5f; // once in two seconds: the frames of this test come far sooner
    addWidget(addCanvas(), {0.5f, 0.5f}, {}, {600, 600}).addComponent<Image>().sprite = "Map";
    EXPECT_TRUE(isBlue(draw().at(kWidth / 2, kHeight / 2)));
    // The new background can only appear once the camera redraws its texture, which makes the
    // colour in the HUD tell whether it did.
    map.backgroundColor = kGreen;
    EXPECT_TRUE(isBlue(draw().at(kWidth / 2, kHeight / 2))) << "the image keeps the last picture until the next is due";
    map.refreshRate = 0;
    EXPECT_TRUE(isGreen(draw().at(kWidth / 2, kHeight / 2))) << "a rate of 0 draws every frame";
}

TEST_F(GlRendererTest, EveryQualityLevelFillsTheWindowAndKeepsTheHudSharp) {
    Camera& camera = addCamera();
    camera.backgroundColor = kBlue;
    Node& canvas = addCanvas();
    // A one-pixel-wide bar at a third of the reference size: soft edges would show a scaled HUD.
    addWidget(canvas, {0.5f, 0.5f}, {}, {3, 600}).addComponent<Image>().color = kRed;
    for (int level = kBestQuality; level <= kLowestQuality; ++level) {
        // Each level's renderer draws the same untouched scene. No engine frame runs here;
        // render() alone has to lay out and draw what was built.
        GlRenderer atLevel(engine, RendererOptions{findUiFonts(), level});
        atLevel.render(kWidth, kHeight);
        Picture picture;
        ASSERT_TRUE(atLevel.readFrame(picture.rgba, picture.width, picture.height));
        const float scale = kRenderQualities[static_cast<std::size_t>(level)].sceneScale;
        // The scene may be drawn smaller than the window: a scale of 0.75, for example, would give
        // 640 x 0.75 = 480 columns.
        EXPECT_EQ(atLevel.stats().sceneWidth, static_cast<int>(std::lround(kWidth * scale))) << "level " << level;
        // Points one pixel in from each corner would catch a smaller scene that is not stretched
        // over the whole window.
        for (const auto& [x, y] : {std::pair{1, 1}, {kWidth - 2, 1}, {1, kHeight - 2}, {kWidth - 2, kHeight - 2}}) {
            EXPECT_TRUE(isBlue(picture.at(x, y))) << "level " << level << " corner " << x << "," << y;
        }
        // One row is read across the full width, where the bar's 3 units make one pixel. A HUD
        // drawn at scene size and stretched would leave several red pixels or paler ones.
        EXPECT_EQ(picture.count(0, kHeight / 2, kWidth, kHeight / 2 + 1, isRed), 1) << "level " << level;
    }
}

TEST_F(GlRendererTest, AnOutlineRunsRoundItsWholeBoxAndLeavesTheInsideUntouched) {
    addCamera();
    // 300x120 px at this window's third of the reference size.
    Image& frame = addWidget(addCanvas(), {0.5f, 0.5f}, {}, {900, 360}).addComponent<Image>();
    frame.sprite = "Frame";
    frame.color = kRed;
    const Picture picture = draw();
    // The box runs from column 170 to 470 and from row 120 to 240; the right and top values are
    // the first ones outside it.
    const int left = kWidth / 2 - 150, right = kWidth / 2 + 150, bottom = kHeight / 2 - 60, top = kHeight / 2 + 60;
    // The low threshold accepts faint ink, so a smoothed edge counts as drawn. The upper bounds
    // are exclusive.
    const auto inkIn = [&](int x0, int y0, int x1, int y1) { return picture.count(x0, y0, x1, y1, [](Picture::Pixel p) { return p.r > 60; }) > 0; };
    // Columns are sampled every 4 pixels, so a gap in the line shows up at its place. The 12
    // pixels next to each corner are left out because the outline curves away there.
    for (int x = left + 12; x < right - 12; x += 4) {
        EXPECT_TRUE(inkIn(x, bottom - 1, x + 1, bottom + 3)) << "bottom edge at x " << x;
        EXPECT_TRUE(inkIn(x, top - 3, x + 1, top + 1)) << "top edge at x " << x;
    }
    for (int y = bottom + 12; y < top - 12; y += 4) {
        EXPECT_TRUE(inkIn(left - 1, y, left + 3, y + 1)) << "left edge at y " << y;
        EXPECT_TRUE(inkIn(right - 3, y, right + 1, y + 1)) << "right edge at y " << y;
    }
    // Each rounded corner: ink on its arc (between the corner and the box's inside), none at the corner.
    for (const auto& [x, y, dx, dy] : {std::array{left, bottom, 1, 1}, {right, bottom, -1, 1}, {left, top, 1, -1}, {right, top, -1, -1}}) {
        // dx and dy point from the corner into the box, and min and max put the bounds in rising
        // order: for the right side, x = 470 and dx = -1 give columns 462 to 470.
        const int x0 = std::min(x, x + 8 * dx), x1 = std::max(x, x + 8 * dx), y0 = std::min(y, y + 8 * dy), y1 = std::max(y, y + 8 * dy);
        EXPECT_TRUE(inkIn(x0, y0, x1, y1)) << "corner " << x << "," << y;
        // Picks the single pixel in the very corner. As the right and top bounds lie just outside
        // the box, its last pixel there is one less: column 469 for x = 470.
        EXPECT_FALSE(inkIn(x - (dx < 0 ? 1 : 0), y - (dy < 0 ? 1 : 0), x + (dx > 0 ? 1 : 0), y + (dy > 0 ? 1 : 0))) << "corner " << x << "," << y;
    }
    EXPECT_FALSE(inkIn(left + 12, bottom + 12, right - 12, top - 12)) << "the inside";
}

TEST_F(GlRendererTest, FilledImagesShowTheirFillAmount) {
    // The origin's meaning depends on the method: for horizontal fills 0 is left and 1 right, for
    // radial ones 0 is the bottom and 2 the top. Clockwise from the bottom the sweep goes to the
    // left first, so a quarter fills the lower left; anticlockwise from the top, half fills both
    // left quarters.
    struct Case {
        const char* what;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        bool lowerLeft, lowerRight, upperLeft, upperRight; // which quarters are drawn
    };
    const Case cases[] = {
        {"horizontal from the left, half", Image::FillMethod::Horizontal, 0, true, 0.5f, true, false, true, false},
        {"horizontal from the right, half", Image::FillMethod::Horizontal, 1, true, 0.5f, false, true, false, true},
        {"vertical from the bottom, half", Image::FillMethod::Vertical, 0, true, 0.5f, true, true, false, false},
        {"radial from the bottom, clockwise, a quarter", Image::FillMethod::Radial360, 0, true, 0.25f, true, false, false, false},
        {"radial from the top, anticlockwise, half", Image::FillMethod::Radial360, 2, false, 0.5f, true, false, true, false},
        {"full", Image::FillMethod::Radial360, 0, true, 1.0f, true, true, true, true},
    };
    addCamera();
    Node& canvas = addCanvas();
    Image& image = addWidget(canvas, {0.5f, 0.5f}, {}, {600, 600}).addComponent<Image>();
    image.color = kGreen;
    image.type = Image::Type::Filled;
    // Sampling 50 pixels from the centre in both directions hits the middle of each quarter, far
    // from the fill's edges.
    const int cx = kWidth / 2, cy = kHeight / 2, d = 50; // the image spans 200 px around the centre
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.setFillAmount(c.amount);
        const Picture picture = draw();
        EXPECT_EQ(isGreen(picture.at(cx - d, cy - d)), c.lowerLeft) << c.what;
        EXPECT_EQ(isGreen(picture.at(cx + d, cy - d)), c.lowerRight) << c.what;
        EXPECT_EQ(isGreen(picture.at(cx - d, cy + d)), c.upperLeft) << c.what;
        EXPECT_EQ(isGreen(picture.at(cx + d, cy + d)), c.upperRight) << c.what;
    }
}

TEST_F(GlRendererTest, ButtonStatesAndScrollAreasShapeWhatTheHudShows) {
    addCamera();
    Node& canvas = addCanvas();
    Node& buttonNode = addWidget(canvas, {0, 0.5f}, {60, 0}, {300, 300});
    buttonNode.addComponent<Image>().color = kGreen;
    Button& button = buttonNode.addComponent<Button>();
    button.colors.disabled = {0.2f, 0.2f, 0.2f, 1};

    Node& viewport = addWidget(canvas, {1, 0.5f}, {-60, 0}, {300, 300});
    viewport.addComponent<ScrollArea>();
    Node& content = viewport.addChild("Content");
    auto& box = content.addComponent<RectTransform>();
    // 900 units make 300 pixels of content behind a viewport 100 pixels high, so it must overflow.
    box.sizeDelta = {300, 900}; // three times taller than the viewport
    content.addComponent<Image>().color = kBlue;

    Picture picture = draw();
    const int buttonX = 20 + 50, rightX = kWidth - 20 - 50; // centres of the two 100-px widgets
    EXPECT_TRUE(isGreen(picture.at(buttonX, kHeight / 2)));
    EXPECT_TRUE(isBlue(picture.at(rightX, kHeight / 2)));
    // The viewport ends at row 230 and the count begins at 240, so a smoothed edge row cannot
    // disturb it.
    EXPECT_EQ(picture.count(rightX - 40, kHeight / 2 + 60, rightX + 40, kHeight, isBlue), 0) << "content above the viewport is clipped";

    button.setInteractable(false);
    picture = draw();
    const Picture::Pixel disabled = picture.at(buttonX, kHeight / 2);
    // Only one frame passes after the change, so the tint has to show at once.
    EXPECT_LT(disabled.g, 80) << "the disabled tint darkens the button's image";
}

TEST_F(GlRendererTest, BloomSpreadsLightAroundEmissiveMeshes) {
    addCamera();
    // Half a metre at this distance is about 16 pixels, so the box ends well before the point that
    // haloAt() reads 28 pixels from the middle; light found there is glow.
    addBox({0, 0, 10}, {0.2f, 0.6f, 1.0f, 1}, {1, 1, 1}, 4.0f);
    PostEffects& effects = scene.createRoot("Effects").addComponent<PostEffects>();
    effects.bloom = BloomEffect{};
    // Both effects exist from the start and are switched by their enabled flags, so each can be
    // tested alone or with the other.
    effects.motionBlur = MotionBlurEffect{false, 0.8f};
    const auto haloAt = [&](int frames = 1) { return draw(frames).at(kWidth / 2 + 28, kHeight / 2).brightest(); }; // beside the box
    // The full look adds the glow over the window; the lowest level onto the scene, before its motion blur.
    for (const int level : {kBestQuality, kLowestQuality}) {
        drawAtQuality(level);
        effects.bloom->enabled = false;
        const int off = haloAt();
        effects.bloom->enabled = true;
        const int on = haloAt();
        EXPECT_LT(off, 10) << "level " << level;
        EXPECT_GT(on, off + 20) << "level " << level;
        effects.motionBlur->enabled = true;
        // Motion blur feeds earlier frames into the next one. If the glow were added again on
        // every pass, 30 frames of a still scene would grow steadily brighter than the single
        // frame in on.
        EXPECT_NEAR(haloAt(30), on, 6) << "a still picture's glow does not pile up in the blur; level " << level;
        // Switched off again so that the next level's first reading holds neither blur nor glow.
        effects.motionBlur->enabled = false;
    }
}

TEST_F(GlRendererTest, TextKeepsItsLookFrameAfterFrameAndAfterTheGlyphAtlasStartsOver) {
    addCamera();
    Node& hud = addCanvas();
    Text& label = addWidget(hud, {0.5f, 0.5f}, {}, {1800, 600}).addComponent<Text>();
    // Large text makes the comparison strict: a glyph that moves or is baked differently changes
    // many pixels.
    label.fontSize = 130;
    // The large glyph takes the atlas's first shelf, the small ones sit on the next, under it.
    label.setText("<size=420>W</size>Lap 2/3 @%&");
    const Picture before = draw();
    EXPECT_GT(before.count([](Picture::Pixel p) { return p.brightest() > 200; }), 2000) << "the text is drawn";
    // The pictures are compared byte for byte, so even a shift of part of a pixel fails.
    EXPECT_EQ(draw(3).rgba, before.rgba) << "frames that bake nothing new draw the same text";
    // Hundreds of large glyphs, more than the atlas holds: it fills and starts over, baking the
    // label's glyphs afresh where others lay.
    std::string flood;
    // Sizes 600, 636, 672, 708 and 744 give five sets of the 94 printable characters, each glyph
    // needing its own place in the atlas at every size.
    for (int size = 600; size < 770; size += 36) {
        flood += "<size=" + std::to_string(size) + ">";
        // A '<' would open a tag and swallow the text after it, so a space stands in for it.
        for (char c = '!'; c <= '~'; ++c) flood += c == '<' ? ' ' : c;
        flood += "</size>";
    }
    Node& floodCanvas = addCanvas();
    addWidget(floodCanvas, {0.5f, 0.5f}, {}, {1920, 1080}).addComponent<Text>().setText(flood);
    draw(3);
    // With the flood hidden, the label is alone on screen again and can be compared with the first
    // picture. Its old places in the atlas may hold other glyphs by now, so it must have been
    // baked again correctly.
    floodCanvas.setActive(false);
    const Picture after = draw(2);
    EXPECT_EQ(after.rgba, before.rgba);
}

TEST_F(GlRendererTest, MotionBlurLeavesATraceOfTheLastFrames) {
    addCamera();
    Node& box = addBox({0, 0, 10}, Color::white());
    PostEffects& effects = scene.createRoot("Effects").addComponent<PostEffects>();
    effects.motionBlur = MotionBlurEffect{false, 0.8f};
    // Three frames with the box in the middle fill the blur's memory; then the box jumps 5 m, some
    // 150 pixels, and one frame is drawn. Whatever is still bright in the middle comes from the
    // earlier frames.
    const auto traceAfterMove = [&](bool blurred) {
        effects.motionBlur->enabled = blurred;
        box.setPosition({0, 0, 10});
        draw(3);
        box.setPosition({5, 0, 10});
        return draw().at(kWidth / 2, kHeight / 2).brightest();
    };
    EXPECT_LT(traceAfterMove(false), 10);
    EXPECT_GT(traceAfterMove(true), 100);
}

TEST_F(GlRendererTest, ParticlesGlowWhereTheyAreAndGoWithThem) {
    addCamera();
    Node& node = scene.createRoot("Sparks");
    node.setPosition({0, 0, 8});
    ParticleEmitter& emitter = node.addComponent<ParticleEmitter>(100);
    emitter.playOnAwake = false;
    // Without speed all particles stay on the node, so the 20 sprites of the burst overlap in one
    // bright patch in the middle of the picture.
    emitter.startSpeed = 0;
    emitter.startSize = 2;
    emitter.lifetime = 10;
    emitter.color = {1, 0.6f, 0.1f, 1};
    // Asking for more red than blue matches the orange of the particles and rejects any neutral
    // grey.
    const auto glowing = [](Picture::Pixel p) { return p.r > 60 && p.r > p.b; };
    EXPECT_EQ(draw().count(glowing), 0);
    emitter.burst(20);
    EXPECT_GT(draw().count(glowing), 200);
    // The lifetime of 10 s has hardly begun, so only clear() can have removed the particles.
    emitter.clear();
    EXPECT_EQ(draw().count(glowing), 0);
}

TEST_F(GlRendererTest, GridLinesFollowTheSurfaceCoordinates) {
    addCamera();
    // A 10 m square facing the camera 10 m away, its surface coordinates in metres.
    Mesh square;
    appendPolygon(square, {{-5, -5, 10}, {5, -5, 10}, {5, 5, 10}, {-5, 5, 10}}, {0, 0, -1});
    // One uv for each position, in the same order, so that u equals x and v equals y in metres and
    // the grid can be measured on screen.
    for (const Vec3& p : square.positions) square.uvs.push_back({p.x, p.y});
    Material lined{Color::black(), Color::black(), 0, true};
    lined.grid = {{2, 2}, 0.2f, kGreen};
    scene.createRoot("Square").addComponent<MeshRenderer>(std::make_shared<Mesh>(square), lined);
    const Picture picture = draw();
    // A metre is about 31 pixels here: the lines at u = 0 and v = 0 cross the middle of the picture.
    EXPECT_TRUE(isGreen(picture.at(kWidth / 2, kHeight / 2 + 31))) << "on the line u = 0";
    EXPECT_TRUE(isGreen(picture.at(kWidth / 2 + 31, kHeight / 2))) << "on the line v = 0";
    // 31 pixels right and up is the point (1, 1) m, the centre of a cell with lines every 2 m.
    EXPECT_LT(picture.at(kWidth / 2 + 31, kHeight / 2 + 31).brightest(), 20) << "inside a cell";
    const int lines = picture.count(kWidth / 2 - 150, kHeight / 2 - 150, kWidth / 2 + 150, kHeight / 2 + 150, isGreen);
    EXPECT_GT(lines, 300 * 300 / 10);
    EXPECT_LT(lines, 300 * 300 / 3);
}

// A painted plate square to the camera with the sun behind the camera: the highlight sits in the
// plate's middle. Paint is at most 0.75 bright, as ship liveries are.
TEST_F(GlRendererTest, GlossyPaintInFullSunTakesATightHighlightWithoutBurningToWhite) {
    addCamera();
    Environment& environment = scene.createRoot("Environment").addComponent<Environment>();
    environment.fog = false;
    Node& sun = scene.createRoot("Sun");
    sun.setRotation(lookRotation(Vec3::forward()));
    sun.addComponent<Light>();
    Node& plate = scene.createRoot("Plate");
    plate.setPosition({0, 0, 10});
    MeshRenderer& paint = plate.addComponent<MeshRenderer>(std::make_shared<Mesh>(boxMesh({12, 8, 1})), Material{});
    struct Case {
        const char* paint;
        Color color;
        // White paint has equal red and green, so 0 only asks that the highlight does not tip it
        // towards green; red paint must keep a clear lead.
        int redOverGreen; // the least the highlight leaves of the paint's hue
    };
    for (const Case& c : {Case{"white", {0.75f, 0.75f, 0.75f, 1}, 0}, Case{"red", {0.75f, 0.1f, 0.1f, 1}, 25}}) {
        paint.material.color = c.color;
        paint.material.gloss = 0;
        const Picture matte = draw();
        paint.material.gloss = 0.8f;
        const Picture glossy = draw();
        // The difference to the matte picture at the same pixel isolates the highlight from the
        // ordinary shading. Green is used because red paint has little of it, so added white light
        // shows there.
        const auto lift = [&](int dx) { return glossy.at(kWidth / 2 + dx, kHeight / 2).g - matte.at(kWidth / 2 + dx, kHeight / 2).g; };
        const Picture::Pixel middle = glossy.at(kWidth / 2, kHeight / 2);
        EXPECT_GT(lift(0), 8) << c.paint << ": the highlight shows";
        EXPECT_LT(middle.brightest(), 240) << c.paint << ": and does not clip";
        // 80 pixels from the middle is about 2.4 m along the plate, which reaches 6 m to each
        // side, so this point is still on the paint.
        EXPECT_LT(lift(80), lift(0) / 2) << c.paint << ": a spot, not the whole plate";
        EXPECT_GE(middle.r - middle.g, c.redOverGreen) << c.paint << ": the paint keeps its hue";
    }
}

TEST_F(GlRendererTest, BackdropsFollowTheEyeAndKeepTheirColourThroughFog) {
    Camera& camera = addCamera({1000, 0, 0}, {1000, 0, 10});
    // The far clip matters for the last check: left at its own position, the backdrop is about 1
    // km from the eye and out of range.
    camera.farClip = 500;
    Environment& environment = scene.createRoot("Environment").addComponent<Environment>();
    environment.fogColor = kBlue;
    environment.fogDensity = 0.02f;
    // The box stands at x = 0 while the camera is at x = 1000; it can appear straight ahead only
    // if its position is taken relative to the eye.
    Node& backdrop = addBox({0, 0, 100}, kRed, {4, 4, 4});
    backdrop.getComponent<MeshRenderer>()->followsEye = true;
    backdrop.getComponent<MeshRenderer>()->material.fogScale = 0.1f;
    // At 100 m a metre is about 3 pixels, so 8 m up puts this box 25 pixels above the middle,
    // where it is sampled below.
    addBox({1000, 8, 100}, kGreen, {4, 4, 4});
    const Picture picture = draw();
    const Picture::Pixel far = picture.at(kWidth / 2, kHeight / 2);
    EXPECT_GT(far.r, 150) << "drawn around the eye, 100 m ahead, and little fogged";
    EXPECT_LT(far.b, 80);
    const Picture::Pixel fogged = picture.at(kWidth / 2, kHeight / 2 + 25);
    EXPECT_GT(fogged.b, fogged.g) << "the plain box 100 m away is mostly fog";

    backdrop.getComponent<MeshRenderer>()->followsEye = false;
    EXPECT_LT(draw().at(kWidth / 2, kHeight / 2).r, 60) << "left where it stands, 1 km away";
}

TEST_F(GlRendererTest, ScreenshotIsAnUprightPng) {
    addCamera();
    Node& canvas = addCanvas();
    // 1920x540 units hung from the top edge cover exactly the upper half, so a picture saved
    // upside down would swap the two samples.
    Node& top = addWidget(canvas, {0.5f, 1}, {}, {1920, 540});
    top.addComponent<Image>().color = kRed;
    // The returned picture is not needed, but a frame must have been rendered for the screenshot
    // to save.
    draw();
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "hoverrace-gl" / "shot.png";
    // A picture left by an earlier run would let the test pass without a new one being written.
    // The folder is not created here, so saving must also work when it does not exist yet.
    std::filesystem::remove(file);
    ASSERT_TRUE(renderer->saveScreenshot(file));
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels fixes the layout at four bytes a pixel, whatever the file holds;
    // channels only reports the file's own count.
    unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    // Here row 0 is the first row in the file, the top of the image, unlike the rows of a Picture
    // read from the renderer.
    const auto pixel = [&](int x, int row) {
        const unsigned char* p = pixels + (static_cast<std::size_t>(row) * width + x) * 4;
        return Picture::Pixel{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(isRed(pixel(kWidth / 2, 10))) << "the first row of the file is the top of the screen";
    EXPECT_FALSE(isRed(pixel(kWidth / 2, kHeight - 10)));
    stbi_image_free(pixels);
}

} // namespace
} // namespace hr
