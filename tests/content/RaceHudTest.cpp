// The race HUD on the real scenes: when it shows, where its zones lie on windows of every shape,
// the map, the side-thrust control and the touch buttons that give way to the keyboard; and the
// rivals that come up close to the chase camera's lens.
#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LineStrip.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/controls/CameraViews.h"
#include "game/controls/ControllerManager.h"
#include "game/controls/MiniMap.h"
#include "game/race/GamePlayManager.h"
#include "game/race/Level.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hr {
namespace {

constexpr float kFrameTime = 1.0f / 60.0f;
// A minute of race time at 60 frames a second. It bounds the waiting loops, so a state that never
// comes ends in a failed check and not in a hang.
constexpr int kMostFrames = 60 * 60;

struct Race {
    explicit Race(int ship = 1) : session(engine, {1, 1, ship, false, true}) {
        auto controller = std::make_shared<ControllerSceneSettings>();
        controller->contentDir = contentDirectory();
        registerContent(engine, controller);
        createGameManager(engine);
        // Started last, once the content and the game manager are in place. EXPECT is used because
        // a fatal assertion returns from its function, which a constructor does not allow.
        EXPECT_TRUE(session.start());
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) session.frame(kFrameTime);
    }
    // The condition is asked before each frame, so one that already holds costs no frame. The wait
    // ends at the race result or after kMostFrames, and the condition is then asked once more, so
    // one that came true in the last frame still counts.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < kMostFrames && !session.atResult(); ++i) {
            if (done()) return true;
            session.frame(kFrameTime);
        }
        return done();
    }
    Node* find(const std::string& path) { return engine.scenes().findPath(path); }
    Canvas* canvas(const std::string& path) {
        Node* node = find(path);
        return node ? node->getComponent<Canvas>() : nullptr;
    }
    // A path that finds nothing is reported as a failure and yields a default rectangle, so a loop
    // over many zones can go on to the next one.
    Rect rect(const std::string& path) {
        Node* node = find(path);
        EXPECT_NE(node, nullptr) << path;
        return node ? screenLayout(*node).rect : Rect{};
    }
    // Until the fly-by has ended and the race is on.
    void toTheRace() {
        // The instance is tested first because it may not exist yet in the early frames. A failed
        // ASSERT here leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(runUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->GamePlayBegun(); }));
    }

    // Declared before the session, which is constructed with a reference to it. Members are built
    // in this order and destroyed in reverse, so the session goes first.
    Engine engine;
    RaceSession session;
};

// Every zone of the HUD and the race screens that shows while racing, and the pairs of labels in them.
const std::vector<std::vector<std::string>> kApart = {
    {"Panel/MiniMapImage", "Hud/Laps", "Hud/Position", "Panel/Timer", "Panel/Pause-Button", "Panel/Camera-Button",
     "Panel/Sidethrust", "Panel/SidethrustLabel", "Hud/SpeedText", "Panel/Nitrous", "TouchButtons/LeftTurn",
     "TouchButtons/RightTurn", "TouchButtons/Brake", "RaceScreens/Canvas/InfoText", "RaceScreens/Canvas/CountDownText",
     "Tutorial/RaceTutorial"}, // the tutorial's prompts take turns in one place
    {"ObjectivePanel/Content", "Tutorial/RaceTutorial"}, // the first race shows both at once
    {"PausePanel/Box", "Hud/Laps", "Hud/Position", "Panel/Timer", "Panel/Pause-Button", "Hud/SpeedText"}, // no figure reads through
    {"PausePanel/Title", "PausePanel/ResumeBtn", "PausePanel/SkipLevelBtn"},
    {"Content/Box/Title", "Box/ObjectiveText-Text", "Box/Ok-Button"},
    {"Nitrous/NitrousLabel", "Nitrous/NitrousText"},
    {"SidethrustLabel/Caption", "SidethrustLabel/SliderValue"},
};

