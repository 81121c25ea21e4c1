#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/QualityGovernor.h"
#include "engine/render/gl/CameraView.h"
#include "engine/render/gl/GlFramebuffer.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshPass.h"
#include "engine/render/gl/GlParticlePass.h"
#include "engine/render/gl/GlPostProcess.h"
#include "engine/render/gl/GlSkyPass.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/render/gl/PngFile.h"
#include "engine/render/gl/RenderScene.h"
#include "engine/render/gl/UiDrawList.h"
#include "engine/render/gl/UiFont.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/render/gl/WorldLook.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

namespace hr {
namespace {

using Clock = std::chrono::steady_clock;

// About ten seconds at 60 frames per second.
constexpr std::int64_t kSweepEveryFrames = 600;

// A camera's render texture, the target it is drawn into and when it last was.
struct TextureTarget {
    // The weak reference lets a render texture die while its target is still listed here.
    std::weak_ptr<RenderTexture> texture;
    // Used for comparison only. A new texture may reuse a dead one's address, so a match counts
    // only while the weak reference is alive.
    const RenderTexture* key;
    GlFramebuffer target;
    std::optional<Clock::time_point> drawnAt;
};

// The viewport is in fractions of the target. One starting at 0.5 with size 0.5 reaches the far
// edge but fails the test on its near edge.
bool coversTarget(const Camera& camera) {
    const Rect& area = camera.viewport;
    return area.min.x <= 0 && area.min.y <= 0 && area.min.x + area.size.x >= 1 && area.min.y + area.size.y >= 1;
}

// A camera that paints every pixel of the target hides whatever earlier cameras drew.
bool paintsOverEverything(const Camera& camera) {
    return camera.clear != CameraClear::DepthOnly && !camera.behindEarlierCameras && coversTarget(camera);
}

// A rate of zero or less means every frame. At a rate of 10 the camera waits until 0.1 seconds
// have passed, and a target never drawn is due at once.
bool due(const Camera& camera, const TextureTarget& target, Clock::time_point now) {
    if (camera.refreshRate <= 0 || !target.drawnAt) return true;
    return std::chrono::duration<float>(now - *target.drawnAt).count() >= 1.0f / camera.refreshRate;
}

} // namespace

struct GlRenderer::Impl final : SpriteTextures {
    Impl(Engine& engine, const RendererOptions& options)
        : engine(engine), fixedQuality(options.quality), font(options.fonts), painter(font) {
        textureTargets.reserve(8);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
#ifdef GL_DRAW_BUFFER // WebGL cannot be asked; its window reads as GL_BACK
        // The answer belongs to the bound framebuffer, hence the switch to 0 above. readFrame()
        // reads from this buffer later.
        glGetIntegerv(GL_DRAW_BUFFER, &windowBuffer);
#endif
    }

    void render(int width, int height);
    int chooseQuality(Clock::time_point now);
    void drawTextureCameras(const WorldLook& look, Clock::time_point now);
    /// Draws the screen's cameras; returns the single-sampled target holding the picture.
    const GlFramebuffer& drawScene(int width, int height, const RenderQuality& quality, const WorldLook& look);
    void drawCamera(const Camera& camera, const GlFramebuffer& target, const WorldLook& look, const Occluder* occluder = nullptr);
    Occluder occluderFor(const Camera& camera, bool multisampled);
    const GlFramebuffer* targetBehind(bool multisampled);
    TextureTarget& targetFor(const std::shared_ptr<RenderTexture>& texture);
    void sweep();
    bool find(std::string_view name, Texture& found) const override;

