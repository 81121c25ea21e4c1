/*
 * Checks the parts of Camera and MeshRenderer that need no graphics context: the layer test, the
 * aspect ratio, the view and projection matrices and the conditions for being drawn. The
 * components are attached to nodes of a scene inside a real Engine, because a camera's view and a
 * renderer's visibility depend on the node they sit on. Fields are changed directly and the
 * answers asked for again, with no frame run in between.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hr {
namespace {

struct RenderComponentsTest : ::testing::Test {
    Engine engine;
    // The scene belongs to the engine and this is a reference into it, so engine has to stay
    // declared above.
    Scene& scene = engine.scenes().createEmpty("Test");
};

TEST_F(RenderComponentsTest, CameraDefaultsDrawEveryLayerToTheWholeScreen) {
    const Camera& camera = scene.createRoot("Camera").addComponent<Camera>();
    EXPECT_EQ(camera.fieldOfView, 60);
    EXPECT_EQ(camera.clear, CameraClear::Sky);
    EXPECT_EQ(camera.targetTexture, nullptr);
    EXPECT_LT(camera.nearClip, camera.farClip);
    for (int layer = 0; layer < 32; ++layer) EXPECT_TRUE(camera.rendersLayer(layer)) << layer;
    EXPECT_FLOAT_EQ(camera.aspect(1920, 1080), 16.0f / 9.0f);
}

TEST_F(RenderComponentsTest, CullingMaskSelectsLayers) {
    Camera& camera = scene.createRoot("Camera").addComponent<Camera>();
    camera.cullingMask = (1u << 0) | (1u << 8) | (1u << 31);
    const struct {
        // Layers 0 to 31 are bits of the mask. The numbers -1 and 32 have no bit, and shifting a
        // 32-bit value by them is undefined in C++, so they must be answered with false and not
        // reach a shift.
        int layer;
        bool drawn;
    } cases[] = {{0, true}, {1, false}, {8, true}, {9, false}, {31, true}, {-1, false}, {32, false}};
    for (const auto& c : cases) EXPECT_EQ(camera.rendersLayer(c.layer), c.drawn) << "layer " << c.layer;
}

TEST_F(RenderComponentsTest, AspectFollowsTheTargetTextureAndViewport) {
    Camera& minimap = scene.createRoot("MinimapCamera").addComponent<Camera>();
    minimap.targetTexture = std::make_shared<RenderTexture>(RenderTexture{512, 256, "Minimap"});
    EXPECT_FLOAT_EQ(minimap.aspect(1920, 1080), 2.0f) << "the texture's shape, not the screen's";
    // Half the width of a 512x256 texture at full height is 256x256, hence the aspect of 1.
    minimap.viewport = {{0, 0}, {0.5f, 1}};
    EXPECT_FLOAT_EQ(minimap.aspect(1920, 1080), 1.0f);
    minimap.targetTexture = nullptr;
    // A height of 0 would make the ratio a division by zero, which is why a fallback is needed.
    minimap.viewport = {{0, 0}, {1, 0}};
    EXPECT_FLOAT_EQ(minimap.aspect(1920, 1080), 1.0f) << "an empty viewport falls back to square";
}

TEST_F(RenderComponentsTest, ViewMatrixLooksAlongTheNodesForwardAxis) {
    Node& rig = scene.createRoot("Rig");
    rig.setPosition({3, 2, 1});
    rig.setRotation(fromHeading(90)); // facing +x
    // The camera's own node is left unmoved under the rig, so the view matrix has to be built from
    // the world pose, not the local one.
    Camera& camera = rig.addChild("EnvironmentCamera").addComponent<Camera>();
    const Mat4 view = camera.viewMatrix();
    const Vec3 ahead = transformPoint(view, Vec3{3 + 5, 2, 1});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_NEAR(ahead.z, -5, 1e-5f) << "GL view space looks down -z";
    const Vec3 above = transformPoint(view, Vec3{3, 2 + 1, 1});
    EXPECT_NEAR(above.y, 1, 1e-5f);

    // A wider view squeezes the same point towards the centre of the picture.
    const Vec3 offAxis = transformPoint(view, Vec3{3 + 5, 2, 1 + 1});
    camera.fieldOfView = 60;
    // Perspective scales x by the inverse tangent of half the angle: about 1.73 at 60 degrees and
    // 0.84 at 100. The aspect of 1 makes the horizontal and vertical angles equal, and abs drops
    // the side on which the point lies.
    const float narrow = std::abs(transformPoint(camera.projectionMatrix(1), offAxis).x);
    camera.fieldOfView = 100;
    const float wide = std::abs(transformPoint(camera.projectionMatrix(1), offAxis).x);
    EXPECT_LT(wide, narrow);
}

TEST_F(RenderComponentsTest, MeshRendererIsDrawnOnlyWithAMeshWhileActive) {
    const auto box = std::make_shared<const Mesh>(boxMesh({1, 1, 1}));
    Node& node = scene.createRoot("Ship");
    MeshRenderer& renderer = node.addComponent<MeshRenderer>();
    EXPECT_FALSE(renderer.isDrawn()) << "no mesh";
    // A mesh that is set but holds no geometry counts as no mesh, so testing the pointer alone
    // would not do.
    renderer.mesh = std::make_shared<const Mesh>();
    EXPECT_FALSE(renderer.isDrawn()) << "empty mesh";
    renderer.mesh = box;
    EXPECT_TRUE(renderer.isDrawn());
    renderer.setEnabled(false);
    EXPECT_FALSE(renderer.isDrawn()) << "disabled";
    // Enabled again first, so that the inactive node is the one reason left for not drawing.
    renderer.setEnabled(true);
    node.setActive(false);
    EXPECT_FALSE(renderer.isDrawn()) << "inactive node";
}

} // namespace
} // namespace hr
