#pragma once
#include "engine/render/gl/GlApi.h"

namespace hr {

// The one place the world's axes meet GL's. The world is left-handed (x right, y up, z forward);
// GL's view space is right-handed and looks down -z. Camera::viewMatrix (through Mat4::lookAt)
// flips z once, which mirrors the picture back the right way round; everything else (model
// matrices, normals, light directions, the sky) stays in world axes. The mirror also turns the
// mesh rule "front faces wind clockwise seen from the front" into clockwise on screen, so GL is
// told that clockwise is the front.

/// GL's front-face winding for meshes that follow Mesh's winding rule.
inline constexpr GLenum kWorldFrontFace = GL_CW;

} // namespace hr
