#pragma once
#include "engine/math/Mat4.h"
#include "engine/render/gl/GlProgram.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace hr {

class GlMeshCache;
class RenderScene;
struct CameraView;
struct WorldLook;

/// What an earlier camera left in the target, so a later camera's meshes can hide behind it.
struct Occluder {
    /// The earlier camera's depth, single-sampled.
    GLuint depthTexture = 0;
    Mat4 viewProjection;
    float nearClip = 0.3f;
    float farClip = 1000;
    /// The earlier camera's viewport, in 0..1 of the target (x, y, width, height).
    float viewport[4] = {0, 0, 1, 1};
};

/// Lit, fogged meshes of one camera in two steps: the opaque ones near to far (so the software
/// renderer's depth test skips most hidden pixels), then the see-through ones far to near. With
/// an occluder, a mesh's points that the earlier camera saw something in front of are left out,
/// judged where each point lies in the world, so cameras with different fields of view agree.
class GlMeshPass {
public:
    GlMeshPass();
    ~GlMeshPass();

    /// Draws the opaque meshes on the camera's layers and notes the see-through ones; returns how
    /// many meshes of both kinds lie in view. Unglossy, no surface shines (the cheap look).
    int drawOpaque(const RenderScene& scene, const CameraView& view, std::uint32_t cullingMask, const WorldLook& look,
                   GlMeshCache& meshes, const Occluder* occluder = nullptr, bool glossy = true);
    /// Draws the see-through meshes the last drawOpaque noted, with the same camera and occluder.
    void drawSeeThrough(const RenderScene& scene, GlMeshCache& meshes);

    struct Program;

private:
    struct InView {
        std::size_t index;
        float distance;
    };

    static std::size_t programIndex(bool occluded, bool glossy);
    const Program& programFor(const Occluder* occluder, bool glossy);
    void drawOne(const Program& program, const RenderScene& scene, std::size_t index, GlMeshCache& meshes) const;
    void useProgram(const Program& program) const;

    // By programIndex; each built the first time it draws.
    std::array<std::unique_ptr<Program>, 4> programs_;
    std::vector<InView> opaque_;
    std::vector<InView> seeThrough_;
    // The camera of the last drawOpaque, for its see-through meshes.
    const Program* program_ = nullptr;
    const CameraView* view_ = nullptr;
    const WorldLook* look_ = nullptr;
    const Occluder* occluder_ = nullptr;
};

} // namespace hr
