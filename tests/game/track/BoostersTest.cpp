/*
 * Covers turbo pads, booster groups with their manager, and the nitrous gauge, in a TrackWorld
 * where one step is one frame with one physics step of 1/60 s. Trigger events come from placing a
 * ship on or off a volume with setPosition and then stepping, so the overlap changes in a known
 * frame. The Boosters and Gauge helpers keep raw pointers into the scene, so they must not outlive
 * the TrackWorld they were built in.
 */
#include "TrackWorld.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/track/BoosterGroup.h"
#include "game/track/BoosterManager.h"
#include "game/track/Nitrous.h"
#include "game/track/TurboPad.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace hr::test {
namespace {

/// A pad as a template builds it: a solid box that the pad turns into a trigger.
Node& turboPad(TrackWorld& world, Vec3 position) {
    // The box is left solid, so isTrigger() being true later has to come from the pad. Hooks wait
    // until the lambda has returned, so the pad finds the box whichever of the two is added first.
    return world.build("TurboPad", position, [](Node& node) {
        node.setTag(Tags::boosters);
        node.addComponent<BoxCollider>().setSize({6, 1, 6});
        node.addComponent<TurboPad>();
    });
}

// The player's ship resets its autopilot's thrust target every step, so the pending end is what shows a turbo.
bool aiTurboRuns(const AiShip& ship) { return ship.turboRuns(); }

// The kit's flags double as the expected result: a flight component that is present must be
// boosted, and an absent one reads false. The loose prop, having neither, expects {false, false}.
TEST(TurboPad, FiresTheTurboOfEveryFlightComponentOfTheShipThatEntersIt) {
    struct Case {
        const char* name;
        ShipKit kit;
    };
    for (const Case& c : std::vector<Case>{{"player's ship", {true, true, false, Tags::player}},
                                           {"opponent", {false, true, false, Tags::opponent}},
                                           {"loose prop", {false, false, false, "Untagged"}}}) {
        SCOPED_TRACE(c.name);
        TrackWorld world;
        Node& pad = turboPad(world, {0, 0, 0});
        Node& ship = world.ship(c.kit, {0, 0, 20});
        world.step();
        RaceShip* raceShip = ship.getComponent<RaceShip>();
        AiShip* aiShip = ship.getComponent<AiShip>();
        const auto turbos = [&] {
            return std::pair{raceShip && raceShip->turboIsActive, aiShip && aiTurboRuns(*aiShip)};
        };
        EXPECT_EQ(turbos(), (std::pair{false, false})) << "not before the pad is reached";

        ship.setPosition({0, 0, 0});
        world.step();
        ASSERT_TRUE(pad.getComponent<TurboPad>()->col);
        EXPECT_TRUE(pad.getComponent<TurboPad>()->col->isTrigger());
        EXPECT_EQ(turbos(), (std::pair{c.kit.raceShip, c.kit.aiShip}));
        EXPECT_NEAR(ship.position().z, 0, 0.1f) << "a pad never pushes a ship";
    }
}

TEST(TurboPad, WithoutABoxSaysSoAndStaysInert) {
    TrackWorld world;
    // The capture must exist before build, because the pad's hooks run inside it.
    LogCapture log;
    world.build("TurboPad", {}, [](Node& node) { node.addComponent<TurboPad>(); });
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_TRUE(log.contains("no box collider"));
}

/// Records the manager's index right after the group on its node has handled the same exit.
struct IndexProbe : Component {
    BoosterManager* manager = nullptr;
    std::vector<int> seen;
    // A plain read after world.step() would come too late, since the manager's frame step has put
    // the index back to 0 by then. One entry per exit also shows how many exits there were.
    void onTriggerExited(Collider&) override { seen.push_back(manager->NearestBoosterIndex); }
};

/// A manager with `count` groups along z, each with a trigger volume and a child holding one pad.
struct Boosters {
    Boosters(TrackWorld& world, int count) {
        root = &world.build("Boosters", {}, [count](Node& node) {
            node.addComponent<BoosterManager>();
            for (int i = 0; i < count; ++i) {
                Node& group = node.addChild("Group" + std::to_string(i));
                group.setPosition({0, 0, 100.0f * static_cast<float>(i)});
                auto& volume = group.addComponent<BoxCollider>();
                volume.setSize({10, 10, 10});
                volume.setTrigger(true);
                group.addComponent<BoosterGroup>();
                // Pads is the node that gets switched and must stay the first child, because
                // activePads() reads child(0). The trigger volume sits on the parent, so switching
                // Pads leaves it in place.
                group.addChild("Pads").addChild("Pad");
            }
        });
        manager = root->getComponent<BoosterManager>();
    }

