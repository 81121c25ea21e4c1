#include "content/Content.h"
#include "content/RaceSession.h"
#include "content/scenes/ControllerScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "game/data/Tags.h"
#include "game/race/GamePlayManager.h"
#include "game/vehicles/AiShip.h"
#include "game/vehicles/NozzleGlow.h"
#include "game/vehicles/Player.h"
#include "game/vehicles/RaceShip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace hr {
namespace {

// A fixed step makes frame counts into times: 8 * 60 frames are eight seconds.
constexpr float kFrameTime = 1.0f / 60.0f;

// The red channel stands for the brightness of the whole colour.
float shine(const NozzleGlow& glow) { return glow.nozzles->material.color.r; }
float whiteHeat(const NozzleGlow& glow) { return glow.nozzles->material.emissionIntensity; }

// The first level's race in the real scenes, headless.
struct EngineGlowTest : ::testing::Test {
    Engine engine;
    std::unique_ptr<RaceSession> session;

    void startRace(bool autopilot) {
        auto controller = std::make_shared<ControllerSceneSettings>();
        controller->contentDir = contentDirectory();
        registerContent(engine, controller);
        createGameManager(engine);
        session = std::make_unique<RaceSession>(engine, RaceSetup{1, 1, 1, autopilot, true});
        ASSERT_TRUE(session->start());
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) session->frame(kFrameTime);
    }
    void untilTheStart() {
        while (!GamePlayManager::Instance || !GamePlayManager::Instance->gamePlayBegun) session->frame(kFrameTime);
    }
};

// The first level's race with the player's hands off the keys: the rivals race, the player idles.
TEST_F(EngineGlowTest, EachShipsNozzlesShineAsHardAsItsEnginesWork) {
    ASSERT_NO_FATAL_FAILURE(startRace(false));
    frames(30); // the fly-by
    const std::vector<NozzleGlow*> glows = engine.scenes().findComponents<NozzleGlow>();
    ASSERT_EQ(glows.size(), 6u) << "every ship's nozzles glow";

    for (const NozzleGlow* glow : glows) {
        ASSERT_TRUE(glow->nozzles) << glow->node().name();
        EXPECT_NEAR(shine(*glow), NozzleGlow::kIdle, 0.01f) << glow->node().name() << " idles on the grid";
    }
    untilTheStart();
    frames(8 * 60);

    NozzleGlow* coolest = nullptr; // the rival furthest from a turbo pad's boost
    for (NozzleGlow* glow : glows) {
        if (glow->node().compareTag(Tags::player)) {
            EXPECT_NEAR(shine(*glow), NozzleGlow::kIdle, 0.02f) << "the player has not touched the throttle";
            continue;
        }
        EXPECT_GT(shine(*glow), 0.9f) << glow->node().name() << " races at full thrust";
        if (!coolest || whiteHeat(*glow) < whiteHeat(*coolest)) coolest = glow;
    }
    ASSERT_NE(coolest, nullptr);
    const float before = whiteHeat(*coolest);
    ASSERT_LT(before, 0.5f);
    coolest->node().getComponent<AiShip>()->Turbo_On(); // as a turbo pad turns it on
    frames(2 * 60); // most of the turbo's 2.5 s
    EXPECT_FLOAT_EQ(shine(*coolest), 1);
    EXPECT_GT(whiteHeat(*coolest), std::max(before + 0.2f, 0.5f)) << "a turbo burns white-hot";
}

// Found by playing: on the autopilot the player's flames shrank to their idle length while the
// ship flew at full thrust, since they followed only the flight model the driver uses, which idles
// meanwhile but for the push a turbo pad gives it. They show both models' thrust, as both push.
TEST_F(EngineGlowTest, OnTheAutopilotThePlayersFlamesShowTheThrustItFliesWith) {
    ASSERT_NO_FATAL_FAILURE(startRace(true));
    untilTheStart();
    ASSERT_TRUE(Player::Instance);
    const Node& ship = Player::Instance->node();
    const RaceShip& driven = *ship.getComponent<RaceShip>();
    const AiShip& autopilot = *ship.getComponent<AiShip>();
    ASSERT_FALSE(driven.module.empty());
    float fastest = 0;
    for (int moment = 0; moment < 40; ++moment) { // every half second of the first 20 s
        frames(30);
        ASSERT_TRUE(autopilot.working) << "the autopilot flies the ship";
        const float pushing = std::min((driven.thrustForce + autopilot.thrustForce) / driven.turboThrust, 1.0f);
        for (const Ref<ParticleEmitter>& flame : driven.module) {
            EXPECT_NEAR(flame->startSpeed, lerp(driven.minParticleSpeed, driven.maxParticleSpeed, pushing), 0.05f) << moment;
            fastest = std::max(fastest, flame->startSpeed);
        }
    }
    EXPECT_GT(fastest, 12.0f) << "racing at full thrust, not idling";
}

// Found by playing: after a rival's first turbo one of its nozzles had gone out for good while the
// others flamed on, and later turbos lit only that one. Its nozzles burn and go out together: all
// on the grid, all in a turbo, none after it.
TEST_F(EngineGlowTest, ARivalsNozzlesFlameAndGoOutTogether) {
    ASSERT_NO_FATAL_FAILURE(startRace(false));
    frames(30);
    const auto burning = [](const AiShip& rival) {
        int lit = 0, all = 0;
        for (const ParticleEmitter* flame : rival.node().getComponentsInChildren<ParticleEmitter>(true)) {
            if (flame->node().name().starts_with("AfterBurner")) {
                ++all;
                lit += flame->node().activeInHierarchy() ? 1 : 0;
            }
        }
        return std::pair{lit, all};
    };
    std::vector<AiShip*> rivals;
    for (AiShip* ship : engine.scenes().findComponents<AiShip>()) {
        if (!ship->node().compareTag(Tags::player)) rivals.push_back(ship);
    }
    ASSERT_EQ(rivals.size(), 5u);
    for (AiShip* rival : rivals) {
        const auto [lit, all] = burning(*rival);
        EXPECT_GE(all, 2) << rival->node().name();
        EXPECT_EQ(lit, all) << rival->node().name() << " on the grid";
        rival->Turbo_On();
        EXPECT_EQ(burning(*rival).first, all) << rival->node().name() << " in its turbo";
        rival->Turbo_Off();
        EXPECT_EQ(burning(*rival).first, 0) << rival->node().name() << " after its turbo";
    }
}

} // namespace
} // namespace hr
