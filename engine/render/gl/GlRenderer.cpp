#include "engine/render/gl/GlRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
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

namespace hr {
namespace {

constexpr std::int64_t kSweepEveryFrames = 600;

// A camera's render texture and the target it is drawn into.
struct TextureTarget {
    std::weak_ptr<RenderTexture> texture;
    const RenderTexture* key;
    GlFramebuffer target;
};

} // namespace

struct GlRenderer::Impl final : SpriteTextures {
    Impl(Engine& engine, const RendererOptions& options) : engine(engine), font(options.fonts), painter(font) {
        textureTargets.reserve(8);
    }

    void render(int width, int height);
    void drawCamera(const Camera& camera, GlFramebuffer& target, const WorldLook& look);
    GlFramebuffer& targetFor(const std::shared_ptr<RenderTexture>& texture);
    void sweep();
    bool find(std::string_view name, Texture& found) const override;

    Engine& engine;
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
    GlFramebuffer sceneTarget;
    GlFramebuffer frame;
    std::vector<TextureTarget> textureTargets;
    RenderStats stats;
    std::int64_t framesDrawn = 0;
};

GlFramebuffer& GlRenderer::Impl::targetFor(const std::shared_ptr<RenderTexture>& texture) {
    auto found = std::find_if(textureTargets.begin(), textureTargets.end(),
                              [&](const TextureTarget& each) { return each.key == texture.get() && !each.texture.expired(); });
    if (found == textureTargets.end()) {
        textureTargets.push_back({texture, texture.get(), {}});
        found = textureTargets.end() - 1;
    }
    found->target.ensure(texture->width, texture->height, GlFramebuffer::Format::Rgba8, true);
    return found->target;
}

bool GlRenderer::Impl::find(std::string_view name, Texture& found) const {
    for (const TextureTarget& each : textureTargets) {
        const std::shared_ptr<RenderTexture> texture = each.texture.lock();
        if (texture && texture->name == name && each.target.ready()) {
            found = {each.target.colorTexture(), each.target.width(), each.target.height()};
            return true;
        }
    }
    return false;
}

void GlRenderer::Impl::drawCamera(const Camera& camera, GlFramebuffer& target, const WorldLook& look) {
    if (!target.ready()) return;
    const CameraView view = CameraView::of(camera, target.width(), target.height());
    const PixelRect& area = view.viewport;
    if (area.width <= 0 || area.height <= 0) return;
    target.bind();
    glViewport(area.x, area.y, area.width, area.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    glDepthMask(GL_TRUE);
    switch (camera.clear) {
    case CameraClear::Sky:
        glClear(GL_DEPTH_BUFFER_BIT);
        sky.draw(view, look);
        break;
    case CameraClear::SolidColor:
        glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        break;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
    }
    glDisable(GL_SCISSOR_TEST);
    stats.meshes += meshPass.draw(scene, view, camera.cullingMask, look, meshes);
    stats.particles += particlePass.draw(scene, view, camera.cullingMask, look);
    ++stats.cameras;
}

void GlRenderer::Impl::render(int width, int height) {
    stats = {};
    font.beginFrame();
    scene.collect(engine);
    const WorldLook look = WorldLook::of(scene);

    // Render textures first, so the screen's cameras and the HUD see this frame's pictures.
    for (const Camera* camera : scene.cameras()) {
        if (camera->targetTexture) drawCamera(*camera, targetFor(camera->targetTexture), look);
    }
    sceneTarget.ensure(width, height, GlFramebuffer::Format::Rgba16F, true);
    sceneTarget.bind();
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const Camera* camera : scene.cameras()) {
        if (!camera->targetTexture) drawCamera(*camera, sceneTarget, look);
    }

    frame.ensure(width, height, GlFramebuffer::Format::Rgba8, false);
    if (sceneTarget.ready() && frame.ready()) post.apply(sceneTarget, scene.postEffects(), frame);
    frame.bind();
    ui.clear();
    painter.paint(scene.canvases(), *this, ui);
    stats.uiQuads = ui.quadCount();
    stats.uiDrawCalls = uiPass.draw(ui, font.atlas(), width, height);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, frame.width(), frame.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (++framesDrawn % kSweepEveryFrames == 0) sweep();
}

void GlRenderer::Impl::sweep() {
    meshes.sweep();
    std::erase_if(textureTargets, [](const TextureTarget& each) { return each.texture.expired(); });
}

GlRenderer::GlRenderer(Engine& engine, const RendererOptions& options) : impl_(std::make_unique<Impl>(engine, options)) {
    engine.ui().setGlyphMetrics(&impl_->font);
    Log::info("Renderer: {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

GlRenderer::~GlRenderer() { impl_->engine.ui().setGlyphMetrics(nullptr); }

void GlRenderer::render(int width, int height) { impl_->render(std::max(width, 1), std::max(height, 1)); }

bool GlRenderer::readFrame(std::vector<std::uint8_t>& rgba, int& width, int& height) const {
    const GlFramebuffer& frame = impl_->frame;
    if (!frame.ready() || impl_->framesDrawn == 0) return false;
    width = frame.width();
    height = frame.height();
    rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.id());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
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
const RenderStats& GlRenderer::stats() const { return impl_->stats; }

} // namespace hr