    std::vector<bool> activePads() const {
        std::vector<bool> active;
        for (const auto& group : root->children()) active.push_back(group->child(0).activeSelf());
        return active;
    }

    Node* root = nullptr;
    BoosterManager* manager = nullptr;
};

TEST(BoosterManager, SwitchesWholeGroupsOfPads) {
    TrackWorld world;
    Boosters boosters(world, 4);
    BoosterManager& manager = *boosters.manager;
    ASSERT_EQ(manager._boosterGroups.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(manager._boosterGroups[i]->boosterGroup.get(), &boosters.root->child(i).child(0))
            << "group " << i << " holds its first child, in hierarchy order";
    }

    manager.ActivateNextBoosterGroup();
    EXPECT_EQ(boosters.activePads(), (std::vector<bool>{false, false, true, false})) << "two ahead of group 0";
    // The nearest index is 0, so the target is 0 + 5 = 5, which wraps over four groups to 5 - 4 =
    // 1.
    manager.NextBoosterIndexOffset = 5;
    manager.ActivateNextBoosterGroup();
    EXPECT_EQ(boosters.activePads(), (std::vector<bool>{false, true, false, false})) << "wraps round";
    // An explicit index is taken as it is. The offset is still 5, and adding it would give 8,
    // which wraps to group 0.
    manager.ActivateNextBoosterGroup(3);
    EXPECT_EQ(boosters.activePads(), (std::vector<bool>{false, false, false, true}));
    manager.DisableAllBoosterGroups();
    EXPECT_EQ(boosters.activePads(), (std::vector<bool>{false, false, false, false}));

    // Leaves one group on, so a rejected index that still switched everything off would be
    // noticed. The bad values are the two neighbours of the valid range 0 to 3.
    manager.ActivateNextBoosterGroup(1);
    for (const int bad : {4, -1}) {
        LogCapture log;
        manager.ActivateNextBoosterGroup(bad);
        EXPECT_EQ(log.count(LogLevel::Error), 1) << bad;
        EXPECT_EQ(boosters.activePads(), (std::vector<bool>{false, true, false, false})) << "unchanged by " << bad;
    }
}

TEST(BoosterManager, WithoutGroupsRefusesToActivateOne) {
    TrackWorld world;
    Boosters boosters(world, 0);
    LogCapture log;
    boosters.manager->ActivateNextBoosterGroup();
    boosters.manager->DisableAllBoosterGroups();
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

TEST(BoosterGroup, ThePlayerLeavingAGroupRecordsItsIndexUntilTheNextFrame) {
    for (const char* tag : {Tags::player, Tags::opponent}) {
        SCOPED_TRACE(tag);
        TrackWorld world;
        Boosters boosters(world, 4);
        auto& probe = boosters.root->child(3).addComponent<IndexProbe>();
        probe.manager = boosters.manager;
        Node& ship = world.ship({false, false, false, tag}, {0, 0, 300});
        // Registers the overlap at z = 300, the centre of group 3; without this step the move to
        // 500 would have no exit to report.
        world.step();
        ship.setPosition({0, 0, 500});
        world.step();
        // The opponent's run must also record one entry, so its 0 means that the exit took place
        // and left the index alone.
        const int expected = tag == Tags::player ? 3 : 0;
        EXPECT_EQ(probe.seen, std::vector<int>{expected}) << "the group's position among its siblings";
        EXPECT_EQ(boosters.manager->NearestBoosterIndex, 0) << "the frame step puts it back";
    }
}

/// The race screen's gauge with its label and bar as children, and the player's ship.
struct Gauge {
    // The ship is built first, so the player is already in the scene when the gauge's hooks run.
    explicit Gauge(TrackWorld& world) {
        ship = &world.ship({true, true, true}, {0, 0, 0});
        raceShip = ship->getComponent<RaceShip>();
        Node& gauge = world.build("Nitrous", {}, [this](Node& node) {
            auto& nitrous = node.addComponent<Nitrous>();
            label = &node.addChild("Label").addComponent<Text>();
            bar = &node.addChild("Bar").addComponent<Image>();
            nitrous.remainingNitrousPercentageText = label;
            nitrous.fillBarImage = bar;
        });
        nitrous = gauge.getComponent<Nitrous>();
    }

    // Not the opposite of hidden(): if just one of label and bar is switched off, both functions
    // return false, so a half-switched gauge fails either check.
    bool shown() const { return label->node().activeSelf() && bar->node().activeSelf(); }
    bool hidden() const { return !label->node().activeSelf() && !bar->node().activeSelf(); }

    Node* ship = nullptr;
    RaceShip* raceShip = nullptr;
    Nitrous* nitrous = nullptr;
    Text* label = nullptr;
    Image* bar = nullptr;
};

TEST(Nitrous, CountsDownTheRunningTurboAndHidesWhileNoneRuns) {
    TrackWorld world;
    Gauge gauge(world);
    world.step();
    EXPECT_EQ(gauge.nitrous->_raceShip.get(), gauge.raceShip);
    EXPECT_EQ(gauge.nitrous->_aiShip.get(), gauge.ship->getComponent<AiShip>());
    EXPECT_TRUE(gauge.hidden()) << "from the first frame on";
    EXPECT_FLOAT_EQ(gauge.nitrous->_turboTimeLeft, 2.5f);

    gauge.raceShip->Turbo_On();
    world.step(60);
    EXPECT_TRUE(gauge.shown());
    EXPECT_EQ(gauge.label->text(), "60%") << "one second into a 2.5 s turbo";
    EXPECT_NEAR(gauge.bar->fillAmount(), 0.6f, 1e-4f);
    // The total is now 144 frames or 2.4 s, so 0.1 of 2.5 s is left, which is 4%.
    world.step(84);
    EXPECT_EQ(gauge.label->text(), "04%") << "two digits at least";

    world.step(10);
    EXPECT_FALSE(gauge.raceShip->turboIsActive);
    EXPECT_TRUE(gauge.hidden());
    EXPECT_FLOAT_EQ(gauge.bar->fillAmount(), 1);
    EXPECT_FLOAT_EQ(gauge.nitrous->_turboTimeLeft, 2.5f) << "refilled";
}

TEST(Nitrous, ARefiredTurboKeepsTheGaugeCountingAndItRestsAtEmpty) {
    TrackWorld world;
    Gauge gauge(world);
    world.step();
    gauge.raceShip->Turbo_On();
    world.step(90);
    gauge.raceShip->Turbo_On();
    // 120 frames after the first firing 0.5 of 2.5 s is left, or 20%. A refill at the second
    // firing would leave 2 s and read 80%.
    world.step(30);
    EXPECT_EQ(gauge.label->text(), "20%") << "no refill on the second firing";
    // Now 3 s after the first firing and 1.5 s after the second: the gauge ran out 0.5 s ago while
    // the turbo has 1 s to go.
    world.step(60);
    ASSERT_TRUE(gauge.raceShip->turboIsActive) << "the second turbo lasts 2.5 s from its firing";
    EXPECT_EQ(gauge.label->text(), "00%");
    EXPECT_FLOAT_EQ(gauge.bar->fillAmount(), 0);
    EXPECT_GE(gauge.nitrous->_turboTimeLeft, 0) << "never below empty";
}

TEST(Nitrous, WaitsForThePlayer) {
    TrackWorld world;
    // No ship exists and neither text nor bar is assigned, so the gauge has to get through its
    // frames with those references unset.
    Node& gauge = world.build("Nitrous", {}, [](Node& node) {
        node.addComponent<Nitrous>();
        node.addChild("Label");
    });
    world.step(3);
    EXPECT_TRUE(gauge.child(0).activeSelf()) << "nothing to show or hide yet";
    EXPECT_FALSE(gauge.getComponent<Nitrous>()->_raceShip);
}

} // namespace
} // namespace hr::test
