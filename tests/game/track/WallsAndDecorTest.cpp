/*
 * Lets boxes scrape a wall or block, decor spin and a visitor cross a trigger volume, then checks
 * each component's state after a known number of physics steps. Scraping bodies are placed already
 * overlapping the surface, so contact starts in the first step and counts can be exact. A contact
 * is ended by switching gravity off, clearing the velocity and moving the body far above. The
 * spinning and trigger tests are tables of cases, each run in its own world so that nothing
 * carries over.
 */
#include "TrackWorld.h"

#include "engine/core/Log.h"
#include "engine/math/Quat.h"
#include "engine/render/ParticleEmitter.h"
#include "game/track/Drone.h"
#include "game/track/DroneCollision.h"
#include "game/track/Rotation.h"
#include "game/track/Rotation2.h"
#include "game/track/Rotation3.h"
#include "game/track/Rotor.h"
#include "game/track/SideWallCollider.h"
#include "game/track/TrigerForRotation.h"
#include "game/track/Trigger.h"
#include "game/vehicles/IShip.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace hr::test {
namespace {

/// A ship's flight component reduced to what a wall asks of it.
struct WallProbeShip : Component, IShip {
    int slowDowns = 0;
    Vec3 lastNormal;
    Node* ShipBody() const override { return nullptr; }
    void Turbo_On() override {}
    void Turbo_Off() override {}
    // Records the call instead of slowing anything, so a test can tell how often the wall reported
    // the scrape and in which direction.
    void SlowDown(Vec3 hitNormal) override {
        ++slowDowns;
        lastNormal = hitNormal;
    }
    float engineLoad() const override { return 0; }
};

/// A falling body with a 1 m box as a child collider, its underside just inside the surface at `top`;
/// `extra` adds the components under test.
Node& restingBody(TrackWorld& world, std::string name, Vec3 at, float top, const std::function<void(Node&)>& extra) {
    // 0.495 is half the 1 m box less 5 mm: with `top` at 0.5 the centre sits at 0.995 and the
    // underside at 0.495. Without the overlap the body would first have to fall, and the step
    // counts would shift.
    return world.build(std::move(name), {at.x, top + 0.495f, at.z}, [&](Node& root) {
        root.addComponent<RigidBody>();
        root.addChild("Hull").addComponent<BoxCollider>();
        // Runs inside the batch, so whatever `extra` sets on its components is in place before
        // their hooks run.
        extra(root);
    });
}

TEST(SideWallCollider, SlowsTheScrapingShipInEveryStepOfTheContact) {
    TrackWorld world;
    world.build("Wall", {}, [](Node& wall) {
        wall.setTag(Tags::wall);
        wall.setLayer(PhysicsLayers::Wall);
        wall.addComponent<BoxCollider>().setSize({40, 1, 40});
        wall.addComponent<SideWallCollider>();
    });
    // The wall is 1 m thick and centred on the origin, so its upper face lies at 0.5, the height
    // given to both bodies.
    Node& ship = restingBody(world, "Ship", {}, 0.5f, [](Node& root) { root.addComponent<WallProbeShip>(); });
    // Its contacts reach the same wall component, which has to cope with a body that has no IShip
    // to call.
    restingBody(world, "Prop", {10, 0, 0}, 0.5f, [](Node&) {}); // the same wall, no flight component
    auto& probe = *ship.getComponent<WallProbeShip>();

    // Equality in each round rules out a skipped step as well as a second call within one, and it
    // requires the first call in the very first step.
    for (int frame = 1; frame <= 10; ++frame) {
        world.step();
        EXPECT_EQ(probe.slowDowns, frame) << "one call per physics step";
    }
    EXPECT_NEAR(probe.lastNormal.y, -1, 1e-3f) << "from the ship into the wall";

    // With gravity off and no velocity left the ship stays 10 m up; otherwise it would start
    // falling back during the three steps.
    ship.getComponent<RigidBody>()->setUseGravity(false);
    ship.getComponent<RigidBody>()->setVelocity({});
    ship.setPosition({0, 10, 0});
    world.step(3);
    EXPECT_EQ(probe.slowDowns, 10) << "nothing once the contact ends";
}

constexpr const char* SparksTemplate = "Effects/Sparks";

// One drone resting on one block that carries the tag under test. Both stand at (10, 0, 5) and not
// at the origin, so a spark aimed along the contact's position vector points mostly sideways and
// cannot be mistaken for one aimed along the upward normal.
struct DroneScene {
    explicit DroneScene(const char* blockTag, std::string sparks = SparksTemplate) {
        // Registered before the drone is built: the drone's hooks run as that build ends, so a
        // template added afterwards could come too late for them.
        world.engine.templates().add(SparksTemplate, [](Node& root) { root.addComponent<ParticleEmitter>(); });
        world.box("Block", {10, 0, 5}, {4, 1, 4}, blockTag);
        drone = &restingBody(world, "Drone", {10, 0, 5}, 0.5f,
                             [&](Node& root) { root.addComponent<DroneCollision>().sparks = std::move(sparks); });
        collision = drone->getComponent<DroneCollision>();
    }

