/*
 * Drives the engine's scene manager through loads by name and by index, path searches and template
 * building. The fixture registers three scenes with builder functions in a build list; loading a
 * scene runs its builder, and the outcome is checked through node lookups and the hooks a Recorder
 * writes to the journal. load and loadAdditive are requests that take effect in the next frame()
 * call, while loadNow finishes before it returns.
 */
#include "engine/core/Log.h"
#include "engine/core/Recorder.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace hr::test {
namespace {

struct SceneManagerTest : ::testing::Test {
    // Registration order sets the build index, counted from zero: Consent is 0, MainMenu 1 and
    // Controller 2, which the test that loads by number relies on.
    SceneManagerTest() {
        engine.scenes().addToBuildList("Consent", [](Scene& scene) { scene.createRoot("ConsentPanel"); });
        engine.scenes().addToBuildList("MainMenu", [this](Scene& scene) {
            scene.createRoot("Menu").addComponent<Recorder>(journal, false);
        });
        engine.scenes().addToBuildList("Controller", [](Scene& scene) {
            scene.createRoot("ControlPanel").addChild("Pause-Button");
        });
    }
    void frame() { engine.frame(1.0f / 60); }

    // Declared before engine so that it is destroyed after it; Recorders hold a reference to it
    // and may still write during the shut-down.
    std::vector<std::string> journal;
    Engine engine;
};

TEST_F(SceneManagerTest, SingleLoadReplacesScenesAtTheSceneStepButKeepsPersistentNodes) {
    ASSERT_TRUE(engine.scenes().loadNow("Consent"));
    Node& keeper = engine.scenes().activeScene()->createRoot("SoundManager");
    // The keeper is made in Consent, so without this call the single load would destroy it with
    // the rest of that scene, as happens to ConsentPanel.
    engine.scenes().keepAcrossLoads(keeper);
    Ref<Node> keeperRef(keeper);
    Ref<Node> panel(engine.scenes().findNode("ConsentPanel"));

    ASSERT_TRUE(engine.scenes().load(1));
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Consent") << "loads wait for the scene step";
    frame();
    EXPECT_EQ(engine.scenes().activeScene()->name(), "MainMenu");
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
    EXPECT_FALSE(panel);
    EXPECT_TRUE(keeperRef);
    EXPECT_EQ(engine.scenes().findNode("SoundManager"), keeperRef.get());
    const std::vector<std::string> created = {"created", "activated"};
    EXPECT_EQ(journal, created);
}

TEST_F(SceneManagerTest, ARootKeptAcrossLoadsWhileWakingUpDoesNotHideItsNeighbours) {
    struct Keeper : Component {
        // Moves the root into the persistent scene while the new scene is still waking up.
        // Neighbour, created after it, must still receive its hooks.
        void onCreated() override { engine().scenes().keepAcrossLoads(node()); }
    };
    engine.scenes().addToBuildList("WithKeeper", [this](Scene& scene) {
        scene.createRoot("Keeper").addComponent<Keeper>();
        scene.createRoot("Neighbour").addComponent<Recorder>(journal, false);
    });
    engine.scenes().loadNow("WithKeeper");
    const std::vector<std::string> created = {"created", "activated"};
    EXPECT_EQ(journal, created);
    EXPECT_EQ(engine.scenes().findNode("Keeper")->scene(), engine.scenes().persistentScene());
}

TEST_F(SceneManagerTest, AdditiveLoadIsDoneAtTheEndOfItsFrame) {
    engine.scenes().loadNow("MainMenu");
    auto load = engine.scenes().loadAdditive("Controller");
    EXPECT_FALSE(load->done());
    frame();
    EXPECT_TRUE(load->done());
    ASSERT_NE(load->scene(), nullptr);
    EXPECT_EQ(load->scene()->name(), "Controller");
    EXPECT_EQ(engine.scenes().activeScene()->name(), "MainMenu") << "an additive load keeps the active scene";
    EXPECT_EQ(engine.scenes().loadedScenes().size(), 2u);
    EXPECT_NE(engine.scenes().findPath("ControlPanel/Pause-Button"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithAnError) {
    LogCapture log;
    EXPECT_FALSE(engine.scenes().load("GamePlay_Region_9"));
    // Only indices 0 to 2 exist. This load, the one by name and the additive one each log an
    // error, hence the count of 3.
    EXPECT_FALSE(engine.scenes().load(7));
    // A refused additive load still returns a handle, already done and failed, so a caller waiting
    // on done() does not wait forever.
    auto load = engine.scenes().loadAdditive("Nowhere");
    EXPECT_TRUE(load->done());
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_TRUE(log.contains("GamePlay_Region_9"));
}

TEST_F(SceneManagerTest, PathsMatchAnywhereOrAnchoredAtARoot) {
    Scene& scene = engine.scenes().createEmpty("Paths");
    Node& canvas = scene.createRoot("Canvas");
    Node& panel = canvas.addChild("PausePanel");
    Node& resume = panel.addChild("ResumeBtn");
    // Holds the inner ResumeBtn, not the root named Other.
    Node& other = scene.createRoot("Other").addChild("PausePanel").addChild("ResumeBtn");
    panel.setActive(false);
    struct Case {
        const char* path;
        Node* expected;
    };
    const std::vector<Case> cases = {
        {"PausePanel/ResumeBtn", &resume},     // first match, depth first, inactive included
        {"/Canvas/PausePanel/ResumeBtn", &resume},
        {"/PausePanel/ResumeBtn", nullptr},    // anchored: PausePanel is no root
        {"Other/PausePanel/ResumeBtn", &other},
        {"Canvas/ResumeBtn", nullptr},         // each step is a direct child
        {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(engine.scenes().findPath(c.path), c.expected) << c.path;
    // Switching off the first PausePanel rules out the button beneath it, so the search goes on to
    // the second match.
    EXPECT_EQ(engine.scenes().findPath("PausePanel/ResumeBtn", false), &other) << "active only";
}

TEST_F(SceneManagerTest, TemplatesBuildCopiesAndRejectUnknownPaths) {
    Scene& scene = engine.scenes().createEmpty("Race");
    engine.templates().add("Vehicles/3", [this](Node& root) {
        root.setTag("Player");
        root.addChild("Body").addComponent<Recorder>(journal, false);
        // The Recorder is attached before this entry is written, yet its hooks follow it, because
        // the copy stays quiet until the whole tree is built.
        journal.push_back("built");
    });
    Node* copy = engine.templates().instantiate("Vehicles/3", {1, 2, 3}, Quat::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->scene(), &scene);
    EXPECT_EQ(copy->tag(), "Player");
    EXPECT_EQ(copy->position(), (Vec3{1, 2, 3}));
    const std::vector<std::string> atOnce = {"built", "created", "activated"};
    EXPECT_EQ(journal, atOnce) << "hooks run once the builder is done, at once";
    frame();
    // Building filled places 0 to 2, so the first hook of the next frame lands at 3.
    EXPECT_EQ(journal[3], "firstFrame");

    LogCapture log;
    EXPECT_EQ(engine.templates().instantiate("Vehicles/99"), nullptr);
    EXPECT_TRUE(log.contains("Vehicles/99"));
    EXPECT_EQ(log.count(LogLevel::Error), 1);
}

} // namespace
} // namespace hr::test
