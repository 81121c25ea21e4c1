/*
 * Follows a coin from hanging still, through being caught by a magnet, to being counted with its
 * effect and sound. CoinWorld sets up the coins, magnets, effect template and optional game
 * manager, and resets the static coin counter. A coin is caught when the magnet's radius plus its
 * own 3.5 covers the distance; it then moves toward its target at 100 units per second, about 1.67
 * per step. The distances and step counts in the tests follow from these figures.
 */
#include "TrackWorld.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "game/data/DefaultCatalogue.h"
#include "game/data/GameConstants.h"
#include "game/data/GameManager.h"
#include "game/track/Coin.h"
#include "game/track/Maganet.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace hr::test {
namespace {

// A template path; the node made from it is found in the scene under the last part, "CoinPickup".
constexpr const char* PickupEffect = "Effects/CoinPickup";

/// Coins over an empty track, the pickup effect template and the catalogue's coin clip.
struct CoinWorld {
    // The counter is static, so it is cleared here for each world. The template callback keeps
    // this object's address and runs later, when a coin needs its effect, so a CoinWorld must stay
    // where it was made.
    CoinWorld() {
        GameConstants::collectedCoins = 0;
        world.engine.templates().add(PickupEffect, [this](Node& root) {
            root.addComponent<ParticleEmitter>();
            auto& source = root.addComponent<AudioSource>();
            // The source must not start by itself, so that what is heard comes from the coin's own
            // one-shot.
            source.playOnAwake = false;
            source.setClip(clip);
        });
    }

    // Optional, because coins must also work without a game manager. The argument sets which clip
    // the catalogue names for coins.
    void addGameManager(std::string coinClip = "CoinCollection") {
        world.build("GameManager", {}, [&](Node& node) {
            auto& manager = node.addComponent<GameManager>();
            manager.gameSettings = defaultCatalogue();
            manager.gameSettings.soundClips.coinCollection = coinClip;
        });
    }

    /// A coin as a level template builds it.
    Coin& coin(Vec3 position, std::string effect = PickupEffect) {
        Node& node = world.build("Coin", position, [&](Node& coin) { coin.addComponent<Coin>()._effect = effect; });
        return *node.getComponent<Coin>();
    }

    /// A body carrying a magnet of the given reach on a child, as a ship template carries one.
    Node& magnetShip(Vec3 position, float radius, Vec3 velocity = {}) {
        Node& ship = world.build("Ship", position, [&](Node& root) {
            root.setTag(Tags::player);
            auto& body = root.addComponent<RigidBody>();
            body.setUseGravity(false);
            // The magnet sits on a child, so a caught coin's target is that child and not the
            // ship's root.
            root.addChild("Magnet").addComponent<Maganet>().radius = radius;
        });
        ship.getComponent<RigidBody>()->setVelocity(velocity);
        return ship;
    }

    // Finds only active nodes: the effect made ahead of time stays out of sight here until the
    // coin is picked up. Passing true to findNode, as the first test does, includes hidden ones.
    Node* pickupEffect() const { return world.scene.findNode("CoinPickup"); }

    void step(int frames = 1) { world.step(frames); }

