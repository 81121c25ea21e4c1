#pragma once
#include "engine/render/gl/GlProgram.h"

namespace hr {

struct CameraView;
struct WorldLook;

/// The sky behind everything: the horizon colour rising into the top colour, fading into the
/// fog colour below the horizon. Drawn after the opaque meshes, on the far plane, so only the
/// pixels they left are shaded.
class GlSkyPass {
public:
    GlSkyPass();
    void draw(const CameraView& view, const WorldLook& look);

private:
    GlProgram program_;
    GlObject emptyVertexArray_;
    GLint inverseViewProjection_, eye_, top_, horizon_, below_;
};

} // namespace hr
