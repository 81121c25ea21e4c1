#include "content/scenes/RaceHudBuild.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineStrip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/Brake.h"
#include "game/controls/ControllerManager.h"
#include "game/controls/ControllerUiManager.h"
#include "game/controls/LeftTurn.h"
#include "game/controls/MiniMap.h"
#include "game/controls/RightTurn.h"
#include "game/controls/TrackPad.h"
#include "game/options/RaceControlsOptions.h"
#include "game/race/Timer.h"
#include "game/screens/HudVisibility.h"
#include "game/track/Nitrous.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/SpeedoMeter.h"

#include <cstring>

namespace hr {
namespace {

// Zones on the 1920×1080 canvas, inside a safe margin on every side.
constexpr float kMargin = 48;
constexpr Vec2 kStatSize{300, 104};
constexpr float kStatSpacing = 340;
constexpr float kMapSize = 320;
constexpr float kMapPadding = 22;
constexpr float kSquareButton = 96;
constexpr float kRoundButton = 180;
constexpr float kButtonGap = 36;
constexpr Vec2 kSliderSize{360, 56};

constexpr float kFigureSize = 56;
constexpr float kCaptionSize = 28;
constexpr float kSmallLabelSize = 32;
constexpr float kSpeedSize = 80;

constexpr Color kTouchButtonColor{0.04f, 0.06f, 0.13f, 0.62f};
constexpr Color kTouchButtonRing{0.95f, 0.97f, 1.0f, 0.85f};
constexpr Color kTouchButtonShadow{0, 0, 0, 0.55f};
constexpr Color kTrackLineColor{0.45f, 0.52f, 0.66f, 1};
constexpr Color kNitrousColor{0.49f, 1.0f, 0.29f, 0.95f};
constexpr Color kMarkerRimColor{0.02f, 0.03f, 0.08f, 1}; // parts a rival's marker from the player's beneath it

Text& addShadowedLabel(Node& parent, const std::string& name, const UiPlace& place, const std::string& text, float size,
                       TextAlignment alignment = TextAlignment::MiddleCenter, Color color = kTextColor) {
    Text& label = addLabel(parent, name, place, text, size, alignment, color);
    label.shadowColor = kTextShadowColor;
    return label;
}

// A round touch button over a soft shadow, outlined so it reads over a passing ship, with its sign.
Node& addHoldButton(Node& canvas, const char* name, const UiPlace& place, const char* sign) {
    const Vec2 grown = place.size * 0.22f;
    const Vec2 centring{(place.pivot.x - 0.5f) * grown.x, (place.pivot.y - 0.5f) * grown.y};
    const UiPlace shadow{place.anchor, place.size + grown, place.offset + centring + Vec2{0, -10}, place.pivot};
    Image& glow = addImage(canvas, std::string(name) + "Shadow", shadow, kTouchButtonShadow);
    glow.sprite = "Glow";
    glow.raycastTarget = false;
    Image& button = addImage(canvas, name, place, kTouchButtonColor);
    button.sprite = "Circle";
    Image& ring = addImage(button.node(), "Ring", {{0.5f, 0.5f}, place.size}, kTouchButtonRing);
    ring.sprite = "Ring";
    ring.raycastTarget = false;
    const float size = std::strlen(sign) > 1 ? 40.0f : 84.0f; // words run wider than arrows
    addShadowedLabel(button.node(), "Sign", {{0.5f, 0.5f}, place.size * 0.8f}, sign, size);
    return button.node();
}

void addTouchButtons(Node& canvas) {
    const Vec2 round{kRoundButton, kRoundButton};
    addHoldButton(canvas, "LeftTurn", {{0, 0}, round, {kMargin, kMargin}, {0, 0}}, "<").addComponent<LeftTurn>();
    addHoldButton(canvas, "RightTurn", {{0, 0}, round, {kMargin + kRoundButton + kButtonGap, kMargin}, {0, 0}}, ">")
        .addComponent<RightTurn>();
    addHoldButton(canvas, "Brake", {{1, 0}, round, {-kMargin, kMargin}, {1, 0}}, "BRAKE").addComponent<Brake>();
}

// A panel of the HUD: it shows over the race but lets touches through to the pad beneath.
Image& addHudPanel(Node& parent, const std::string& name, const UiPlace& place) {
    Image& panel = *addPanel(parent, name, place).getComponent<Image>();
    panel.raycastTarget = false;
    return panel;
}

// One figure of the top row on its own panel: a small caption above the figure itself.
Image& addStat(Node& parent, const std::string& name, float x, const char* caption) {
    Image& panel = addHudPanel(parent, name, {{0.5f, 1}, kStatSize, {x, -kMargin}, {0.5f, 1}});
    addLabel(panel.node(), "Caption", {{0.5f, 1}, {kStatSize.x - 20, 34}, {0, -6}, {0.5f, 1}}, caption, kCaptionSize,
             TextAlignment::MiddleCenter, kSecondaryTextColor);
    return panel;
}

Text& addStatFigure(Image& stat, const std::string& name) {
    return addLabel(stat.node(), name, {{0.5f, 0}, {kStatSize.x - 20, 66}, {0, 4}, {0.5f, 0}}, "", kFigureSize);
}

// The race clock sits on the control panel, which the finish hides, and that stops it.
Timer& addTimer(Node& panel) {
    Image& stat = addStat(panel, "Timer", kStatSpacing, "TIME");
    auto& timer = stat.node().addComponent<Timer>();
    timer.timerText = &addStatFigure(stat, "TimerText");
    timer.timerText->setText("00:00.00");
    return timer;
}

// The gauge shows only while a turbo burns: its bar, and "NITRO" beside the share left.
Nitrous& addNitrousGauge(Node& panel) {
    Node& node = addBox(panel, "Nitrous", {{0.5f, 0}, {420, 62}, {0, kMargin}, {0.5f, 0}});
    auto& gauge = node.addComponent<Nitrous>();
    // A pale track, so an empty gauge still reads as a gauge over the dark road.
    Image& back = addImage(node, "NitrousBarBack", {{0.5f, 1}, {420, 18}, {}, {0.5f, 1}}, neon::withAlpha(neon::kTextMuted, 0.3f));
    back.sprite = "Pill";
    back.raycastTarget = false;
    Image& bar = addImage(node, "NitrousBar", {{0.5f, 1}, {420, 18}, {}, {0.5f, 1}}, kNitrousColor);
    bar.sprite = "Pill";
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.raycastTarget = false;
    gauge.fillBarImage = &bar;
    addShadowedLabel(node, "NitrousLabel", {{0.5f, 0}, {200, 40}, {-8, 0}, {1, 0}}, "NITRO", kSmallLabelSize,
                     TextAlignment::MiddleRight, kSecondaryTextColor);
    gauge.remainingNitrousPercentageText = &addShadowedLabel(node, "NitrousText", {{0.5f, 0}, {200, 40}, {8, 0}, {0, 0}},
                                                             "100%", kSmallLabelSize, TextAlignment::MiddleLeft);
    return gauge;
}

Button& addSquareButton(Node& panel, const char* name, float fromRight, const char* caption) {
    Button& button = addButton(panel, name, {{1, 1}, {kSquareButton, kSquareButton}, {-fromRight, -kMargin}, {1, 1}},
                               caption, kPanelBackColor);
    addFrame(button.node(), kPanelAccentColor);
    // Smaller than a button's usual caption, so that CAM sits well inside the outline.
    if (Node* text = button.node().findChild("Text")) text->getComponent<Text>()->fontSize = kSmallLabelSize;
    return button;
}

// A rounded track filled up to its value with a round handle on it, and its label above it.
Slider& addSideThrustSlider(Node& panel, ControllerUiManager& ui) {
    const float bottom = kMargin + kRoundButton + 44;
    Image& track = addImage(panel, "Sidethrust", {{1, 0}, kSliderSize, {-kMargin, bottom}, {1, 0}}, kPanelBackColor);
    track.sprite = "Rounded";
    addFrame(track.node(), kPanelAccentColor);
    // The slider stretches both between its anchors; these sizes are what they have beyond them.
    Image& fill = addImage(track.node(), "Fill", {{0, 0}, {0, 0}}, neon::withAlpha(kPanelAccentColor, 0.8f));
    fill.sprite = "Rounded";
    fill.raycastTarget = false;
    Image& handle = addImage(track.node(), "Handle", {{0, 0}, {64, 8}}, kTextColor);
    handle.sprite = "Circle";
    handle.raycastTarget = false;
    auto& slider = track.node().addComponent<Slider>();
    slider.fillRect = fill.node().getComponent<RectTransform>();
    slider.handleRect = handle.node().getComponent<RectTransform>();
    slider.minValue = 0;
    slider.maxValue = 5;
    slider.setValueWithoutNotify(1.5f);
    const UiPlace label{{1, 0}, {kSliderSize.x, 40}, {-kMargin, bottom + kSliderSize.y + 12}, {1, 0}};
    Node& row = addBox(panel, "SidethrustLabel", label);
    addShadowedLabel(row, "Caption", {{0, 0.5f}, {230, 40}, {}, {0, 0.5f}}, "SIDE THRUST", kSmallLabelSize,
                     TextAlignment::MiddleLeft, kSecondaryTextColor);
    ui.sliderValue = &addShadowedLabel(row, "SliderValue", {{1, 0.5f}, {120, 40}, {}, {1, 0.5f}}, "1.5", kSmallLabelSize,
                                       TextAlignment::MiddleRight);
    return slider;
}

// A map of the whole route: a line on a panel, and the ships' markers, the player's the larger one.
Image& addMiniMap(Node& panel) {
    Image& map = addHudPanel(panel, "MiniMapImage", {{0, 1}, {kMapSize, kMapSize}, {kMargin, -kMargin}, {0, 1}});
    Node& area = addStretchedBox(map.node(), "Track");
    area.getComponent<RectTransform>()->sizeDelta = {-2 * kMapPadding, -2 * kMapPadding};
    auto& line = area.addComponent<LineStrip>();
    line.color = kTrackLineColor;
    line.thickness = 9;
    line.raycastTarget = false;
    auto& miniMap = map.node().addComponent<MiniMap>();
    miniMap.track = &line;
    miniMap.playerColor = neon::kCyan;
    miniMap.playerOutline = kTextColor;
    miniMap.opponentOutline = kMarkerRimColor;
    miniMap.opponentColors = {neon::kMagenta, neon::kAmber, neon::kLime, neon::kViolet, neon::kHotRed};
    return map;
}

ControllerUiManager& addControlPanel(Node& canvas) {
    Node& manager = addStretchedBox(canvas, "ControllerUiManager");
    auto& ui = manager.addComponent<ControllerUiManager>();
    Node& panel = addStretchedBox(manager, "Panel"); // the finish hides this first child
    ui.timer = &addTimer(panel);
    ui.nitrous = &addNitrousGauge(panel);
    ui.pauseButton = &addSquareButton(panel, "Pause-Button", kMargin, "II");
    ui.cameraButton = &addSquareButton(panel, "Camera-Button", kMargin + kSquareButton + 24, "CAM");
    ui.sidethrust = &addSideThrustSlider(panel, ui);
    ui.miniMapImage = &addMiniMap(panel);
    return ui;
}

// Labels the player's ship writes once it exists: laps and position in the top row, speed below.
void addShipLabels(Node& canvas, ControllerManager& manager) {
    Text& laps = addStatFigure(addStat(canvas, "Laps", -kStatSpacing, "LAP"), "LapsText");
    Text& position = addStatFigure(addStat(canvas, "Position", 0, "POS"), "PositionText");
    // Written once the race is on; a dash until then, so the grid's boxes do not look broken.
    laps.setText("-");
    position.setText("-");
    Text& speed = addShadowedLabel(canvas, "SpeedText", {{0.5f, 0}, {560, 100}, {0, kMargin + 62 + 8}, {0.5f, 0}},
                                   "00 Km/h", kSpeedSize);
    manager.onControllerLoad.add(manager, [&speed, &laps, &position, canvasRef = Ref<Node>(canvas)] {
        Player* player = Player::Instance.get();
        if (!player || !canvasRef) return;
        player->LapsText = &laps;
        player->positionText = &position;
        if (auto* speedo = player->node().getComponentInChildren<SpeedoMeter>(true)) speedo->speedText = &speed;
    });
}

// The arrow keys and the pad fly the ship here, so the focus stays off these controls.
Node& addHudCanvas(Node& root, const std::string& name, int sortOrder) {
    Node& node = addCanvas(root, name, sortOrder);
    node.getComponent<Canvas>()->navigable = false;
    return node;
}

} // namespace

void addRaceHud(Scene& scene, ControllerManager& manager) {
    Node& root = scene.createRoot("Controls");
    Node& padCanvas = addHudCanvas(root, "Canvas", 0);
    Image& pad = addStretchedImage(padCanvas, "TrackPad", Color::clear());
    pad.node().addComponent<TrackPad>();

    Node& buttons = addHudCanvas(root, "TouchButtons", 1);
    addTouchButtons(buttons);
    Node& hud = addHudCanvas(root, "Hud", 2);
    const ControllerUiManager& ui = addControlPanel(hud);
    addShipLabels(hud, manager);

    auto& options = root.addComponent<RaceControlsOptions>();
    options.leftTurn = buttons.findChild("LeftTurn");
    options.rightTurn = buttons.findChild("RightTurn");
    options.brake = buttons.findChild("Brake");
    options.trackPad = &pad.node();
    options.cameraButton = ui.cameraButton;

    auto& visibility = root.addComponent<HudVisibility>();
    visibility.hud = hud.getComponent<Canvas>();
    visibility.touchButtons = buttons.getComponent<Canvas>();
}

} // namespace hr