    Engine& engine;
    int fixedQuality;
    QualityGovernor governor;
    std::optional<Clock::time_point> lastFrameAt;
    float waitedSinceLastFrame = 0;
    int scenesBuiltSeen = 0;
    RenderScene scene;
    GlMeshCache meshes;
    GlSkyPass sky;
    GlMeshPass meshPass;
    GlParticlePass particlePass;
    GlPostProcess post;
    UiFont font;
    UiPainter painter;
    UiDrawList ui;
    GlUiPass uiPass;
    GlFramebuffer world;    // the scene's colour and the depth of the cameras that paint it
    GlFramebuffer overlay;  // single-sampled, the same colour with a depth of its own for cameras drawn behind earlier ones
    GlFramebuffer resolved; // the multisampled world's colour and depth, single-sampled
    const Camera* worldCamera = nullptr; // the last camera that drew into `world` this frame
    bool depthResolved = false;
    bool glossy = true; // this frame's level lets surfaces shine
    std::vector<TextureTarget> textureTargets;
    RenderStats stats;
    GLint windowBuffer = GL_BACK;
    int frameWidth = 0;
    int frameHeight = 0;
    std::int64_t framesDrawn = 0;
};

// The returned reference lasts only until the next call, which may add an entry and move the
// others.
TextureTarget& GlRenderer::Impl::targetFor(const std::shared_ptr<RenderTexture>& texture) {
    auto found = std::find_if(textureTargets.begin(), textureTargets.end(),
                              [&](const TextureTarget& each) { return each.key == texture.get() && !each.texture.expired(); });
    if (found == textureTargets.end()) {
        textureTargets.push_back({texture, texture.get(), {}, std::nullopt});
        found = textureTargets.end() - 1;
    }
    // The current size is passed on every call, so a texture whose width or height has changed is
    // not drawn at its old size.
    found->target.ensure(texture->width, texture->height, GlFramebuffer::Depth::Buffer);
    return *found;
}

// Lets the UI show a render texture by name. Targets not drawn yet are passed over, since their
// content is undefined; with duplicate names the earliest usable entry wins.
bool GlRenderer::Impl::find(std::string_view name, Texture& found) const {
    for (const TextureTarget& each : textureTargets) {
        const std::shared_ptr<RenderTexture> texture = each.texture.lock();
        if (texture && texture->name == name && each.target.ready() && each.drawnAt) {
            found = {each.target.colorTexture(), each.target.width(), each.target.height()};
            return true;
        }
    }
    return false;
}

void GlRenderer::Impl::drawCamera(const Camera& camera, const GlFramebuffer& target, const WorldLook& look, const Occluder* occluder) {
    if (!target.ready()) return;
    const CameraView view = CameraView::of(camera, target.width(), target.height());
    const PixelRect& area = view.viewport;
    if (area.width <= 0 || area.height <= 0) return;
    target.bind();
    glViewport(area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glDepthMask(GL_TRUE);
    if (camera.clear == CameraClear::SolidColor) {
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    stats.meshes += meshPass.drawOpaque(scene, view, camera.cullingMask, look, meshes, occluder, glossy);
    // The sky fills only what the opaque meshes left, so the depth test spares it most pixels.
    if (camera.clear == CameraClear::Sky) sky.draw(view, look);
    glDisable(GL_SCISSOR_TEST);
    meshPass.drawSeeThrough(scene, meshes);
    stats.particles += particlePass.draw(scene, view, camera.cullingMask, look);
    ++stats.cameras;
}

void GlRenderer::Impl::drawTextureCameras(const WorldLook& look, Clock::time_point now) {
    for (const Camera* camera : scene.cameras()) {
        if (!camera->targetTexture) continue;
        TextureTarget& target = targetFor(camera->targetTexture);
        if (!due(*camera, target, now)) continue;
        // No occluder is passed: each texture camera clears its own depth and tests only against
        // what it draws itself.
        drawCamera(*camera, target.target, look);
        target.drawnAt = now;
    }
}

// Describes the depth that a camera behind the world must respect. The argument is the camera that
// drew that depth, not the one about to be drawn, because its matrix and clip planes are what give
// the stored values their meaning.
Occluder GlRenderer::Impl::occluderFor(const Camera& camera, bool multisampled) {
    if (multisampled && !depthResolved) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, world.id());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.id());
        // Depth can be blitted only with nearest filtering, and a multisampled source needs equal
        // rectangles on both sides.
        glBlitFramebuffer(0, 0, world.width(), world.height(), 0, 0, world.width(), world.height(), GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        depthResolved = true;
    }
    const CameraView view = CameraView::of(camera, world.width(), world.height());
    Occluder occluder;
    occluder.depthTexture = multisampled ? resolved.depthTexture() : world.depthTexture();
    occluder.viewProjection = view.viewProjection;
    occluder.nearClip = camera.nearClip;
    occluder.farClip = camera.farClip;
    const Rect& area = camera.viewport;
    const float viewport[4] = {area.min.x, area.min.y, area.size.x, area.size.y};
    std::copy(std::begin(viewport), std::end(viewport), occluder.viewport);
    return occluder;
}

// A camera drawn behind earlier ones is tested against their depth while writing a depth of its
// own. Multisampled, their depth is read from its resolved copy, so the world's own depth buffer is
// free to reuse; single-sampled, it is the texture being read, and the overlay brings another.
const GlFramebuffer* GlRenderer::Impl::targetBehind(bool multisampled) {
    if (multisampled) return &world;
    return overlay.ensureSharingColor(world) ? &overlay : nullptr;
}

const GlFramebuffer& GlRenderer::Impl::drawScene(int width, int height, const RenderQuality& quality, const WorldLook& look) {
    // The player's render scale (50-100 %) caps what the quality level would draw.
    const float playerScale = static_cast<float>(std::clamp(engine.platform().sceneScalePercent(), 50, 100)) / 100.0f;
    const float sceneScale = std::min(quality.sceneScale, playerScale);
    const int sceneWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * sceneScale)));
    const int sceneHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * sceneScale)));
    const bool multisampled = quality.multisamples > 1 && GlFramebuffer::maxSamples() > 1;
    const std::vector<const Camera*>& cameras = scene.cameras();
    // Only the cameras from the last one that paints the whole target onwards can be seen.
    std::size_t first = 0;
    bool painted = false;
    bool anyBehind = false;
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->targetTexture) continue;
        anyBehind = anyBehind || cameras[i]->behindEarlierCameras;
        if (paintsOverEverything(*cameras[i])) {
            first = i;
            painted = true;
        }
    }
    world.ensure(sceneWidth, sceneHeight, multisampled ? GlFramebuffer::Depth::Buffer : GlFramebuffer::Depth::Texture,
                 quality.multisamples);
    // Only what this level draws with is held: the resolved copy (with a depth only where a camera
    // is drawn behind others) when multisampled, the overlay when not.
    if (multisampled) {
        resolved.ensure(sceneWidth, sceneHeight, anyBehind ? GlFramebuffer::Depth::Texture : GlFramebuffer::Depth::None);
        overlay.release();
    } else {
        resolved.release();
    }
    stats.sceneWidth = world.width();
    stats.sceneHeight = world.height();

    world.bind();
    if (!painted) {
        glClearColor(0, 0, 0, 1);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    worldCamera = nullptr;
    depthResolved = false;
    for (std::size_t i = first; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        if (camera.targetTexture) continue;
        if (const GlFramebuffer* behind = camera.behindEarlierCameras && worldCamera ? targetBehind(multisampled) : nullptr) {
            const Occluder occluder = occluderFor(*worldCamera, multisampled);
            drawCamera(camera, *behind, look, &occluder);
        } else {
            drawCamera(camera, world, look);
            worldCamera = &camera;
            depthResolved = false;
        }
    }
    if (!multisampled) return world;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, world.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.id());
    glBlitFramebuffer(0, 0, world.width(), world.height(), 0, 0, world.width(), world.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
    return resolved;
}

