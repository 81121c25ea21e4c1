/*
 * Builds a small but complete race in code and gives tests the steps to drive it. The constructor
 * only registers scene and template builders with the engine; they run when a scene loads or a
 * template is used. A test first calls addLevelTemplates, then runToObjective or runToRace, which
 * step frames until the panel opens or the countdown ends. The accessors for level, player and AI
 * ships are of use only after that. The chosen level and vehicle are static game state shared by
 * all tests, so they are set on construction and put back on destruction.
 */
#pragma once
#include "engine/anim/Animator.h"
#include "engine/anim/Timeline.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/PostEffects.h"
#include "engine/route/ProgressTracker.h"
#include "engine/route/WaypointCircuit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/controls/ControllerManager.h"
#include "game/controls/ControllerUiManager.h"
#include "game/data/GameConstants.h"
#include "game/race/Cinimatic.h"
#include "game/race/EndingPoint.h"
#include "game/race/GamePlayManager.h"
#include "game/race/HUDManager.h"
#include "game/race/Level.h"
#include "game/race/StartingPoint.h"
#include "game/race/Timer.h"
#include "game/screens/GamePlayUiManager.h"
#include "game/screens/ObjectivePanel.h"
#include "game/screens/PausePanel.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/DistanceTracker.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hr {

/// One race as the content builders make it, small: a gameplay scene "GamePlay_Region_1", a
/// control scene "Controller", a ship template "Vehicles/1" and level templates "Levels/R1/L<n>",
/// plus stand-ins for "GameOver" and "MainMenu". The countdown's keys are half a second apart.
class RaceFixture : public ::testing::Test {
protected:
    // A fixed step makes runs repeatable: one countdown key spacing of 0.5 s is 30 frames.
    static constexpr float Frame = 1.0f / 60;
    static constexpr float CountdownKeySpacing = 0.5f;

    /// What the level templates hold.
    struct LevelShape {
        int aiShips = 2;
        /// 0: the level has no cut-scene.
        float cutSceneSeconds = 2;
        // When false, both light sets of the start line stay empty.
        bool signalLights = true;
    };

    /// The level-rewards entries: n for level n, with laps n + 1 and a position required of n.
    static LevelRewards Rewards() {
        LevelRewards rewards;
        // Counting from 0 makes an entry's place in the list equal its level number: level 2 finds
        // its three laps at place 2. Level 0 has an entry here, but addLevelTemplates registers no
        // template for it.
        for (int n = 0; n <= 5; ++n) {
            Reward entry;
            entry.laps = n + 1;
            entry.requiredPosition = n;
            entry.objectiveStatement = "Objective of level " + std::to_string(n);
            rewards.LevelReward.push_back(entry);
        }
        return rewards;
    }

    // Level templates are not registered here, because their shape differs between tests. A test
    // has to add them before it loads the race.
    RaceFixture() {
        GameConstants::SelectedLevelIndex = 1;
        GameConstants::SelectedVehicleIndex = 1;
        GameConstants::ResetGamePlayVariables();
        engine.platform().setScreenSize(1920, 1080);
        // The name ends in the vehicle index selected above; the two have to agree for the
        // player's ship to be found.
        engine.templates().add("Vehicles/1", [](Node& ship) { BuildShip(ship); });
        SceneManager& scenes = engine.scenes();
        scenes.addToBuildList("MainMenu", [](Scene& scene) { scene.createRoot("MainMenu"); });
        // Captures the fixture because the builder stores objectivePanel and calls the test's
        // hook.
        scenes.addToBuildList("GamePlay_Region_1", [this](Scene& scene) { BuildGamePlayScene(scene); });
        scenes.addToBuildList("Controller", [this](Scene& scene) { BuildControlScene(scene); });
        scenes.addToBuildList("GameOver", [](Scene& scene) { scene.createRoot("GameOver"); });
    }

    // Static values outlive the fixture, so without this a test that picked another level would
    // pass its choice on to the next test in the process.
    ~RaceFixture() override {
        GameConstants::SelectedLevelIndex = 1;
        GameConstants::SelectedVehicleIndex = 1;
        GameConstants::ResetGamePlayVariables();
    }

