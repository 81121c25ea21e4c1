/*
 * Builds the consent scene: a title background, the consent question and a loading line on one
 * canvas, all handed to a single UserConsentManager. The question and the loading line start
 * inactive, so at first only the background shows. Registration merely stores a builder, which
 * creates the nodes when it is called with a scene.
 */
#include "content/scenes/ConsentScene.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/ConsentQuestionBuild.h"
#include "content/scenes/MenuSettings.h"
#include "content/scenes/RegionLook.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/UserConsentManager.h"

namespace hr {
namespace {

Node& addBackground(Node& canvas) {
    Node& background = addStretchedImage(canvas, "Background", {0.02f, 0.03f, 0.10f, 1}).node();
    addImage(background, "Glow", {{0.5f, 0.62f}, {1500, 700}}, neon::withAlpha(neon::kViolet, 0.35f)).sprite = "Glow";
    addLabel(background, "Title", {{0.5f, 0.62f}, {1600, 220}}, "HOVERRACE", 180, TextAlignment::MiddleCenter,
             neon::kCyan);
    // Glow, title and tagline share the anchor height 0.62, so they move together. The title
    // reaches 110 below it and the tagline starts at 115 (150 less half of 70).
    addLabel(background, "Tagline", {{0.5f, 0.62f}, {1600, 70}, {0, -150}}, "NEON HOVER-SHIP RACING", 40,
             TextAlignment::MiddleCenter, neon::kTextMuted);
    return background;
}

Node& addLoading(Node& canvas) {
    Node& loading = addBox(canvas, "Loading", {{0.5f, 0}, {800, 120}, {0, 120}, {0.5f, 0}});
    addLabel(loading, "Text", {{0.5f, 0.5f}, {800, 80}}, "LOADING...", 48, TextAlignment::MiddleCenter, neon::kTextPrimary);
    loading.setActive(false);
    return loading;
}

void buildConsentScene(Scene& scene, const MenuSettings& settings) {
    addEnvironment(scene, regionLook(1));
    scene.createRoot("ConsentCamera").addComponent<Camera>();
    Node& canvas = addCanvas(scene.createRoot("ConsentScreen"), "Canvas");
    // Created before the question, whose buttons are wired to it, and on a root of its own so that
    // hiding a panel does not deactivate it.
    auto& consent = scene.createRoot("UserConsentManager").addComponent<UserConsentManager>();
    consent.Background = &addBackground(canvas);
    addConsentQuestion(canvas, consent, settings.consentLinks);
    consent.Loading = &addLoading(canvas);
}

} // namespace

void addConsentScene(SceneManager& scenes, std::shared_ptr<const MenuSettings> settings) {
    // The lambda holds its own share of the settings, since it can run after this function has
    // returned; they must not be null.
    scenes.addToBuildList(kConsentSceneName, [settings](Scene& scene) { buildConsentScene(scene, *settings); });
}

} // namespace hr
