// Frame rate of a race-like scene in a 1280x720 window under the software renderer, and what a
// frame costs outside drawing. Without a display it runs on SDL's off-screen driver; under
// `xvfb-run` it runs on the X server. The scene stands in for the real race until it can be loaded.
#include "bench/AllocationCounter.h"
#include "content/art/FontLookup.h"
#include "content/art/NeonPalette.h"
#include "engine/app/sdl/WindowedApplication.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/PostEffects.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace hr;
using Clock = std::chrono::steady_clock;

constexpr float kRingRadius = 200;
constexpr float kRoadWidth = 24;
constexpr int kSegments = 720;
constexpr int kShips = 6;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

Vec3 ringPoint(float angle, float radius, float height = 0) {
    return {radius * std::sin(angle), height, radius * std::cos(angle)};
}

std::shared_ptr<Mesh> ribbon(float inner, float outer, float innerHeight, float outerHeight) {
    std::vector<Vec3> left, right;
    for (int i = 0; i <= kSegments; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / kSegments;
        left.push_back(ringPoint(angle, outer, outerHeight));
        right.push_back(ringPoint(angle, inner, innerHeight));
    }
    return std::make_shared<Mesh>(quadStripMesh(left, right));
}

void addTrack(Scene& scene) {
    const float inner = kRingRadius - kRoadWidth / 2, outer = kRingRadius + kRoadWidth / 2;
    Node& track = scene.createRoot("Track");
    track.addChild("Road").addComponent<MeshRenderer>(ribbon(inner, outer, 0, 0), Material{neon::kAsphalt});
    const Material outerEdge{neon::kCyan, neon::kCyan, 2.5f};
    const Material innerEdge{neon::kMagenta, neon::kMagenta, 2.5f};
    track.addChild("OuterEdge").addComponent<MeshRenderer>(ribbon(outer - 0.6f, outer, 0.05f, 0.05f), outerEdge);
    track.addChild("InnerEdge").addComponent<MeshRenderer>(ribbon(inner, inner + 0.6f, 0.05f, 0.05f), innerEdge);
    track.addChild("OuterWall").addComponent<MeshRenderer>(ribbon(outer, outer, 0, 2.5f), Material{neon::kWallBody});
    track.addChild("InnerWall").addComponent<MeshRenderer>(ribbon(inner, inner, 2.5f, 0), Material{neon::kWallBody});
}

std::shared_ptr<Mesh> shipMesh() {
    Mesh ship = boxMesh({2.2f, 0.6f, 4.5f});
    appendMesh(ship, cylinderMesh(0.9f, 0, 1.8f, 12), Mat4::trs({0, 0, 3.1f}, fromEuler(90, 0, 0), {1, 1, 1}));
    appendMesh(ship, boxMesh({4.2f, 0.15f, 1.4f}), Mat4::translation({0, 0, -1.5f}));
    appendMesh(ship, boxMesh({0.3f, 1.1f, 1.0f}), Mat4::translation({0, 0.8f, -1.8f}));
    appendMesh(ship, sphereMesh(0.6f, 16, 8), Mat4::trs({0, 0.45f, 0.6f}, {}, {1, 0.6f, 1.6f}));
    return std::make_shared<Mesh>(std::move(ship));
}

// Laps the ring at its own speed, so the picture changes every frame as in a race.
class RingRunner : public Component {
public:
    float angle = 0;
    float lane = 0;
    float speed = 60;
    void onFrame() override {
        angle += speed / kRingRadius * engine().time().deltaTime();
        node().setPositionAndRotation(ringPoint(angle, kRingRadius + lane, 0.8f), fromHeading(angle * kRadToDeg + 90));
    }
};

// Follows a ship from behind and above, as the chase camera does.
class ChaseCamera : public Component {
public:
    Node* target = nullptr;
    void onLateFrame() override {
        const Vec3 behind = target->position() - target->forward() * 12 + Vec3{0, 4, 0};
        node().setPositionAndRotation(behind, lookRotation(target->position() + Vec3{0, 1, 0} - behind));
    }
};