    /// Registers "Levels/R1/L<n>" for levels 1 to 5 with the given shape.
    void addLevelTemplates() { addLevelTemplates(LevelShape{}); }
    void addLevelTemplates(LevelShape shape) {
        for (int n = 1; n <= 5; ++n) {
            // The shape is captured by value, since the builder runs long after this call has
            // returned.
            engine.templates().add("Levels/R1/L" + std::to_string(n), [shape](Node& root) { BuildLevel(root, shape); });
        }
    }

    /// Loads the gameplay scene; its set-up runs at the next frame.
    void loadRace() { engine.scenes().loadNow("GamePlay_Region_1"); }

    /// Loads the race and runs it to the objective panel, which stops game time.
    void runToObjective() {
        loadRace();
        // The pointer is null until the gameplay scene is built, and the panel stays inactive
        // until it opens, so both are tested. 600 frames allow 10 s, against a cut-scene of 2 s by
        // default.
        ASSERT_TRUE(runUntil([this] { return objectivePanel && objectivePanel->node().activeSelf(); }, 600))
            << "the objective panel never opened";
    }

    /// Presses the objective panel's OK the way a player would.
    void closeObjective() {
        // Needs a panel that has already run a frame, because its button is bound only then. The
        // frame afterwards lets the press take effect.
        ASSERT_TRUE(engine.ui().click(objectivePanel->okButton->node()));
        frames(1);
    }

    /// From the objective panel to the end of the countdown.
    void runToRace() {
        runToObjective();
        frames(1); // the panel binds its OK button before its first frame
        closeObjective();
        // The manager is tested first, as it may not exist. The countdown takes 6 × 0.5 = 3 s,
        // well inside the 10 s that 600 frames allow.
        const auto begun = [] { return GamePlayManager::Instance && GamePlayManager::Instance->GamePlayBegun(); };
        ASSERT_TRUE(runUntil(begun, 600)) << "the race never began";
    }

    void frames(int count) { engine.runFrames(count, Frame); }
    // Adding 0.5 rounds to the nearest frame. Without it a quotient a hair under 9, as 0.15 s may
    // give in floating point, would be cut to 8.
    void seconds(float s) { frames(static_cast<int>(s / Frame + 0.5f)); }
    // The condition is tested before each frame and once more after the last. One that already
    // holds costs no frame, and one that comes true in the final frame still counts.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    Level* level() const { return GamePlayManager::Instance ? GamePlayManager::Instance->Level() : nullptr; }
    Node* playerShip() const { return Player::Instance ? &Player::Instance->node() : nullptr; }
    // Needs a spawned player; unlike playerShip(), it does not test for one.
    std::int32_t playerId() const { return Player::Instance->_aiShip->myInstanceId; }
    // Counts from 0, while the nodes are named from 1: aiShip(0) belongs to "Enemy1" if the level
    // keeps the order in which BuildLevel adds them. The index is not checked.
    AiShip& aiShip(int index) const { return *level()->AiShips()[static_cast<std::size_t>(index)]; }
    /// The collider a lap line sees of a ship.
    static Collider& hullOf(const Node& ship) { return *ship.findChild("Hull")->getComponent<BoxCollider>(); }

    // The body comes first because RaceShip and AiShip both refer to it.
    static void BuildShip(Node& ship) {
        ship.setTag(Tags::player);
        Node& body = ship.addChild("Body");
        ship.addComponent<RaceShip>()._shipBody = body;
        ship.addComponent<AiShip>()._shipBody = body;
        ship.addComponent<DistanceTracker>();
        ship.addComponent<ProgressTracker>();
        Player& player = ship.addComponent<Player>();
        player.LapsText = ship.addChild("LapsText").addComponent<Text>();
        player.positionText = ship.addChild("PositionText").addComponent<Text>();
        AddHull(ship, Tags::player);
    }

