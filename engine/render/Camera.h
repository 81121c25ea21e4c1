#pragma once
#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <memory>

namespace hr {

/// What a camera does with its target before drawing.
enum class CameraClear { Sky, SolidColor, DepthOnly };

/// A view into the world from its node: perspective, clipping, draw order, layers and target.
class Camera : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60;
    /// On a drawn area narrower than this width over height, the camera keeps the width of view it
    /// has at this shape and shows more above and below instead, as the screens keep their whole
    /// layout in view; 0 keeps the vertical field of view on every shape.
    float keepsWidthBelowAspect = 0;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// Cameras draw in increasing depth; a later camera draws over an earlier one.
    float depth = 0;
    /// Bit n set: nodes on layer n are drawn.
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    CameraClear clear = CameraClear::Sky;
    /// Used by CameraClear::SolidColor.
    Color backgroundColor = Color::black();
    /// Part of the target drawn into, in 0..1 of its width and height.
    Rect viewport{{0, 0}, {1, 1}};
    /// Null draws to the screen; the minimap camera draws into a texture.
    std::shared_ptr<RenderTexture> targetTexture;
    /// Pictures a second drawn into targetTexture (0: every frame); in between its image keeps
    /// the last one. Maps and mirrors seldom need the full frame rate.
    float refreshRate = 0;
    /// Hides this camera's meshes behind what the cameras before it drew into the same target,
    /// judged at each point's place in the world, so a camera with its own field of view (the
    /// ship over the surroundings) still goes behind hills and posts. Its meshes get a depth
    /// buffer of their own, cleared as `clear` says.
    bool behindEarlierCameras = false;

    bool rendersLayer(int layer) const;
    /// Width over height of the drawn area: the target texture's, else the screen's.
    float aspect(int screenWidth, int screenHeight) const;
    /// World to view, from the node's position and rotation (see Mat4::lookAt for the axes).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(float aspect) const;
    /// The vertical field of view drawn at that shape, in degrees.
    float verticalFieldOfView(float aspect) const;
};

} // namespace hr
