/*
 * Checks when the engine calls component hooks, how nodes and components come and go, and how
 * world transforms follow the node tree. Most hook tests work through a journal: components append
 * a line per hook, the test runs some frames or changes a state, and the whole journal is
 * compared, so an extra, absent or misplaced call fails. Clearing the journal marks where the part
 * of interest begins. The transform tests instead compare world values with sums made from local
 * ones.
 */
#include "engine/core/Log.h"
#include "engine/core/Recorder.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>

namespace hr::test {
namespace {

using Journal = std::vector<std::string>;

// Runs an action from inside one of the frame's hooks.
class Trigger : public Component {
public:
    // Holds an action for one frame only and is empty again once it has run.
    std::function<void()> duringFrame;
    void onFrame() override {
        // The member is emptied before the action is called, so the action runs once even over
        // several frames, and it may set a new action without that being wiped afterwards.
        if (duringFrame) std::exchange(duringFrame, nullptr)();
    }
};

struct LifecycleTest : EngineFixture, ::testing::Test {};

TEST_F(LifecycleTest, NodeCreatedMidFrameRunsItsHooksInFrameOrder) {
    auto& trigger = scene->createRoot("Spawner").addComponent<Trigger>();
    trigger.duringFrame = [&] { scene->createRoot("Spawned").addComponent<Recorder>(journal); };
    frames(3);
    // This Recorder puts the frame number before each hook's name; those made with `false`
    // elsewhere write the name alone.
    const Journal expected = {
        // Frame 1: created inside onFrame; its frame hooks wait for its first frame.
        "1:created", "1:activated",
        // Frame 2 onwards, in the engine's order.
        "2:firstFrame", "2:physicsStep", "2:frame", "2:lateFrame",
        "3:physicsStep", "3:frame", "3:lateFrame",
    };
    EXPECT_EQ(journal, expected);
}

// Frame passes list only the components whose type has that hook, including one it inherits.
class FrameNoter : public Component {
public:
    // Keeps a reference to the journal, which must outlive the component.
    FrameNoter(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void onFrame() override { note("frame"); }

protected:
    void note(const char* hook) { journal_.push_back(name_ + ":" + hook); }

private:
    Journal& journal_;
    std::string name_;
};

// Gets onFrame from its base and adds only onLateFrame, so it appears in both passes only if the
// engine also sees inherited hooks.
class FrameAndLateNoter : public FrameNoter {
public:
    using FrameNoter::FrameNoter;
    void onLateFrame() override { note("late"); }
};

class LateNoter : public Component {
public:
    explicit LateNoter(Journal& journal) : journal_(journal) {}
    void onLateFrame() override { journal_.push_back("late-only:late"); }

private:
    Journal& journal_;
};

TEST_F(LifecycleTest, EachPassRunsTheComponentsWithItsHookInActivationOrder) {
    auto& inherits = scene->createRoot("A").addComponent<FrameAndLateNoter>(journal, "inherits");
    scene->createRoot("B").addComponent<LateNoter>(journal);
    scene->createRoot("C").addComponent<FrameNoter>(journal, "frame-only");
    frames(2);
    // The first two frames cover creation and start-up; clearing here leaves one settled frame to
    // compare.
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"inherits:frame", "frame-only:frame", "inherits:late", "late-only:late"}));

    // Re-activated, a component joins the end of every pass it has a hook for.
    inherits.setEnabled(false);
    // Switching off and on with no frame between is enough to lose the old place: "inherits" moves
    // behind "frame-only" in the frame pass and behind "late-only" in the late pass.
    inherits.setEnabled(true);
    journal.clear();
    frames(1);
    EXPECT_EQ(journal, (Journal{"frame-only:frame", "inherits:frame", "late-only:late", "inherits:late"}));
}