    // The collider sits on a child and not on the ship's root, so a lap line is handed a node
    // below the ship. The hull carries its own tag for the same reason.
    static void AddHull(Node& ship, const char* tag) {
        Node& hull = ship.addChild("Hull");
        hull.setTag(tag);
        hull.addComponent<BoxCollider>();
    }

    static std::shared_ptr<const AnimationClip> CountdownClip() {
        const char* keys[] = {"CountDownBegin", "CountDownReady", "CountDown_3",   "CountDown_2",
                              "CountDown_1",    "CountDown_Go",   "CountDownEnded"};
        std::vector<AnimationEvent> events;
        // Seven keys span six gaps: the first fires at 0 s, "CountDown_Go" at 2.5 s and
        // "CountDownEnded" at 3 s, exactly the clip's length.
        for (int i = 0; i < 7; ++i) events.push_back({CountdownKeySpacing * static_cast<float>(i), keys[i]});
        return std::make_shared<const AnimationClip>("CountDown", CountdownKeySpacing * 6, std::move(events));
    }

    // Makes two lights for each of the three colours, six in a set, all switched off. The returned
    // lists only refer to the nodes; the set under the parent holds them.
    static SignalLights AddLights(Node& parent, const std::string& name) {
        Node& set = parent.addChild(name);
        SignalLights lights;
        for (auto* list : {&lights.red, &lights.orange, &lights.green}) {
            for (int i = 0; i < 2; ++i) {
                Node& light = set.addChild("Light");
                light.setActive(false);
                list->emplace_back(&light);
            }
        }
        return lights;
    }

    static void BuildLevel(Node& root, LevelShape shape) {
        root.addComponent<Level>();
        // The corners form a square with sides of 200. The spawn point below lies 20 along the
        // first side and 5 beside it.
        root.addChild("Circuit").addComponent<WaypointCircuit>().setPoints(
            {{0, 0, 0}, {200, 0, 0}, {200, 0, 200}, {0, 0, 200}});
        Node& spawn = root.addChild("PlayerSpawnPoint");
        spawn.setPosition({20, 1, -5});
        spawn.setRotation(fromHeading(90));
        root.addChild("BoostTriggers");
        Node& enemies = root.addChild("EnemiesContainer");
        // AI ships get an AiShip, a tracker and a hull, but no Player, RaceShip or body.
        for (int i = 0; i < shape.aiShips; ++i) {
            Node& enemy = enemies.addChild("Enemy" + std::to_string(i + 1));
            enemy.setTag(Tags::opponent);
            enemy.addComponent<AiShip>();
            enemy.addComponent<DistanceTracker>();
            AddHull(enemy, Tags::opponent);
        }
        Node& start = root.addChild("StartingPoint");
        // The clip waits for "Begun", so the countdown does not start just because the level
        // exists.
        start.addComponent<Animator>().playWhen("Begun", CountdownClip());
        // The box keeps its default size, which is enough for tests that call the line's handlers
        // directly.
        start.addChild("Volume").addComponent<BoxCollider>().setTrigger(true);
        StartingPoint& line = start.addComponent<StartingPoint>();
        if (shape.signalLights) {
            line.signalLights1 = AddLights(start, "SignalLights1");
            line.signalLights2 = AddLights(start, "SignalLights2");
        }
        Node& finish = root.addChild("EndingPoint");
        finish.addChild("Volume").addComponent<BoxCollider>().setTrigger(true);
        finish.addComponent<EndingPoint>();
        // A length of 0 leaves out the whole node, so the level has no cut-scene at all rather
        // than one of no length.
        if (shape.cutSceneSeconds > 0) {
            Node& cut = root.addChild("cinimatic");
            Timeline& timeline = cut.addComponent<Timeline>();
            timeline.length = shape.cutSceneSeconds;
            Cinimatic& end = cut.addComponent<Cinimatic>();
            // The end of the timeline is what reports the end of the cut-scene. The handler is
            // registered with the component it captures by reference, and both sit on the same
            // node as the timeline.
            timeline.onEnded.add(end, [&end] { end.CutSceneEnded(); });
        }
    }