int GlRenderer::Impl::chooseQuality(Clock::time_point now) {
    if (fixedQuality != kAutomaticQuality) return std::clamp(fixedQuality, kBestQuality, kLowestQuality);
    if (const int built = engine.scenes().scenesBuilt(); built != scenesBuiltSeen) {
        scenesBuiltSeen = built;
        governor.sceneBuilt();
    }
    const float waited = std::exchange(waitedSinceLastFrame, 0.0f);
    if (lastFrameAt) {
        if (governor.addFrame(std::chrono::duration<float>(now - *lastFrameAt).count(), waited)) {
            Log::info("Renderer: quality level {} of {} (scene at {:.0f}% of the window)", governor.level(), kLowestQuality,
                      kRenderQualities[static_cast<std::size_t>(governor.level())].sceneScale * 100);
        }
    }
    lastFrameAt = now;
    return governor.level();
}

void GlRenderer::Impl::render(int width, int height) {
    const Clock::time_point now = Clock::now();
    stats = {};
    stats.quality = chooseQuality(now);
    const RenderQuality& quality = kRenderQualities[static_cast<std::size_t>(stats.quality)];
    glossy = quality.gloss;
    font.beginFrame();
    scene.collect(engine);
    const WorldLook look = WorldLook::of(scene);

    // Render textures first, so the screen's cameras and the HUD see this frame's pictures.
    drawTextureCameras(look, now);
    const GlFramebuffer& picture = drawScene(width, height, quality, look);
    if (picture.ready()) post.present(picture, scene.postEffects(), quality, width, height);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    ui.clear();
    painter.paint(scene.canvases(), *this, ui, engine.ui().focus().shown());
    stats.uiQuads = ui.quadCount();
    stats.uiDrawCalls = uiPass.draw(ui, font.atlas(), width, height);
    frameWidth = width;
    frameHeight = height;
    if (++framesDrawn % kSweepEveryFrames == 0) sweep();
}