    // Reads through `collision`, so it may be called only while the drone exists. An entry is null
    // where no copy was made.
    std::vector<Node*> sparks() const { return {collision->spark1.get(), collision->spark2.get(), collision->spark3.get()}; }

    // A missing spark counts as inactive, so a result of 0 does not prove that the copies exist;
    // the tests check the pointers separately.
    int activeSparks() const {
        int active = 0;
        for (Node* spark : sparks()) active += spark && spark->activeSelf() ? 1 : 0;
        return active;
    }

    // Ends the contact for good: without gravity or velocity the drone stays 20 m up and does not
    // drop back onto the block.
    void liftOff() {
        drone->getComponent<RigidBody>()->setUseGravity(false);
        drone->getComponent<RigidBody>()->setVelocity({});
        drone->setPosition({10, 20, 5});
    }

    TrackWorld world;
    Node* drone = nullptr;
    DroneCollision* collision = nullptr;
};

TEST(DroneCollision, ThrowsSparksWhereItScrapesAnythingButTheRoad) {
    for (const char* tag : {Tags::road, Tags::wall, "Untagged"}) {
        SCOPED_TRACE(tag);
        DroneScene scene(tag);
        scene.world.step(3);
        const std::vector<Node*> sparks = scene.sparks();
        ASSERT_NE(sparks[0], nullptr);
        EXPECT_TRUE(sparks[0] != sparks[1] && sparks[1] != sparks[2] && sparks[0] != sparks[2]) << "three copies";
        // Compares addresses, not text. That works because `tag` was copied from this same
        // constant; a tag with equal text from elsewhere might not match.
        if (tag == Tags::road) {
            EXPECT_EQ(scene.activeSparks(), 0) << "the road never sparks";
            EXPECT_EQ(scene.collision->contantpointname, "");
            continue;
        }
        EXPECT_EQ(scene.activeSparks(), 3);
        EXPECT_EQ(scene.collision->contantpointname, "Block");
        // The hull reaches 0.5 m to each side of its centre, so the contact may lie anywhere in
        // that range in x and z, while the block's upper face fixes its height at 0.5.
        const Vec3 point = sparks[0]->position();
        EXPECT_NEAR(point.x, 10, 0.6f);
        EXPECT_NEAR(point.y, 0.5f, 0.02f) << "on the contact point";
        EXPECT_NEAR(point.z, 5, 0.6f);
        for (Node* spark : sparks) {
            EXPECT_EQ(spark->position(), point);
            EXPECT_LT(angleBetween(spark->forward(), normalized(point)), 0.01f)
                << "aimed along the point's position vector from the world origin";
        }

        scene.liftOff();
        scene.world.step(2);
        EXPECT_EQ(scene.activeSparks(), 0) << "hidden once the contact ends";
        // Taken before the drone is destroyed, because `scene.collision` must not be read
        // afterwards, whereas a Ref to a destroyed node turns false.
        const std::vector<Ref<Node>> copies(sparks.begin(), sparks.end());
        scene.drone->destroy();
        scene.world.step();
        for (const Ref<Node>& spark : copies) EXPECT_FALSE(spark) << "they go with the drone";
    }
}

TEST(DroneCollision, SparksHiddenUntilTheFirstScrape) {
    DroneScene scene(Tags::wall);
    // Done before the first step, so the overlap the drone was built with does not get to produce
    // a contact.
    scene.liftOff();
    scene.world.step();
    EXPECT_NE(scene.collision->spark1.get(), nullptr);
    EXPECT_EQ(scene.activeSparks(), 0);
}

TEST(DroneCollision, WithoutASparksTemplateSaysSoAndStillScrapes) {
    // Starts before the scene is built, so an error logged by the hooks is counted too. A total of
    // 1 after three steps in contact means the message is not repeated for each step.
    LogCapture log;
    DroneScene scene(Tags::wall, "");
    scene.world.step(3);
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("sparks particle template is missing"));
    EXPECT_EQ(scene.sparks(), (std::vector<Node*>{nullptr, nullptr, nullptr}));
    EXPECT_EQ(scene.collision->contantpointname, "Block");
}