TEST(RaceHudTest, NoTwoHudElementsOverlapAndAllStayOnScreenAtAnyWindowSize) {
    Race race;
    race.toTheRace();
    const struct {
        int width, height;
    } windows[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2560, 1080}, {3840, 1080}, {800, 600}, {1080, 1920}, {640, 360}};
    for (const auto& window : windows) {
        // No frame is run after the resize: rect() works out each zone's layout when asked, so the
        // race stands still while the windows change.
        race.engine.platform().setScreenSize(window.width, window.height);
        const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
        // The second pair is a size, not a corner: at 1280x720 it is 1281 by 721, which puts the
        // far corner at 1280.5, 720.5.
        const Rect screen{{-0.5f, -0.5f}, {window.width + 1.0f, window.height + 1.0f}}; // half a pixel for rounding
        for (const std::vector<std::string>& group : kApart) {
            // Zones are compared only within their own group, each pair once. Elements that may
            // cover each other, such as the pause box and the map, must therefore not share a
            // group.
            for (std::size_t a = 0; a < group.size(); ++a) {
                const Rect first = race.rect(group[a]);
                const bool onScreen = first.min.x >= screen.min.x && first.min.y >= screen.min.y &&
                                      first.max().x <= screen.max().x && first.max().y <= screen.max().y;
                EXPECT_TRUE(onScreen) << group[a] << " leaves the screen at " << size;
                for (std::size_t b = a + 1; b < group.size(); ++b) {
                    const Rect overlap = intersect(first, race.rect(group[b]));
                    // An overlap counts only when it exceeds half a pixel in both directions. A
                    // shared edge 0.4 pixels wide and 200 high passes; a patch of 1 by 1 fails.
                    EXPECT_TRUE(overlap.size.x <= 0.5f || overlap.size.y <= 0.5f)
                        << group[a] << " overlaps " << group[b] << " at " << size;
                }
            }
        }
    }
}

// The screen box (pixels, origin bottom-left) around the player's ship as the ship camera shows it:
// every point of its meshes, the hover shadow on the road aside.
Rect shipOnScreen(const Camera& camera, const Node& ship, int width, int height) {
    // The right-hand matrix applies first: world to camera, then camera to clip space. The aspect
    // comes from the given size, so one pose can be measured for several windows.
    const Mat4 toClip = camera.projectionMatrix(camera.aspect(width, height)) * camera.viewMatrix();
    // The bounds start inverted, so the first vertex replaces all four of them.
    Vec2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    const Node* shadow = ship.findChild("HoverShadow");
    std::vector<const Node*> pending{&ship};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        // Children are pushed only after this check, so skipping a node leaves out its whole
        // subtree. If the ship has no shadow node the pointer is null and matches nothing.
        if (node == shadow || !node->activeInHierarchy()) continue;
        for (const auto& child : node->children()) pending.push_back(child.get());
        const MeshRenderer* renderer = node->getComponent<MeshRenderer>();
        if (!renderer || !renderer->isDrawn()) continue;
        for (const Vec3 local : renderer->mesh->positions) {
            const Vec3 ndc = transformPoint(toClip, node->transformPoint(local));
            // Maps -1..1 to 0..width and 0..height. On a window 1280 wide, x = -1 gives 0, x = 0
            // gives 640 and x = 1 gives 1280.
            const Vec2 pixel{(ndc.x * 0.5f + 0.5f) * static_cast<float>(width), (ndc.y * 0.5f + 0.5f) * static_cast<float>(height)};
            low = {std::min(low.x, pixel.x), std::min(low.y, pixel.y)};
            high = {std::max(high.x, pixel.x), std::max(high.y, pixel.y)};
        }
    }
    return {low, high - low};
}