void addShips(Scene& scene, std::vector<Node*>& ships) {
    const auto mesh = shipMesh();
    for (int i = 0; i < kShips; ++i) {
        Node& ship = scene.createRoot("Ship");
        auto& runner = ship.addComponent<RingRunner>();
        runner.angle = -0.02f * static_cast<float>(i);
        runner.lane = static_cast<float>((i % 3) - 1) * 6;
        runner.speed = 60 + static_cast<float>(i);
        const Color livery = neon::shipColor(i + 1);
        ship.addComponent<MeshRenderer>(mesh, Material{livery, livery, 0.4f});
        Node& burner = ship.addChild("Afterburner");
        burner.setLocalPosition({0, 0, -2.4f});
        burner.setLocalRotation(fromHeading(180));
        auto& flame = burner.addComponent<ParticleEmitter>(200);
        flame.rate = 90;
        flame.lifetime = 0.5f;
        flame.startSpeed = 8;
        flame.startSize = 0.6f;
        flame.color = neon::kAmber;
        ships.push_back(&ship);
    }
}

Text& addText(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize, const char* text) {
    Node& node = parent.addChild(name);
    auto& box = node.addComponent<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = anchor;
    box.anchoredPosition = position;
    box.sizeDelta = size;
    Text& label = node.addComponent<Text>();
    label.fontSize = fontSize;
    label.setText(text);
    return label;
}