// Multiplying `tilted` by a turn on the right spins about the node's own axis; on the left it
// spins about an axis given in world space. Fifteen steps of 1/60 s make 0.25 s, so 360 degrees a
// second gives 90, 360 × 0.5 gives 45 and -72 gives -18.
TEST(Decor, SpinsAboutItsOwnAxesInGameTime) {
    const Quat tilted = fromEuler(30, 40, 20); // so no local axis is a world axis
    struct Case {
        const char* name;
        std::function<Node&(TrackWorld&)> build;
        Quat expected; // after a quarter of a second
    };
    const std::vector<Case> cases{
        {"Rotation: 360 degrees a second about local z",
         [&](TrackWorld& w) -> Node& {
             Node& node = w.build("Decor", {1, 2, 3}, [](Node& n) { n.addComponent<Rotation>(); });
             // Set after the build, so the spin has to add to this pose and not to one its hooks
             // read while the node was still unrotated.
             node.setRotation(tilted);
             return node;
         },
         tilted * angleAxis(90, Vec3::forward())},
        {"Rotation2: 360 x var about local y",
         [&](TrackWorld& w) -> Node& {
             Node& node = w.build("Decor", {1, 2, 3}, [](Node& n) { n.addComponent<Rotation2>().var = 0.5f; });
             node.setRotation(tilted);
             return node;
         },
         tilted * angleAxis(45, Vec3::up())},
        {"Rotation3: -72 degrees a second by default",
         [&](TrackWorld& w) -> Node& {
             Node& node = w.build("Decor", {1, 2, 3}, [](Node& n) { n.addComponent<Rotation3>(); });
             node.setRotation(tilted);
             return node;
         },
         tilted * angleAxis(-18, Vec3::up())},
        {"Rotor once initiated: speed x direction about the blade's up",
         [&](TrackWorld& w) -> Node& {
             Node& drone = w.build("Drone", {1, 2, 3}, [&](Node& n) {
                 Node& blade = n.addChild("Blade");
                 blade.setRotation(tilted);
                 // The expected -2.5 degrees in a quarter of a second mean that the default speed
                 // and direction multiply to -10 degrees a second. The next case differs only in
                 // leaving `initiated` at its default.
                 auto& rotor = n.addComponent<Rotor>();
                 rotor.rotor = blade;
                 rotor.initiated = true;
             });
             return *drone.findChild("Blade");
         },
         tilted * angleAxis(-2.5f, Vec3::up())},
        {"Rotor not initiated stands still",
         [&](TrackWorld& w) -> Node& {
             Node& drone = w.build("Drone", {1, 2, 3}, [&](Node& n) {
                 Node& blade = n.addChild("Blade");
                 blade.setRotation(tilted);
                 n.addComponent<Rotor>().rotor = blade;
             });
             return *drone.findChild("Blade");
         },
         tilted},
        {"Drone: each blade about the drone's up, in place",
         [&](TrackWorld& w) -> Node& {
             Node& drone = w.build("Drone", {1, 2, 3}, [&](Node& n) {
                 n.setRotation(tilted);
                 Node& blade = n.addChild("Blade");
                 // Two metres off centre, so a blade that orbited the drone would fail the
                 // position check. At 40 degrees a second it turns 10 degrees, multiplied on the
                 // left because the axis is the drone's up in world space.
                 blade.setLocalPosition({2, 0, 0});
                 blade.setLocalRotation(angleAxis(45, Vec3::right())); // its own up is not the drone's
                 auto& spinner = n.addComponent<Drone>();
                 spinner.speed = 40;
                 spinner.rotor.push_back(blade);
             });
             return *drone.findChild("Blade");
         },
         angleAxis(10, upAxis(tilted)) * tilted * angleAxis(45, Vec3::right())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrackWorld world;
        Node& spun = c.build(world);
        const Vec3 start = spun.position();
        world.step(15);
        EXPECT_LT(angleBetween(spun.rotation(), c.expected), 0.05f);
        EXPECT_LT(distance(spun.position(), start), 1e-4f) << "turns in place";
    }
}

TEST(Trigger, RaisesItsEventsForTheTagItDetects) {
    struct Case {
        const char* tagToDetect; // null: the default
        const char* visitor;
        int raised; // enter and exit; stays are one fewer than the steps inside
    };
    for (const Case& c : std::vector<Case>{{nullptr, Tags::player, 1}, {nullptr, Tags::opponent, 0},
                                           {Tags::opponent, Tags::opponent, 1}, {Tags::opponent, Tags::player, 0}}) {
        SCOPED_TRACE(std::string(c.tagToDetect ? c.tagToDetect : "default") + " visited by " + c.visitor);
        TrackWorld world;
        int enters = 0, stays = 0, exits = 0;
        world.build("Volume", {}, [&](Node& node) {
            auto& box = node.addComponent<BoxCollider>();
            box.setSize({10, 10, 10});
            box.setTrigger(true);
            auto& trigger = node.addComponent<Trigger>();
            if (c.tagToDetect) trigger.tagToDetect = c.tagToDetect;
            trigger.Enter.add([&] { ++enters; });
            trigger.Stay.add([&] { ++stays; });
            trigger.Exit.add([&] { ++exits; });
            node.addComponent<TrigerForRotation>();
        });
        // A tagged body without flight components. At z = 50 its 4 m hull begins at 48, well
        // outside the volume, which ends at 5.
        Node& visitor = world.ship({false, false, false, c.visitor}, {0, 0, 50});
        // Starts after the build, so the one line expected below is what TrigerForRotation logs on
        // entry whatever the tag; Trigger itself adds none.
        LogCapture log;
        world.step();
        visitor.setPosition({});
        // The first of the four steps inside raises Enter and the other three raise Stay, hence 3
        // × raised. The step after moving back out raises Exit.
        world.step(4);
        visitor.setPosition({0, 0, 50});
        world.step();
        EXPECT_EQ(enters, c.raised);
        EXPECT_EQ(stays, 3 * c.raised);
        EXPECT_EQ(exits, c.raised);
        EXPECT_EQ(log.lines().size(), 1u) << "the test volume logs any entry";
        EXPECT_TRUE(log.contains("heloo"));
    }
}

} // namespace
} // namespace hr::test
