#pragma once
#include "engine/render/gl/GlProgram.h"

#include <cstdint>
#include <vector>

namespace hr {

class RenderScene;
struct CameraView;
struct WorldLook;

/// Live particles of one camera's layers as glowing camera-facing discs, added onto the picture.
class GlParticlePass {
public:
    GlParticlePass();
    /// Returns how many particles it drew.
    int draw(const RenderScene& scene, const CameraView& view, std::uint32_t cullingMask, const WorldLook& look);

private:
    struct Instance {
        float position[3];
        float size;
        float color[4];
    };

    void gather(const RenderScene& scene, std::uint32_t cullingMask);

    GlProgram program_;
    GlObject vertexArray_;
    GlObject instanceBuffer_;
    std::size_t bufferCapacity_ = 0;
    GLint viewProjection_, view_, eye_, fogDensity_;
    std::vector<Instance> instances_;
};

} // namespace hr