Image& addImage(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, const char* sprite, Color color) {
    Node& node = parent.addChild(name);
    auto& box = node.addComponent<RectTransform>();
    box.anchorMin = box.anchorMax = box.pivot = anchor;
    box.anchoredPosition = position;
    box.sizeDelta = size;
    Image& image = node.addComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

// The HUD a race shows, with the texts that change every frame.
struct Hud {
    Text* clock;
    Text* speed;
    Image* nitrous;
};

Hud addHud(Scene& scene) {
    Node& canvas = scene.createRoot("HUD");
    canvas.addComponent<Canvas>();
    addImage(canvas, "PositionPanel", {0, 1}, {30, -30}, {420, 190}, "Rounded", neon::kPanel);
    addText(canvas, "Position", {0, 1}, {50, -40}, {380, 90}, 72, "<b>1</b><size=40>/6</size>");
    addText(canvas, "Laps", {0, 1}, {50, -125}, {380, 70}, 40, "LAP <color=#1AF2FF>2</color>/3");
    Hud hud{};
    hud.clock = &addText(canvas, "Clock", {0.5f, 1}, {0, -30}, {500, 90}, 64, "00:00.00");
    hud.speed = &addText(canvas, "Speed", {1, 0}, {-60, 260}, {400, 110}, 90, "0");
    addText(canvas, "Unit", {1, 0}, {-60, 210}, {400, 50}, 36, "km/h");
    addImage(canvas, "NitrousBack", {1, 0}, {-60, 150}, {420, 44}, "Pill", neon::kPanel);
    hud.nitrous = &addImage(canvas, "Nitrous", {1, 0}, {-60, 150}, {420, 44}, "Pill", neon::kLime);
    hud.nitrous->type = Image::Type::Filled;
    addText(canvas, "Notice", {0.5f, 0.5f}, {0, 200}, {900, 80}, 56, "<color=#FF3344>WRONG WAY</color>");
    addImage(canvas, "TouchPad", {0, 0}, {80, 80}, {360, 360}, "Ring", neon::withAlpha(neon::kCyan, 0.5f));
    addImage(canvas, "Pause", {1, 1}, {-40, -40}, {110, 110}, "Rounded", neon::kPanel);
    addText(canvas, "PauseLabel", {1, 1}, {-40, -40}, {110, 110}, 56, "<b>II</b>");
    addImage(canvas, "CameraButton", {1, 1}, {-170, -40}, {110, 110}, "Circle", neon::kPanel);
    addImage(canvas, "Minimap", {0, 0.5f}, {30, 0}, {300, 300}, "Minimap", Color::white());
    return hud;
}

void addLookAndMinimap(Scene& scene) {
    scene.createRoot("Environment").addComponent<Environment>();
    Node& sun = scene.createRoot("Sun");
    sun.setRotation(lookRotation({0.3f, -1, 0.4f}));
    sun.addComponent<Light>().intensity = 0.8f;
    scene.createRoot("Effects").addComponent<PostEffects>().bloom = BloomEffect{true, 1.0f, 1.0f};
    Node& map = scene.createRoot("MinimapCamera");
    map.setPositionAndRotation({0, 400, 0}, lookRotation(Vec3::down(), Vec3::forward()));
    Camera& camera = map.addComponent<Camera>();
    camera.clear = CameraClear::SolidColor;
    camera.backgroundColor = {0.02f, 0.02f, 0.06f, 1};
    camera.farClip = 600;
    camera.targetTexture = std::make_shared<RenderTexture>(RenderTexture{256, 256, "Minimap"});
}

struct RaceLikeScene {
    RaceLikeScene() {
        engine.platform().setScreenSize(kWidth, kHeight);
        Scene& scene = engine.scenes().createEmpty("RaceLike");
        addTrack(scene);
        std::vector<Node*> ships;
        addShips(scene, ships);
        addLookAndMinimap(scene);
        Node& view = scene.createRoot("MainCamera");
        view.addComponent<Camera>().farClip = 800;
        view.addComponent<ChaseCamera>().target = ships.front();
        hud = addHud(scene);
    }

    void updateHud(long frame) {
        const double seconds = static_cast<double>(frame) / 60.0;
        std::snprintf(clockText, sizeof clockText, "%02d:%05.2f", static_cast<int>(seconds / 60), std::fmod(seconds, 60.0));
        hud.clock->setText(clockText);
        std::snprintf(speedText, sizeof speedText, "%d", 200 + static_cast<int>(frame % 40));
        hud.speed->setText(speedText);
        hud.nitrous->setFillAmount(0.5f + 0.5f * std::sin(static_cast<float>(frame) * 0.05f));
    }

    Engine engine;
    Hud hud{};
    char clockText[16] = {};
    char speedText[16] = {};
};

struct Timings {
    double framesPerSecond = 0;
    double outsideRenderMs = 0;
    double renderMs = 0;
    double allocationsPerFrame = 0;
};

class Bench {
public:
    Bench() {
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.vsync = false; // measure the drawing, not the display's refresh
        options.sound = false;
        options.fonts = findUiFonts();
        app = std::make_unique<WindowedApplication>(race.engine, options);
        opened = app->open();
        if (!opened) return;
        // Time the render stage on its own, inside the frame.
        race.engine.setRenderStage([this] {
            const auto start = Clock::now();
            app->renderer()->render(kWidth, kHeight);
            renderSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        });
    }

    void frame() {
        race.updateHud(frames++);
        app->runFrame(1.0f / 60.0f);
    }

    Timings measure(int count) {
        for (int i = 0; i < 60; ++i) frame(); // glyphs baked, buffers grown, particles flowing
        Timings timings;
        renderSeconds = 0;
        const auto allocationsBefore = bench::allocationCount();
        const auto start = Clock::now();
        for (int i = 0; i < count; ++i) frame();
        const double wall = std::chrono::duration<double>(Clock::now() - start).count();
        timings.framesPerSecond = count / wall;
        timings.renderMs = 1000 * renderSeconds / count;
        timings.allocationsPerFrame = static_cast<double>(bench::allocationCount() - allocationsBefore) / count;

        // The same frames with nothing drawn: what the game's own work costs.
        race.engine.setRenderStage({});
        const auto logicStart = Clock::now();
        for (int i = 0; i < count; ++i) {
            race.updateHud(frames++);
            race.engine.frame(1.0f / 60.0f);
        }
        timings.outsideRenderMs = 1000 * std::chrono::duration<double>(Clock::now() - logicStart).count() / count;
        return timings;
    }

    RaceLikeScene race;
    std::unique_ptr<WindowedApplication> app;
    bool opened = false;
    long frames = 0;
    double renderSeconds = 0;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // `--screenshot FILE` keeps a picture of the measured scene, to look at what was timed.
    const char* screenshot = argc == 3 && std::string_view(argv[1]) == "--screenshot" ? argv[2] : nullptr;
    Bench bench;
    if (!bench.opened) {
        std::fprintf(stderr, "RenderBench: no window with OpenGL 3.3 can be opened here\n");
        return 1;
    }
    benchmark::RegisterBenchmark("BM_RaceLikeFrame1280x720", [&bench](benchmark::State& state) {
        for (auto _ : state) bench.frame();
    })->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    const Timings timings = bench.measure(300);
    if (screenshot) bench.app->renderer()->saveScreenshot(screenshot);
    hr::bench::printFigure("race_fps_1280x720", timings.framesPerSecond, "fps");
    hr::bench::printFigure("frame_cpu_ms_outside_render", timings.outsideRenderMs, "ms");
    hr::bench::printFigure("render_ms_1280x720", timings.renderMs, "ms");
    hr::bench::printFigure("render_frame_allocations", timings.allocationsPerFrame, "allocations");
    return 0;
}
