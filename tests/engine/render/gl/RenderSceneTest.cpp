/*
 * Builds small scenes in a real engine and checks what RenderScene gathers from them and what
 * CameraView lets through, with no drawing involved. Nodes and components are set up first, then
 * `collect` walks the engine and the tests read back its meshes, cameras, canvases and
 * environment. Collecting reads the state of that moment, so a later change needs another
 * `collect`. The culling test stands apart: it builds a view straight from a camera and asks it
 * about spheres.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/RenderScene.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <memory>

namespace hr {
namespace {

// `scene` refers into `engine`, so `engine` has to be declared first: members are initialised in
// declaration order.
struct RenderSceneTest : ::testing::Test {
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Scene");
    RenderScene collected;
};

TEST_F(RenderSceneTest, MeshesCarryTheWorldMatrixOfTheirNodes) {
    Node& parent = scene.createRoot("Parent");
    parent.setPosition({10, 0, 0});
    parent.setRotation(fromHeading(90));
    parent.setLocalScale({2, 2, 2});
    Node& child = parent.addChild("Child");
    // Scaled by 2 this offset is (0, 2, 10); the parent's 90 degree turn swings its z onto x,
    // giving (10, 2, 0), and the parent's own x of 10 makes (20, 2, 0).
    child.setLocalPosition({0, 1, 5});
    child.setLayer(8);
    child.addComponent<MeshRenderer>(std::make_shared<Mesh>(boxMesh({1, 1, 1})), Material{});
    Node& hidden = scene.createRoot("Hidden");
    hidden.addComponent<MeshRenderer>(std::make_shared<Mesh>(boxMesh({1, 1, 1})), Material{});
    hidden.setActive(false);
    // Neither an inactive node nor a renderer without a mesh may yield a draw, which leaves the
    // child's as the single one.
    scene.createRoot("NoMesh").addComponent<MeshRenderer>();

    collected.collect(engine);
    ASSERT_EQ(collected.meshes().size(), 1u);
    const MeshDraw& draw = collected.meshes()[0];
    EXPECT_EQ(draw.layer, 8);
    const Vec3 origin = transformPoint(draw.world, {});
    const Vec3 expected = child.position();
    EXPECT_NEAR(origin.x, expected.x, 1e-4f);
    EXPECT_NEAR(origin.y, expected.y, 1e-4f);
    EXPECT_NEAR(origin.z, expected.z, 1e-4f);
    EXPECT_NEAR(expected.x, 20, 1e-4f) << "five metres ahead of a parent turned right, doubled";
}

TEST_F(RenderSceneTest, CamerasByDepthAndRootCanvasesBySortOrder) {
    // The value 2 appears twice so that the order of ties shows; the first camera made is also the
    // first root.
    const float depths[] = {2, -1, 2, 0};
    for (float depth : depths) scene.createRoot("Camera").addComponent<Camera>().depth = depth;
    scene.createRoot("Off").addComponent<Camera>().setEnabled(false);
    Node& top = scene.createRoot("Top");
    top.addComponent<Canvas>().sortOrder = 5;
    top.addChild("Nested").addComponent<Canvas>().sortOrder = -10;
    scene.createRoot("Bottom").addComponent<Canvas>().sortOrder = 1;

    collected.collect(engine);
    ASSERT_EQ(collected.cameras().size(), 4u);
    const float sorted[] = {-1, 0, 2, 2};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(collected.cameras()[i]->depth, sorted[i]);
    EXPECT_EQ(&collected.cameras()[2]->node(), scene.roots()[0].get()) << "equal depths keep scene order";
    ASSERT_EQ(collected.canvases().size(), 2u) << "a canvas inside another is drawn as part of it";
    EXPECT_EQ(collected.canvases()[0]->sortOrder, 1);
    EXPECT_EQ(collected.canvases()[1]->sortOrder, 5);
}

TEST_F(RenderSceneTest, TheActiveScenesEnvironmentWins) {
    Scene& other = engine.scenes().createEmpty("Other");
    Environment& first = scene.createRoot("Environment").addComponent<Environment>();
    Environment& second = other.createRoot("Environment").addComponent<Environment>();
    engine.scenes().setActiveScene(other);
    collected.collect(engine);
    EXPECT_EQ(collected.environment(), &second);
    engine.scenes().setActiveScene(scene);
    collected.collect(engine);
    EXPECT_EQ(collected.environment(), &first);
}

TEST(CameraViewTest, CullingKeepsWhatTheFrustumMayShow) {
    Engine engine;
    Node& node = engine.scenes().createEmpty("View").createRoot("Camera");
    Camera& camera = node.addComponent<Camera>();
    camera.fieldOfView = 60;
    camera.farClip = 100;
    const CameraView view = CameraView::of(camera, 1600, 900);
    // With the far clip at 100, a sphere at 103 with radius 5 reaches back to 98 and counts as
    // shown, while one at 110 starts at 105 and does not. The last case ends at 0.15, so it relies
    // on the camera's default near clip lying beyond that.
    const struct {
        const char* what;
        Vec3 centre;
        float radius;
        bool shown;
    } cases[] = {
        {"ahead", {0, 0, 50}, 1, true},
        {"behind", {0, 0, -5}, 1, false},
        {"beyond the far clip", {0, 0, 110}, 5, false},
        {"reaching over the far clip", {0, 0, 103}, 5, true},
        {"far to the right", {80, 0, 20}, 1, false},
        {"straddling the left edge", {-20, 0, 20}, 10, true},
        {"nearer than the near clip", {0, 0, 0.1f}, 0.05f, false},
    };
    for (const auto& c : cases) EXPECT_EQ(view.mayShow(c.centre, c.radius), c.shown) << c.what;
    EXPECT_EQ(view.viewport.width, 1600);
    EXPECT_EQ(view.viewport.height, 900);
}

} // namespace
} // namespace hr