// Found by playing at 1280x720: the speed figure lay over the ship's tail in the usual view and
// over half the ship in the low one. Every ship, every view, steering hard (a wide ship's low wing
// dips as it banks), on the widest and the squarest window.
TEST(RaceHudTest, TheSpeedFigureClearsThePlayersShipInEveryChaseView) {
    const struct {
        int width, height;
    } windows[] = {{1280, 720}, {1024, 768}};
    for (int shipNumber = 1; shipNumber <= 6; ++shipNumber) {
        // The ship is chosen when the race is constructed, so each ship needs a fresh engine and
        // session.
        Race race(shipNumber);
        race.toTheRace();
        const Camera* camera = ControllerManager::Instance->VehicleCamera.get();
        const Node* rig = race.find("/RacerCamera");
        ASSERT_TRUE(camera && rig && rig->getComponent<CameraViews>());
        const std::size_t views = rig->getComponent<CameraViews>()->views.size();
        Input& input = race.engine.input();
        input.setKey("W", true);
        for (std::size_t view = 0; view < views; ++view) {
            float clearance = 1e9f;
            for (int frame = 0; frame < 180; ++frame) {
                // Traced over the 180 frames: A is held for frames 0 to 44, nothing for 45 to 89,
                // D for 90 to 134, nothing for 135 to 179. The ship thus banks to either side and
                // levels out again in every view.
                input.setKey(frame < 60 ? "A" : "D", frame % 90 < 45);
                race.frames(1);
                for (const auto& window : windows) {
                    // Both windows are measured on the same frame of the race, so they judge the
                    // same pose of ship and camera.
                    race.engine.platform().setScreenSize(window.width, window.height);
                    const Rect ship = shipOnScreen(*camera, Player::Instance->node(), window.width, window.height);
                    // With the origin at the bottom, this is the gap from the figure's top edge up
                    // to the ship's lowest point: 200 against 180 gives 20, and a negative gap
                    // means the ship reaches below that edge. The worst of all frames and both
                    // windows is kept.
                    clearance = std::min(clearance, ship.min.y - race.rect("Hud/SpeedText").max().y);
                }
            }
            EXPECT_GE(clearance, 0.0f) << "ship " << shipNumber << " in view " << view << " runs under the speed figure";
            input.setKey("A", false);
            input.setKey("D", false);
            // C moves on to the next view. It is held for one frame and released for one, so that
            // the next press is seen as a new one.
            input.setKey("C", true);
            race.frames(1);
            input.setKey("C", false);
            race.frames(1);
        }
        input.setKey("W", false);
    }
}

// Found by playing: a rival right behind the player, between it and the chase camera, filled the
// bottom of the screen as a wall of hull. It fades as it nears the lens and is whole again further off.
TEST(RaceHudTest, ARivalNearTheLensFadesAndIsWholeFurtherOff) {
    Race race;
    race.toTheRace();
    const Node* lens = race.find("/RacerCamera/EnvironmentCamera");
    ASSERT_NE(lens, nullptr);
    AiShip& rival = *GamePlayManager::Instance->Level()->AiShips().front();
    // Read afresh on each call, because the fade changes the material while the race runs. The
    // first renderer found under the ship speaks for its hull.
    const auto hullOpacity = [&] { return rival.node().getComponentInChildren<MeshRenderer>()->material.color.a; };
    const auto placeAndLook = [&](float metresAhead) {
        rival.node().setPosition(lens->position() + lens->forward() * metresAhead);
        race.frames(1);
        // Measured after the frame, in which both the rival and the camera may have moved, so the
        // result can differ from the distance asked for.
        return length(rival.node().position() - lens->position());
    };
    const float near = placeAndLook(2);
    // A precondition of the opacity check: put at 2 m, the rival may drift 1.5 m in that one frame
    // before the test stops counting it as near.
    ASSERT_LT(near, 3.5f) << "the rival stayed where it was put";
    EXPECT_LT(hullOpacity(), 0.4f) << near << " m from the lens";
    // The same rival is moved away, which shows that the fade is undone and not merely absent on a
    // distant ship.
    const float far = placeAndLook(40);
    ASSERT_GT(far, 20.0f);
    EXPECT_FLOAT_EQ(hullOpacity(), 1.0f) << far << " m from the lens";
}