TEST_F(LifecycleTest, ActivationHooksFollowTheHierarchyAndEnabledFlag) {
    Node& parent = scene->createRoot("Parent");
    Node& child = parent.addChild("Child");
    auto& recorder = child.addComponent<Recorder>(journal, false);
    // One change, the hooks it must fire and the state it must leave. No frame runs between steps,
    // so the hooks have to fire within the setter itself.
    struct Step {
        std::function<void()> action;
        Journal expected;
        bool activeAndEnabled;
    };
    // The steps build on each other and their order matters. The recorder is active only while its
    // node, the parent and its own flag all are: disabling it under an inactive parent fires
    // nothing, and reactivating the parent fires nothing until the flag is back on.
    const std::vector<Step> steps = {
        {[&] { parent.setActive(false); }, {"deactivated"}, false},
        {[&] { recorder.setEnabled(false); }, {}, false},
        {[&] { parent.setActive(true); }, {}, false},
        {[&] { recorder.setEnabled(true); }, {"activated"}, true},
        {[&] { child.setActive(false); }, {"deactivated"}, false},
        {[&] { child.setActive(true); }, {"activated"}, true},
    };
    journal.clear();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        journal.clear();
        steps[i].action();
        EXPECT_EQ(journal, steps[i].expected) << "step " << i;
        EXPECT_EQ(recorder.isActiveAndEnabled(), steps[i].activeAndEnabled) << "step " << i;
    }
}