void GlRenderer::Impl::sweep() {
    meshes.sweep();
    // Erasing an entry also destroys its framebuffer, which is how the GPU memory of dead render
    // textures is given back.
    std::erase_if(textureTargets, [](const TextureTarget& each) { return each.texture.expired(); });
}

GlRenderer::GlRenderer(Engine& engine, const RendererOptions& options) : impl_(std::make_unique<Impl>(engine, options)) {
    // The UI system gets a pointer into impl_, so the destructor takes it back before impl_ and
    // its font are destroyed.
    engine.ui().setGlyphMetrics(&impl_->font);
    Log::info("Renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

GlRenderer::~GlRenderer() { impl_->engine.ui().setGlyphMetrics(nullptr); }

// A minimised window may report a size of zero; at least one pixel keeps later sizes and divisions
// valid.
void GlRenderer::render(int width, int height) { impl_->render(std::max(width, 1), std::max(height, 1)); }

void GlRenderer::waitedBeforeFrame(float seconds) { impl_->waitedSinceLastFrame += seconds; }

// Reads the window itself, so call it after render() and before the buffers are swapped, when the
// back buffer's content becomes undefined. Rows arrive bottom first. Before the first frame it
// returns false and leaves the arguments untouched.
bool GlRenderer::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    if (impl_->framesDrawn == 0) return false;
    width = impl_->frameWidth;
    height = impl_->frameHeight;
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(static_cast<GLenum>(impl_->windowBuffer));
    // Rows are stored without padding, matching the buffer's width * height * 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return true;
}

bool GlRenderer::saveScreenshot(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!readFrame(rgba, width, height)) {
        Log::error("Screenshot {}: nothing has been drawn yet", file.string());
        return false;
    }
    return writePng(file, width, height, rgba, true);
}

const GlyphMetrics& GlRenderer::glyphMetrics() const { return impl_->font; }
bool GlRenderer::usesBuiltInFont() const { return impl_->font.builtIn(); }
// The counts are reset at the start of each render(), so the reference shows the latest frame
// rather than a snapshot.
const RenderStats& GlRenderer::stats() const { return impl_->stats; }

} // namespace hr