TEST(RaceHudTest, TheHudShowsFromTheEndOfTheFlyByAndTheTouchButtonsOnlyWhileTouchIsUsed) {
    Race race;
    // Waits only until the level exists, so the listener below is attached while the fly-by is
    // still to end.
    ASSERT_TRUE(race.runUntil([] { return GamePlayManager::Instance && GamePlayManager::Instance->Level(); }));
    bool flyByOver = false;
    GamePlayManager::Instance->Level()->OnCutSceneCompleteEvent.add([&flyByOver] { flyByOver = true; });
    race.frames(1);
    Canvas* hud = race.canvas("Controls/Hud");
    Canvas* buttons = race.canvas("Controls/TouchButtons");
    ASSERT_TRUE(hud && buttons);
    int hiddenFrames = 0;
    // Each pass checks first and then runs a frame. The frame that ends the fly-by is therefore
    // not checked as hidden, and the HUD must already be on right after it.
    for (; !flyByOver && hiddenFrames < kMostFrames; ++hiddenFrames) {
        EXPECT_FALSE(hud->enabled() || buttons->enabled()) << "no HUD over the fly-by, frame " << hiddenFrames;
        race.frames(1);
    }
    ASSERT_TRUE(flyByOver);
    EXPECT_GT(hiddenFrames, 60) << "the fly-by lasts a while";
    // The buttons have two switches: enabled is checked against the fly-by, and drawn against
    // whether keys or touch were used last.
    EXPECT_TRUE(hud->enabled() && buttons->enabled() && buttons->drawn) << "shown as the fly-by ends";
    for (const char* figure : {"Laps/LapsText", "Position/PositionText"}) {
        EXPECT_EQ(race.find(figure)->getComponent<Text>()->text(), "-") << figure << " before the race is on";
    }

    race.toTheRace();
    Input& input = race.engine.input();
    input.setKey("W", true);
    race.frames(1);
    EXPECT_FALSE(buttons->drawn) << "the keyboard drives: no buttons in the way";
    EXPECT_TRUE(hud->enabled());
    input.setKey("W", false);
    race.frames(30);
    EXPECT_FALSE(buttons->drawn) << "they stay hidden between key presses";
    // Finger 3 stays down until the pointerUp below with the same id, so the key press in between
    // happens during a touch.
    input.pointerDown(3, {640, 540});
    race.frames(1);
    EXPECT_TRUE(buttons->drawn) << "a touch brings them back";
    input.setKey("A", true);
    race.frames(1);
    EXPECT_TRUE(buttons->drawn) << "a key while a finger is down leaves them";
    input.setKey("A", false);
    input.pointerUp(3, {640, 540});
    race.frames(1);
}

// The accelerate prompt asks for what the autopilot does: while it flies, no prompt; the lesson
// waits for the player's own hands.
TEST(RaceHudTest, TheTutorialPromptGivesWayToTheAutopilot) {
    Race race;
    race.toTheRace();
    race.frames(70); // the tutorial finds the player's ship a second in
    const auto prompts = [&race] {
        const auto shown = [&race](const char* path) {
            const Node* node = race.find(path);
            return node && node->activeInHierarchy();
        };
        // The names of the visible prompts are joined, so one comparison checks both: with both
        // showing the result would be "accelerateturn", which equals none of the expected values.
        return std::string(shown("Tutorial/RaceTutorial") ? "accelerate" : "") + (shown("Tutorial/TurnTutorial") ? "turn" : "");
    };
    // One full key press, a frame down and a frame up, so that each call toggles once.
    const auto toggleAutopilot = [&race] {
        race.engine.input().setKey("G", true);
        race.frames(1);
        race.engine.input().setKey("G", false);
        race.frames(1);
    };
    ASSERT_EQ(prompts(), "accelerate");
    toggleAutopilot();
    EXPECT_EQ(prompts(), "") << "the autopilot accelerates, not the player";
    // Two more seconds of flight, to catch a prompt that would come back after a delay.
    race.frames(120);
    EXPECT_EQ(prompts(), "");
    toggleAutopilot();
    EXPECT_EQ(prompts(), "accelerate") << "back in the player's hands, the lesson goes on where it was";
    race.engine.input().setKey("W", true);
    race.frames(2);
    EXPECT_EQ(prompts(), "turn");
    race.engine.input().setKey("W", false);
}

