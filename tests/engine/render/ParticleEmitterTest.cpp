/*
 * Runs ParticleEmitter inside a real Engine stepped by fixed frames, so emission, ageing, motion
 * and activation happen as the frame loop drives them. Tests take a fresh engine, scene and node
 * from the fixture, add an emitter, set its fields, let simulated time pass and then read
 * aliveCount() and particles(). Time moves only when a test runs frames, which makes expected
 * counts and positions plain arithmetic. The spray test builds its own engines instead, because it
 * must choose their seeds.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace hr {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ParticleEmitterTest : ::testing::Test {
    // Declaration order matters: the scene comes from the engine and the node from the scene, so
    // each must be initialised after the one before it.
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");
    Node& node = scene.createRoot("AfterBurner");

    // With no spread every particle leaves along the node's forward direction, which lets tests
    // predict positions on one axis.
    ParticleEmitter& emitter(int capacity = 200) {
        ParticleEmitter& added = node.addComponent<ParticleEmitter>(capacity);
        added.spreadAngle = 0;
        return added;
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame; a quotient just under 15 for
    // 0.25 s would otherwise lose a frame.
    void seconds(float s) { engine.runFrames(static_cast<int>(s / kFrame + 0.5f), kFrame); }
};

TEST_F(ParticleEmitterTest, SteadyCountIsRateTimesLifetimeWithinThePool) {
    // The expected count is rate times lifetime, capped by the pool: 120/s for 0.25 s keeps 30
    // alive, while 60/s for 2 s would need 120 and stops at 50.
    const struct {
        float rate, lifetime;
        int capacity, expected;
    } cases[] = {{10, 1, 200, 10}, {30, 0.5f, 200, 15}, {120, 0.25f, 200, 30}, {60, 2, 50, 50}, {0, 1, 200, 0}};
    for (const auto& c : cases) {
        Node& holder = scene.createRoot("Emitter");
        auto& e = holder.addComponent<ParticleEmitter>(c.capacity);
        e.rate = c.rate;
        e.lifetime = c.lifetime;
        // Three seconds outlast the longest lifetime in the table, so births and deaths have
        // balanced by then.
        seconds(3);
        EXPECT_LE(std::abs(e.aliveCount() - c.expected), 1) << c.rate << "/s for " << c.lifetime << " s";
        EXPECT_LE(e.aliveCount(), c.capacity);
        // The next case's frames run in the same scene, so this emitter is switched off first.
        holder.setActive(false);
    }
}

TEST_F(ParticleEmitterTest, FullPoolDropsParticlesInsteadOfGrowing) {
    ParticleEmitter& e = emitter(10);
    e.rate = 1000;
    // The address is taken before anything is emitted; finding it unchanged later shows that the
    // overfull burst and the high rate reused the same storage.
    const Particle* storage = e.particles().data();
    e.burst(25);
    EXPECT_EQ(e.aliveCount(), 10);
    seconds(2);
    EXPECT_EQ(e.aliveCount(), 10);
    EXPECT_EQ(e.particles().data(), storage) << "the pool was reallocated";
    e.stop();
    seconds(1.1f);
    EXPECT_EQ(e.aliveCount(), 0) << "a stopped emitter's particles run out";
    e.burst(3);
    EXPECT_EQ(e.aliveCount(), 3) << "bursts work while stopped";
}

TEST_F(ParticleEmitterTest, ParticlesLiveTheirLifetimeAndMoveInWorldSpace) {
    ParticleEmitter& e = emitter();
    e.stop();
    e.lifetime = 0.5f;
    e.startSpeed = 6;
    e.burst(4);
    const Vec3 start = node.position();
    // 15 frames here and 12 after the move make 0.45 s, so the particles have flown 6 x 0.45 = 2.7
    // m and are just short of their 0.5 s lifetime; the last 0.1 s takes them past it.
    seconds(0.25f);
    node.setPosition({100, 0, 0}); // the ship flies on; its exhaust stays behind
    seconds(0.2f);
    ASSERT_EQ(e.aliveCount(), 4);
    for (const Particle& p : e.particles()) {
        EXPECT_NEAR(p.position.z, start.z + 6 * 0.45f, 1e-3f);
        EXPECT_NEAR(p.position.x, start.x, 1e-5f);
    }
    seconds(0.1f);
    EXPECT_EQ(e.aliveCount(), 0);
}

// Found by playing: a ship's afterburner at racing speed was a trail of dots strung along the road.
// Taking the ship's velocity, the flame is startSpeed x lifetime long behind the nozzle at any
// speed; a ship put back elsewhere on the track sends no particle along the jump.
TEST_F(ParticleEmitterTest, AnEmitterThatInheritsItsVelocityKeepsItsFlameBehindIt) {
    struct Case {
        float inherit;
        float longest; // metres behind the nozzle
    };
    for (const Case c : {Case{1, 4 * 0.25f + 0.05f}, Case{0, (4 + 40) * 0.25f + 0.05f}}) {
        Node& ship = scene.createRoot("Ship");
        auto& flame = ship.addComponent<ParticleEmitter>();
        flame.spreadAngle = 0;
        flame.rate = 60;
        flame.lifetime = 0.25f;
        flame.startSpeed = 4;
        flame.inheritVelocity = c.inherit;
        ship.setRotation(angleAxis(180, Vec3::up())); // the flame blows backwards, along -z
        float farthest = 0;  // behind the nozzle while it flies straight on
        int alongTheJump = 0; // particles between where the ship was and where it was put
        for (int frame = 0; frame < 60; ++frame) {
            const bool putBack = frame >= 45;
            ship.setPosition({putBack ? 500.0f : 0.0f, 0, 40 * kFrame * static_cast<float>(frame)}); // 40 m/s along +z
            engine.runFrames(1, kFrame);
            for (const Particle& p : flame.particles()) {
                // Measured only before the jump, since the ship then stands 500 m away from
                // particles it left earlier.
                if (!putBack) farthest = std::max(farthest, distance(p.position, ship.position()));
                if (p.position.x > 5 && p.position.x < 495) ++alongTheJump;
            }
        }
        EXPECT_EQ(alongTheJump, 0) << c.inherit;
        EXPECT_GT(flame.aliveCount(), 10) << c.inherit;
        if (c.inherit > 0) EXPECT_LT(farthest, c.longest) << "a flame, not a trail";
        else EXPECT_GT(farthest, 4.0f) << "without inheriting, the exhaust stays where it was left";
        ship.setActive(false);
    }
}

// Found by playing: at the software renderer's 20 frames a second a flame was clumps of three
// particles, one clump a frame. The particles due in a frame leave one after another during it.
TEST_F(ParticleEmitterTest, AtASlowFrameRateTheParticlesStillLeaveOneAfterAnother) {
    ParticleEmitter& flame = emitter();
    flame.rate = 60;
    flame.lifetime = 0.25f;
    flame.startSpeed = 4;
    // Half a second is two lifetimes, so about 60 x 0.25 = 15 particles are alive, three of them
    // born in each 1/20 s frame.
    engine.runFrames(10, 1.0f / 20);
    ASSERT_GE(flame.aliveCount(), 12);
    std::vector<float> along;
    for (const Particle& p : flame.particles()) along.push_back(p.position.z);
    std::sort(along.begin(), along.end());
    for (std::size_t i = 1; i < along.size(); ++i) {
        // Neighbours should lie 0.067 m apart; particles released in clumps would show gaps near 0
        // and 0.2 m instead.
        EXPECT_NEAR(along[i] - along[i - 1], 4.0f / 60, 0.01f) << "one particle every 1/60 s, 4 m/s apart";
    }
}

TEST_F(ParticleEmitterTest, GravityModifierPullsParticlesDown) {
    ParticleEmitter& sparks = emitter();
    sparks.stop();
    sparks.startSpeed = 0;
    sparks.gravityModifier = 0.5f;
    sparks.burst(1);
    seconds(0.5f);
    const Particle& spark = sparks.particles()[0];
    EXPECT_NEAR(spark.velocity.y, -9.81f * 0.5f * 0.5f, 1e-3f);
    // The tolerance is wider than for speed because stepwise integration can be off by half a
    // frame of travel: 2.45 m/s / 120 is about 0.02 m.
    EXPECT_NEAR(spark.position.y, -0.5f * 9.81f * 0.5f * 0.25f, 0.05f);
}

TEST_F(ParticleEmitterTest, StartSpeedChangeTakesEffectForNewParticlesOnly) {
    ParticleEmitter& e = emitter();
    e.rate = 60;
    e.startSpeed = 4;
    seconds(0.1f);
    const int old = e.aliveCount();
    ASSERT_GT(old, 0);
    e.startSpeed = 16;
    seconds(0.1f);
    int slow = 0, fast = 0;
    for (const Particle& p : e.particles()) {
        const float speed = length(p.velocity);
        if (std::abs(speed - 4) < 1e-4f) ++slow;
        else if (std::abs(speed - 16) < 1e-4f) ++fast;
    }
    // Together with the next check this leaves no particle at a speed other than 4 or 16.
    EXPECT_EQ(slow, old);
    EXPECT_EQ(fast, e.aliveCount() - old);
    EXPECT_GT(fast, 0);
}

TEST_F(ParticleEmitterTest, ActivationPlaysAndDeactivationClears) {
    ParticleEmitter& e = emitter();
    e.rate = 60;
    EXPECT_TRUE(e.isPlaying()) << "plays on awake";
    seconds(0.5f);
    EXPECT_GT(e.aliveCount(), 0);
    node.setActive(false);
    EXPECT_FALSE(e.isPlaying());
    EXPECT_EQ(e.aliveCount(), 0);
    node.setActive(true);
    EXPECT_TRUE(e.isPlaying());

    e.playOnAwake = false;
    // The flag is read on activation, so the node is switched off and on to make it count.
    node.setActive(false);
    node.setActive(true);
    seconds(0.5f);
    EXPECT_EQ(e.aliveCount(), 0);
    e.play();
    seconds(0.5f);
    EXPECT_GT(e.aliveCount(), 0);
}

TEST_F(ParticleEmitterTest, NothingMovesWhileGameTimeStandsStill) {
    ParticleEmitter& e = emitter();
    e.rate = 60;
    seconds(0.5f);
    // A copy, since particles() shows the live pool, which the later frames could change.
    const std::vector<Particle> before(e.particles().begin(), e.particles().end());
    engine.time().setTimeScale(0);
    seconds(2);
    ASSERT_EQ(e.aliveCount(), static_cast<int>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(e.particles()[i].position, before[i].position);
        EXPECT_EQ(e.particles()[i].age, before[i].age);
    }
}

std::vector<Vec3> sprayVelocities(std::uint64_t seed) {
    EngineOptions options;
    options.seed = seed;
    Engine engine(options);
    Node& node = engine.scenes().createEmpty("Test").createRoot("Sparks");
    // A turned node shows that the cone follows its forward direction and not a world axis.
    node.setRotation(fromEuler(-30, 45, 0));
    auto& sparks = node.addComponent<ParticleEmitter>();
    sparks.spreadAngle = 20;
    // No frame runs after the burst, so these are the velocities the particles were born with.
    sparks.burst(50);
    std::vector<Vec3> velocities;
    for (const Particle& p : sparks.particles()) {
        EXPECT_LE(angleBetween(p.velocity, node.forward()), 20.01f);
        velocities.push_back(p.velocity);
    }
    return velocities;
}

TEST(ParticleSprayTest, SpreadStaysInsideTheConeAndRepeatsForASeed) {
    const std::vector<Vec3> first = sprayVelocities(7);
    EXPECT_EQ(first, sprayVelocities(7));
    EXPECT_NE(first, sprayVelocities(8));
    EXPECT_NE(first.front(), first.back()) << "a spread sprays in different directions";
}

} // namespace
} // namespace hr
