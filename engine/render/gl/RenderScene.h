#pragma once
#include "engine/math/Mat4.h"

#include <vector>

namespace hr {

class Camera;
class Canvas;
class Engine;
class Environment;
class Light;
class MeshRenderer;
class Node;
class ParticleEmitter;
class PostEffects;

/// One mesh to draw, with its node's world matrix and layer.
struct MeshDraw {
    const MeshRenderer* renderer;
    Mat4 world;
    int layer;
};

/// One particle emitter with live particles, and its node's layer.
struct EmitterDraw {
    const ParticleEmitter* emitter;
    int layer;
};

/// What one frame draws, gathered in one walk over the loaded scenes: cameras by depth, meshes,
/// emitters, the light, the look of the surroundings, the full-screen effects and the root
/// canvases by sort order. Its lists keep their storage and start with room for a race's, so a
/// race's frames allocate nothing even as its particle emitters come alive one by one.
class RenderScene {
public:
    RenderScene();
    void collect(Engine& engine);

    /// Active cameras in increasing depth (equal depths in scene order).
    const std::vector<const Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshDraw>& meshes() const { return meshes_; }
    const std::vector<EmitterDraw>& emitters() const { return emitters_; }
    /// Root canvases in increasing sort order (equal orders in scene order), drawn in that order.
    const std::vector<const Canvas*>& canvases() const { return canvases_; }
    /// The first active light; null when the scene has none (ambient and emission only).
    const Light* light() const { return light_; }
    /// The active scene's environment, else the first one loaded; null for none.
    const Environment* environment() const { return environment_; }
    const PostEffects* postEffects() const { return postEffects_; }

private:
    void visit(const Node& node, const Mat4& parentWorld, bool underCanvas, bool inActiveScene);
    void take(const Node& node, const Mat4& world, bool& underCanvas, bool inActiveScene);

    std::vector<const Camera*> cameras_;
    std::vector<MeshDraw> meshes_;
    std::vector<EmitterDraw> emitters_;
    std::vector<const Canvas*> canvases_;
    const Light* light_ = nullptr;
    const Environment* environment_ = nullptr;
    bool environmentFromActiveScene_ = false;
    const PostEffects* postEffects_ = nullptr;
};

} // namespace hr