TEST(RaceHudTest, TheMapShowsTheWholeRouteAndAMarkerPerShipTheRivalsOverThePlayers) {
    Race race;
    race.toTheRace();
    Node* map = race.find("Panel/MiniMapImage");
    ASSERT_NE(map, nullptr);
    const MiniMap* miniMap = map->getComponent<MiniMap>();
    ASSERT_TRUE(miniMap && miniMap->Built());
    const LineStrip* line = race.find("MiniMapImage/Track")->getComponent<LineStrip>();
    ASSERT_GE(line->points.size(), 64u);
    // Inverted bounds in the map's own units, where 0 to 1 spans the picture. A point at -0.1 or
    // 1.2 pushes a bound outside that range and fails the checks below.
    Vec2 low{1, 1}, high{0, 0};
    for (Vec2 point : line->points) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
    }
    EXPECT_GE(low.x, 0.0f);
    EXPECT_GE(low.y, 0.0f);
    EXPECT_LE(high.x, 1.0f);
    EXPECT_LE(high.y, 1.0f);
    // Only the longer side has to fill the map: a route that spans 0.99 by 0.6 passes, so its
    // proportions can be kept.
    EXPECT_NEAR(std::max(high.x - low.x, high.y - low.y), 1.0f, 0.02f) << "the route fills the map";

    const Node& markers = line->node();
    const std::size_t ships = GamePlayManager::Instance->Level()->AiShips().size();
    ASSERT_EQ(markers.children().size(), ships + 1) << "a marker per opponent and the player's";
    // Found by playing: a rival right beside the player hid under the player's marker.
    const Node& player = *markers.children().front();
    EXPECT_EQ(player.name(), "PlayerMarker") << "drawn first, under the rivals";
    // A marker is placed by its anchor, which is in the same map units that OnMap returns and can
    // be compared with it directly.
    const auto anchorOf = [](const Node& marker) { return marker.getComponent<RectTransform>()->anchorMin; };
    const Vec2 start = anchorOf(player);
    race.engine.input().setKey("W", true);
    race.frames(60 * 8);
    const Vec2 later = anchorOf(player);
    const Vec2 expected = miniMap->OnMap(Player::Instance->node().position());
    EXPECT_NEAR(later.x, expected.x, 0.01f);
    EXPECT_NEAR(later.y, expected.y, 0.01f);
    // Needed beside the comparison above, which a ship that never left the start would also pass.
    EXPECT_GT(length(later - start), 0.02f) << "the player's marker moves with the ship";
    const float playerSize = player.getComponent<RectTransform>()->sizeDelta.x;
    const Color playerFill = player.findChild("Fill")->getComponent<Image>()->color;
    // Starts at 1 because child 0 is the player's marker, as checked above.
    for (std::size_t i = 1; i < markers.children().size(); ++i) {
        const Node& rival = *markers.children()[i];
        EXPECT_LT(rival.getComponent<RectTransform>()->sizeDelta.x, playerSize) << "the player's marker is the larger";
        const Color rim = rival.getComponent<Image>()->color;
        const Color fill = rival.findChild("Fill")->getComponent<Image>()->color;
        EXPECT_NE(fill, playerFill);
        // The three channels are summed, so the scale runs from 0 for black to 3 for white. A rim
        // of 0.1 in each channel gives 0.3 and passes, and its fill must then come to more than
        // 0.8.
        EXPECT_LT(rim.r + rim.g + rim.b, 0.5f) << "a dark rim parts the rival from the player's marker beneath it";
        EXPECT_GT(fill.r + fill.g + fill.b, rim.r + rim.g + rim.b + 0.5f);
    }
}

TEST(RaceHudTest, TheSideThrustSliderIsLabelledAndDraggedItSetsTheThrust) {
    Race race;
    race.toTheRace();
    EXPECT_EQ(race.find("SidethrustLabel/Caption")->getComponent<Text>()->text(), "SIDE THRUST");
    const Text& value = *race.find("SidethrustLabel/SliderValue")->getComponent<Text>();
    EXPECT_EQ(value.text(), "1.5");
    const Rect track = race.rect("Panel/Sidethrust");
    // Taken from the slider's rectangle on screen, not from fixed pixels: a track that starts at
    // 100 and is 200 wide is touched at 290.
    const Vec2 nearTheRightEnd{track.min.x + track.size.x * 0.95f, track.centre().y};
    Input& input = race.engine.input();
    input.pointerDown(0, nearTheRightEnd);
    race.frames(2);
    input.pointerUp(0, nearTheRightEnd);
    race.frames(2);
    const Slider& slider = *race.find("Panel/Sidethrust")->getComponent<Slider>();
    EXPECT_GT(slider.value(), 4.5f);
    // The slider, the ship and the label must agree: the thrust is compared with the slider's own
    // value, and the label needs only to begin with "4.", since the exact value depends on where
    // the finger lands.
    EXPECT_NEAR(Player::Instance->translationAmount, slider.value(), 1e-4f);
    EXPECT_EQ(value.text().substr(0, 2), "4.") << value.text();
}

} // namespace
} // namespace hr
