/*
 * Checks that a button opens the scene it names and that one sound player, with its music, lasts
 * through scene changes. The fixture registers three scenes built by the same function, so each
 * load brings another sound player and another catalogue of clip names. The sound tests reach the
 * player through its static instance and look at the audio source it plays on.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameManager.h"
#include "game/menus/MySceneManager.h"
#include "game/menus/MySoundManager.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

// One second of a constant level: 8000 samples at a rate of 8000.
std::shared_ptr<const AudioClip> tone(const char* name) {
    return std::make_shared<AudioClip>(name, 8000, std::vector<float>(8000, 0.25f));
}

struct ScenesAndSoundTest : ::testing::Test {
    ScenesAndSoundTest() {
        for (const char* name : {"MainMenu", "GamePlay_Region_1", "GameOver"}) {
            // The builder runs when a scene is loaded, not here, so the clips and the cleared
            // statics below are ready before it first runs.
            engine.scenes().addToBuildList(name, [this](Scene& scene) { buildScene(scene); });
        }
        for (const char* clip : {"Menu", "Race", "Won", "Click"}) engine.clips().add(clip, tone(clip));
        // This has to happen before the load below, which wakes a new sound player and a new
        // catalogue.
        MySoundManager::instance.reset(); // statics outlive the engine of an earlier test
        GameManager::Instance.reset();
        engine.scenes().loadNow("MainMenu");
    }

    // Every scene carries a sound player and a catalogue, as the game's scenes do.
    void buildScene(Scene& scene) {
        Node& sound = scene.createRoot("SoundManager");
        sound.addComponent<AudioSource>().loop = true;
        sound.addComponent<MySoundManager>();
        auto& clips = scene.createRoot("GameManager").addComponent<GameManager>().gameSettings.soundClips;
        clips.mainMenu = "Menu";
        clips.gamePlay = "Race";
        clips.levelComplete = "Won";
        clips.levelFailed = ""; // unassigned
        clips.buttonClick = "Click";
    }

    // Builds a full-size canvas with one button on the active scene. The frame at the end lets the
    // new components start before a test clicks.
    Button& addSceneButton(const std::string& sceneToLoad) {
        Node& canvas = engine.scenes().activeScene()->createRoot("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>().fillParent();
        Node& node = canvas.addChild("Button");
        node.addComponent<RectTransform>().sizeDelta = {400, 200};
        node.addComponent<Image>();
        auto& button = node.addComponent<Button>();
        node.addComponent<MySceneManager>().sceneToLoad = sceneToLoad;
        engine.frame(1.0f / 60);
        return button;
    }

    const std::string& activeScene() { return engine.scenes().activeScene()->name(); }
    // Asks for the instance on each call, so after a scene change it gives the source of the
    // player that survived.
    AudioSource& music() { return *MySoundManager::instance->_audioSource; }

    Engine engine;
};

TEST_F(ScenesAndSoundTest, SceneButtonsReplaceEveryMarkerAndEmptyOnesDoNothing) {
    struct Case {
        std::string sceneToLoad;
        std::string opens;
    };
    // The marker m_MainMenu is shortened to MainMenu, a plain name is used as it is, and an empty
    // one leaves the scene loaded at the top of the loop open.
    for (const Case& c : {Case{"m_MainMenu", "MainMenu"}, Case{"GameOver", "GameOver"}, Case{"", "MainMenu"}}) {
        engine.scenes().loadNow("MainMenu");
        Button& button = addSceneButton(c.sceneToLoad);
        // The button takes the click even when its manager has no scene to load. The scene change
        // is looked for only after the next frame.
        EXPECT_TRUE(engine.ui().click(button.node()));
        engine.frame(1.0f / 60);
        EXPECT_EQ(activeScene(), c.opens) << "\"" << c.sceneToLoad << "\"";
    }
}

// Both markers lose their m_ and the X in front stays, so Xm_MainMenum_MainMenu becomes
// XMainMenuMainMenu. LoadScene writes the result back to the field, and since no scene of that
// name is registered, the name turns up in the log.
TEST_F(ScenesAndSoundTest, MarkersInsideLongerNamesAreAllReplaced) {
    Button& button = addSceneButton("m_MainMenu");
    auto* manager = button.node().getComponent<MySceneManager>();
    manager->sceneToLoad = "Xm_MainMenum_MainMenu";
    LogCapture log;
    manager->LoadScene();
    EXPECT_EQ(manager->sceneToLoad, "XMainMenuMainMenu");
    EXPECT_TRUE(log.contains("XMainMenuMainMenu")) << "an unknown scene is the engine's error";
}

TEST_F(ScenesAndSoundTest, MusicChangesOnlyForAssignedClipsAndClicksPlayOnTop) {
    MySoundManager& sound = *MySoundManager::instance;
    sound.PlayMainMenuSound();
    EXPECT_EQ(music().clip()->name(), "Menu");
    sound.PlayButtonClickSound();
    // The click is a one-shot on the same source: it raises the one-shot count and leaves the
    // music's clip in place.
    EXPECT_EQ(music().clip()->name(), "Menu");
    EXPECT_TRUE(music().isPlaying());
    EXPECT_EQ(music().oneShotCount(), 1);
    sound.PlayGamePlaySound();
    sound.PlayLevelFailedSound(); // unassigned: the race music goes on
    EXPECT_EQ(music().clip()->name(), "Race");
    EXPECT_TRUE(music().isPlaying());
}

TEST_F(ScenesAndSoundTest, OnePlayerSurvivesSceneChangesAndTheMusicGoesOn) {
    MySoundManager::instance->PlayMainMenuSound();
    Ref<MySoundManager> first = MySoundManager::instance;
    // Thirty frames are about half of the one-second clip. A time above 0.4 two frames after the
    // scene change therefore cannot come from music that started again.
    engine.runFrames(30);
    engine.scenes().load("GamePlay_Region_1");
    engine.runFrames(2);
    EXPECT_EQ(activeScene(), "GamePlay_Region_1");
    EXPECT_EQ(MySoundManager::instance, first);
    // The new scene brought a sound player of its own, so a count of one means that the newcomer
    // gave way.
    EXPECT_EQ(engine.scenes().findComponents<MySoundManager>(true).size(), 1u);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_GT(music().time(), 0.4f) << "not restarted";
}

} // namespace
} // namespace hr