    std::shared_ptr<const AudioClip> clip = std::make_shared<AudioClip>("CoinCollection", 100, std::vector<float>(50));
    TrackWorld world;
};

// The coin needs 7.5 / 100 = 0.075 s, which falls between the fourth and the fifth frame.
TEST(Coins, AStillMagnetPullsACoinFrom7Point5MetresInAbout0Point075Seconds) {
    CoinWorld w;
    w.addGameManager();
    Coin& c = w.coin({0, 0, 7.5f});
    Node& magnet = *w.magnetShip({}, 4.5f).findChild("Magnet");

    w.step(); // caught in this frame's physics step (reach 4.5 + the coin's 3.5), then the first move
    EXPECT_EQ(c.target.get(), &magnet);
    EXPECT_NEAR(c.node().position().z, 7.5f - 100 * Step, 1e-4f) << "at attractSpeed";
    Node* hiddenEffect = w.world.scene.findNode("CoinPickup", true);
    ASSERT_NE(hiddenEffect, nullptr) << "made ahead of the pickup";
    EXPECT_FALSE(hiddenEffect->activeSelf());

    // After four moves the coin has covered about 6.67 and is 0.83 short of the magnet.
    w.step(3);
    EXPECT_TRUE(c.node().activeSelf()) << "not yet after 4 frames (0.067 s)";
    EXPECT_EQ(GameConstants::collectedCoins, 0);
    // A full move of 1.67 would pass the magnet, so the coin stops exactly on it.
    w.step();
    EXPECT_FALSE(c.node().activeSelf()) << "collected in the fifth frame (0.083 s)";
    EXPECT_EQ(GameConstants::collectedCoins, 1);
    EXPECT_EQ(c.node().position(), magnet.position()) << "no overshoot";

    Node* effect = w.pickupEffect();
    ASSERT_EQ(effect, hiddenEffect) << "shown now";
    EXPECT_EQ(effect->position(), magnet.position()) << "where the coin was picked";
    EXPECT_EQ(c._audioSource.get(), effect->getComponent<AudioSource>());
    EXPECT_EQ(c._audioSource->oneShotCount(), 1) << "the coin sound, once";
    // 55 frames after the pickup are about 0.92 s and the effect is still there; six more make
    // 1.02 s and it is gone.
    w.step(55);
    EXPECT_NE(w.pickupEffect(), nullptr);
    w.step(6);
    EXPECT_EQ(w.pickupEffect(), nullptr) << "the copy goes after 1 s";
    EXPECT_EQ(GameConstants::collectedCoins, 1) << "a collected coin stays collected";
}

TEST(Coins, OnlyAMagnetCatchesACoin) {
    for (const bool magnet : {false, true}) {
        SCOPED_TRACE(magnet ? "a magnet out of reach" : "a ship's hull flying through");
        CoinWorld w;
        Coin& hanging = w.coin({0, 0, 0});
        if (magnet) w.magnetShip({0, 0, 7.5f}, 3.9f); // 3.9 + the coin's 3.5 falls just short
        else w.world.ship({false, false, false, Tags::player}, {0, 0, -20}).getComponent<RigidBody>()->setVelocity({0, 0, 40});
        // In one second the hull goes from z -20 to about 20, straight through the coin at 0. It
        // carries the player's tag, so the tag alone does not collect a coin.
        w.step(60);
        EXPECT_TRUE(hanging.node().activeSelf());
        EXPECT_FALSE(hanging.target);
        EXPECT_EQ(hanging.node().position(), Vec3{}) << "hangs in place";
        EXPECT_EQ(GameConstants::collectedCoins, 0);
    }
}

// The coin flies at 100. Against a magnet at 80 it closes the gap of 7 by 20 per second and
// arrives after about 0.35 s. Against one at 120 it falls further behind but never gives up the
// chase.
TEST(Coins, FollowTheMovingMagnetAndReachItOnlyWhenItIsSlower) {
    struct Case {
        float magnetSpeed;
        bool reached;
    };
    for (const Case& c : {Case{80, true}, Case{120, false}}) {
        SCOPED_TRACE(c.magnetSpeed);
        CoinWorld w;
        Coin& chasing = w.coin({0, 0, 0});
        Node& ship = w.magnetShip({0, 0, 7}, 4, {0, 0, c.magnetSpeed});
        w.step(120);
        EXPECT_EQ(GameConstants::collectedCoins, c.reached ? 1 : 0);
        if (c.reached) continue;
        EXPECT_TRUE(chasing.node().activeSelf());
        EXPECT_EQ(chasing.target.get(), ship.findChild("Magnet")) << "still following, far outside the magnet";
        // Two seconds at 100 bring the coin to about 200, so 150 leaves a wide margin and still
        // shows that it kept moving.
        EXPECT_GT(chasing.node().position().z, 150) << "at its own speed";
    }
}

TEST(Coins, ASecondMagnetTakesTheCoinOver) {
    CoinWorld w;
    Coin& c = w.coin({0, 0, 0});
    // Twice as fast as the coin, so the first magnet cannot collect it before the second one takes
    // over.
    Node& first = w.magnetShip({0, 0, 7}, 4, {0, 0, 200});
    w.step();
    ASSERT_EQ(c.target.get(), first.findChild("Magnet"));
    // The coin has moved about 1.67 towards the first magnet and is some 5.7 from this one, inside
    // the reach of 4 + 3.5 = 7.5.
    Node& second = w.magnetShip({0, 0, -4}, 4);
    w.step();
    EXPECT_EQ(c.target.get(), second.findChild("Magnet"));
    w.step(10);
    EXPECT_EQ(GameConstants::collectedCoins, 1);
    EXPECT_EQ(c.node().position(), second.findChild("Magnet")->position());
}

// The count must not depend on the sound or the effect. Each case takes away one thing the pickup
// uses, and collectedCoins still has to reach 1.
TEST(Coins, ACollectedCoinCountsWhateverBecomesOfItsSound) {
    struct Case {
        const char* name;
        bool gameManager;
        const char* catalogueClip;
        const char* effect;
        int oneShots; // -1: no effect copy at all
    };
    for (const Case& c : std::vector<Case>{{"clip assigned", true, "CoinCollection", PickupEffect, 1},
                                           {"clip unassigned", true, "", PickupEffect, 0},
                                           {"no game manager", false, "", PickupEffect, 0},
                                           {"unknown effect template", true, "CoinCollection", "Effects/None", -1}}) {
        SCOPED_TRACE(c.name);
        CoinWorld w;
        if (c.gameManager) w.addGameManager(c.catalogueClip);
        w.coin({0, 0, 3}, c.effect);
        w.magnetShip({}, 1);
        // Started after the coin and the ship are built, so the message about the unknown template
        // has to come from the steps, when the coin asks for its effect.
        LogCapture log;
        // From a distance of 3 the coin arrives in two moves, so five frames are plenty.
        w.step(5);
        EXPECT_EQ(GameConstants::collectedCoins, 1);
        Node* effect = w.pickupEffect();
        if (c.oneShots < 0) {
            EXPECT_EQ(effect, nullptr);
            EXPECT_TRUE(log.contains("Effects/None"));
            continue;
        }
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getComponent<AudioSource>()->oneShotCount(), c.oneShots);
    }
}

// The coin starts at 20, far outside the reach of 7.5, so nothing is caught while the magnet still
// works. It is moved to within 1 only after the magnet is gone, when a leftover trigger volume
// would catch it at once.
TEST(Coins, AMagnetSwitchedOffOrGoneCatchesNothing) {
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "switched off");
        CoinWorld w;
        Coin& c = w.coin({0, 0, 20});
        Node& ship = w.magnetShip({}, 4);
        w.step();
        // The ship reference must not be used after the next step in the destroyed case.
        if (destroyed) ship.destroy();
        else ship.findChild("Magnet")->setActive(false);
        w.step(); // a destroyed ship goes at the end of the frame
        c.node().setPosition({0, 0, 1}); // well within the reach it had
        w.step(10);
        EXPECT_FALSE(c.target);
        EXPECT_TRUE(c.node().activeSelf());
    }
}

} // namespace
} // namespace hr::test
