#pragma once
#include "engine/render/gl/GlProgram.h"

#include <cstdint>
#include <vector>

namespace hr {

class GlMeshCache;
class RenderScene;
struct CameraView;
struct WorldLook;

/// Lit, fogged meshes of one camera: opaque ones first, then see-through ones far to near.
class GlMeshPass {
public:
    GlMeshPass();

    /// Draws the scene's meshes on the camera's layers; returns how many it drew.
    int draw(const RenderScene& scene, const CameraView& view, std::uint32_t cullingMask, const WorldLook& look, GlMeshCache& meshes);

private:
    struct SeeThrough {
        std::size_t index;
        float distance;
    };

    void setFrameUniforms(const CameraView& view, const WorldLook& look) const;
    void drawOne(const RenderScene& scene, std::size_t index, GlMeshCache& meshes) const;

    GlProgram program_;
    GLint viewProjection_, model_, normalMatrix_, eye_, color_, emission_, unlit_;
    GLint lightDirection_, lightColor_, ambient_, fogColor_, fogDensity_;
    std::vector<SeeThrough> seeThrough_;
};

} // namespace hr