    // The size gives the widget an area to press, and the Image a graphic for the press to land
    // on.
    static Node& AddWidget(Node& parent, const std::string& name, Vec2 position = {}) {
        Node& node = parent.addChild(name);
        auto& box = node.addComponent<RectTransform>();
        box.sizeDelta = {200, 80};
        box.anchoredPosition = position;
        node.addComponent<Image>();
        return node;
    }

    /// A text that lets presses through to what lies below.
    static Text& AddLabel(Node& parent, const std::string& name) {
        Text& label = parent.addChild(name).addComponent<Text>();
        label.raycastTarget = false;
        return label;
    }

    void BuildGamePlayScene(Scene& scene) {
        GamePlayManager& manager = scene.createRoot("GamePlayManager").addComponent<GamePlayManager>();
        manager.levelRewards = Rewards();
        PostEffects& volume = scene.createRoot("PostProcessVolume").addComponent<PostEffects>();
        volume.bloom = BloomEffect{};
        volume.motionBlur = MotionBlurEffect{};
        manager.v = volume;

        Node& canvas = scene.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        HUDManager& hud = scene.createRoot("HUDManager").addComponent<HUDManager>();
        hud.infoText = AddLabel(canvas, "InfoText");

        Node& objective = canvas.addChild("ObjectivePanel");
        objective.setActive(false);
        objective.addComponent<RectTransform>().fillParent();
        Node& frame = objective.addChild("Frame");
        frame.addComponent<RectTransform>().fillParent();
        Node& content = frame.addChild("Content");
        content.addComponent<RectTransform>().fillParent();
        content.addChild("ObjectiveText-Text").addComponent<Text>();
        AddWidget(content, "Ok-Button").addComponent<Button>();
        // Added after the panel's node was made inactive and its children exist, so the component
        // meets a finished but closed panel.
        objectivePanel = &objective.addComponent<ObjectivePanel>();

        Node& pause = canvas.addChild("PausePanel");
        pause.setActive(false);
        GamePlayUiManager& screens = scene.createRoot("GamePlayUiManager").addComponent<GamePlayUiManager>();
        screens.countDownText = AddLabel(canvas, "CountDownText");
        screens.objectivePanel = objectivePanel;
        screens.pausePanel = pause.addComponent<PausePanel>();
        // Called last, so the hook sees the whole scene and can still replace values such as
        // levelRewards before the set-up runs at the next frame.
        if (onGamePlaySceneBuilt) onGamePlaySceneBuilt(manager);
    }

    void BuildControlScene(Scene& scene) {
        Node& container = scene.createRoot("VehiclesContainer");
        Node& node = scene.createRoot("ControllerManager");
        // Kept inactive while the component is added, so vehicleContainer is filled in by the time
        // the component becomes active.
        node.setActive(false);
        node.addComponent<ControllerManager>().vehicleContainer = container;
        node.setActive(true);

        Node& canvas = scene.createRoot("Canvas");
        canvas.addComponent<Canvas>();
        Node& screen = canvas.addChild("ControllerUiManager");
        screen.addComponent<RectTransform>().fillParent();
        Node& panel = screen.addChild("Panel");
        panel.addComponent<RectTransform>().fillParent();
        Node& clock = panel.addChild("Timer");
        clock.addChild("TimerText").addComponent<Text>().raycastTarget = false;
        ControllerUiManager& controls = screen.addComponent<ControllerUiManager>();
        controls.timer = clock.addComponent<Timer>();
        // Ok-Button keeps the default position. With both at 200 by 80, this offset keeps the two
        // apart.
        controls.pauseButton = AddWidget(panel, "Pause-Button", {800, 450}).addComponent<Button>();
    }

    /// Runs as the gameplay scene is built, for per-scene values a test sets.
    std::function<void(GamePlayManager&)> onGamePlaySceneBuilt;
    // Declared after the hook and so destroyed before it: the scene builders held by the engine do
    // not outlive the function they call.
    Engine engine;
    // Set by BuildGamePlayScene and owned by that scene, so it is of use only while the scene is
    // loaded.
    ObjectivePanel* objectivePanel = nullptr;
};

} // namespace hr