TEST_F(LifecycleTest, InactiveNodeIsCreatedOnlyWhenFirstActivated) {
    Node& node = scene->createRoot("Dormant");
    // The node has to be inactive before the component is added, or adding it would already start
    // its life.
    node.setActive(false);
    node.addComponent<Recorder>(journal, false);
    frames(2);
    EXPECT_TRUE(journal.empty());
    node.setActive(true);
    frames(1);
    const Journal expected = {"created", "activated", "firstFrame", "physicsStep", "frame", "lateFrame"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndThenRefsReadNull) {
    Node& node = scene->createRoot("Doomed");
    auto& recorder = node.addComponent<Recorder>(journal, false);
    // A Ref can be asked about its target after the target is gone. The plain references `node`
    // and `recorder` can't, so the checks after the last frame use only the Refs and a lookup by
    // name.
    Ref<Component> ref(recorder);
    Ref<Node> nodeRef(node);
    frames(1);
    node.destroy();
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    journal.clear();
    frames(1);
    // The node still gets the full set of frame hooks in the frame after destroy(); the two
    // closing hooks come after the late pass.
    const Journal expected = {"physicsStep", "frame", "lateFrame", "deactivated", "destroyed"};
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(scene->findNode("Doomed"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionCountsGameTime) {
    Node& node = scene->createRoot("Timed");
    Ref<Node> ref(node);
    node.destroy(0.5f);
    // With a step of 1/60 s, half a second is 30 frames, so 29 fall just short. The 60 paused
    // frames add nothing, and the two at the end bring the count to 31, one more than needed,
    // which leaves room for rounding.
    frames(29);
    EXPECT_TRUE(ref);
    engine.time().setTimeScale(0);
    frames(60);
    EXPECT_TRUE(ref) << "a paused clock holds the destruction back";
    engine.time().setTimeScale(1);
    frames(2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsNode) {
    Node& node = scene->createRoot("Keeper");
    auto& recorder = node.addComponent<Recorder>(journal, false);
    Ref<Recorder> ref(recorder);
    // Destroys the component and not the node, and like a node it is gone once the next frame has
    // ended.
    recorder.destroy();
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(node.getComponent<Recorder>(), nullptr);
    EXPECT_NE(scene->findNode("Keeper"), nullptr);
}

TEST_F(LifecycleTest, ComponentLookupsFollowTheHierarchy) {
    Node& root = scene->createRoot("Root");
    Node& a = root.addChild("A");
    Node& b = root.addChild("B");
    Node& leaf = b.addChild("Leaf");
    auto& onA = a.addComponent<Recorder>(journal);
    auto& onLeaf = leaf.addComponent<Recorder>(journal);
    // Children are searched in sibling order, so A's component is found before the one deeper
    // under B.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &onA);
    a.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), &onLeaf) << "inactive nodes are skipped";
    EXPECT_EQ(root.getComponentInChildren<Recorder>(true), &onA);
    // The search upwards begins at the node itself, so the leaf finds its own component. B finds
    // none: neither it nor the root has one, and A is a sibling, not an ancestor.
    EXPECT_EQ(leaf.getComponentInParent<Recorder>(), &onLeaf);
    EXPECT_EQ(b.getComponentInParent<Recorder>(), nullptr);
    EXPECT_EQ(root.getComponentsInChildren<Recorder>(true).size(), 2u);
    // Counted from zero, and A keeps its place although it is inactive.
    EXPECT_EQ(b.siblingIndex(), 1);
    EXPECT_EQ(root.find("B/Leaf"), &leaf);
    EXPECT_EQ(engine.scenes().findComponent<Recorder>(), &onLeaf);
}

TEST_F(LifecycleTest, WorldTransformComposesThroughParents) {
    Node& parent = scene->createRoot("Parent");
    parent.setLocalPosition({10, 0, 0});
    parent.setLocalRotation(angleAxis(90, Vec3::up()));
    Node& child = parent.addChild("Child");
    child.setLocalPosition({0, 0, 2});
    const Vec3 world = child.position();
    // A quarter turn about the up axis carries the local offset (0, 0, 2) to (2, 0, 0), and the
    // parent's 10 makes 12.
    EXPECT_NEAR(world.x, 12, 1e-5);
    EXPECT_NEAR(world.z, 0, 1e-5);
    // Setting a world position has to be undone through the parent: taking away (10, 0, 0) leaves
    // (0, 5, 0), which the turn about the up axis doesn't change.
    child.setPosition({10, 5, 0});
    EXPECT_NEAR(child.localPosition().y, 5, 1e-5);
    EXPECT_NEAR(child.localPosition().z, 0, 1e-5);
    child.setParent(nullptr);
    EXPECT_NEAR(child.position().y, 5, 1e-5) << "reparenting keeps the world pose";
    EXPECT_EQ(child.parent(), nullptr);
}

// A node with no turn and a unit scale lets most points skip both: what comes out must be the bits the
// full sum gives, whatever the point (zeros of either sign, tiny, huge, infinite).
TEST_F(LifecycleTest, PlainNodesGiveTheFullTransformsBits) {
    Node& container = scene->createRoot("Container");
    container.setLocalPosition({-0.0f, 3.5f, 0});
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Vec3> points{{1.25f, -7, 1e30f}, {0, 2, 3}, {-0.0f, -0.0f, 4}, {1e-40f, -1e-40f, 2},
                                   {-3.5f, 0, 1}, {inf, 1, 2}, {5, -inf, 0}};
    // Compares bytes because == would accept -0.0f for 0.0f and would refuse two identical NaNs,
    // which infinite coordinates can produce.
    auto sameBits = [](Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    struct Shape {
        const char* what;
        std::function<void()> apply;
    };
    // Applied one after another to the same container. The middle three leave it unturned and at
    // unit scale by way of the setters, so a node that has been changed back must give the same
    // bits as a fresh one. The real turn comes last because nothing undoes it.
    const std::vector<Shape> shapes{
        {"as made", [] {}},
        {"turned and back", [&] { container.setLocalRotation(angleAxis(30, Vec3::up())), container.setLocalRotation({}); }},
        {"placed unturned", [&] { container.setPositionAndRotation({0, -0.0f, 2}, Quat::identity()); }},
        {"scaled and back", [&] { container.setLocalScale({2, 1, 1}), container.setLocalScale({1, 1, 1}); }},
        {"turned", [&] { container.setLocalRotation(angleAxis(30, Vec3::up())); }},
    };
    for (const Shape& shape : shapes) {
        shape.apply();
        const Vec3 shift = container.localPosition();
        const Quat turn = container.localRotation();
        for (const Vec3 p : points) {
            // Scale first, then turn, then shift. The container has no parent, so its local values
            // are also its world values.
            const Vec3 out = shift + turn * scale(container.localScale(), p);
            EXPECT_TRUE(sameBits(container.transformPoint(p), out)) << shape.what << ": " << p.x << " " << p.y << " " << p.z;
            // The inverse below leaves out the scale, so it holds only at unit scale.
            if (container.localScale() != Vec3{1, 1, 1}) continue;
            const Vec3 in = inverse(turn) * (p - shift);
            EXPECT_TRUE(sameBits(container.inverseTransformPoint(p), in)) << shape.what << ": " << p.x << " " << p.y << " " << p.z;
        }
    }
}

// World values are kept between reads, so every kind of move above a node must reach it.
TEST_F(LifecycleTest, WorldValuesAndVersionFollowEveryMoveAboveANode) {
    Node& root = scene->createRoot("Root");
    Node& other = scene->createRoot("Other");
    other.setLocalPosition({0, 0, -7});
    Node& middle = root.addChild("Middle");
    middle.setLocalPosition({1, 2, 3});
    Node& leaf = middle.addChild("Leaf");
    leaf.setLocalPosition({0, 0, 4});
    Node& sibling = root.addChild("Sibling");
    struct Move {
        const char* what;
        std::function<void()> apply;
    };
    // Each move starts from the state the one before it left. Reparenting appears in both forms:
    // the first keeps the world pose, the second keeps the local values and lets the world pose
    // change. After it the middle node is under the root again, which the checks at the end rely
    // on.
    const std::vector<Move> moves{
        {"root moved", [&] { root.setLocalPosition({5, 0, 0}); }},
        {"root turned", [&] { root.setLocalRotation(angleAxis(90, Vec3::up())); }},
        {"root scaled", [&] { root.setLocalScale({2, 2, 2}); }},
        {"root placed", [&] { root.setPositionAndRotation({0, 1, 0}, angleAxis(30, Vec3::right())); }},
        {"middle turned", [&] { middle.setLocalRotation(angleAxis(45, Vec3::forward())); }},
        {"middle reparented keeping its pose", [&] { middle.setParent(&other); }},
        {"middle reparented as it is", [&] { middle.setParent(&root, false); }},
        {"leaf placed in the world", [&] { leaf.setPositionAndRotation({3, 3, 3}, angleAxis(10, Vec3::up())); }},
    };
    for (const Move& move : moves) {
        (void)leaf.position(), (void)leaf.rotation(); // read, so the old values are the ones kept
        const std::uint32_t before = leaf.worldVersion();
        move.apply();
        // The version must change even for the move that keeps the middle node's pose, so a
        // changed version doesn't prove that the leaf has moved.
        EXPECT_NE(leaf.worldVersion(), before) << move.what;
        // Worked out again from the parent and the local values, so a stored world value that a
        // move failed to refresh shows up as a difference.
        EXPECT_EQ(leaf.position(), middle.transformPoint(leaf.localPosition())) << move.what;
        EXPECT_EQ(leaf.rotation(), middle.rotation() * leaf.localRotation()) << move.what;
        // The middle node has a parent after every one of these moves, either the root or `other`,
        // so the pointer can be followed.
        EXPECT_EQ(middle.rotation(), middle.parent()->rotation() * middle.localRotation()) << move.what;
    }
    // Taken once the moves are over, to show the opposite case: a change that isn't above the leaf
    // must not alter its version.
    const std::uint32_t settled = leaf.worldVersion();
    sibling.setLocalPosition({9, 9, 9});
    other.setLocalPosition({0, 0, 0}); // no longer above the leaf
    EXPECT_EQ(leaf.worldVersion(), settled) << "moves beside or away from the leaf leave it be";
}

} // namespace
} // namespace hr::test
