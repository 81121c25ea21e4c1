/*
 * Loads the scene named in sceneToLoad when the button on the same node is clicked, and can also
 * quit the application. The click is wired only if a name is already set in the first frame.
 */
#include "game/menus/MySceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace hr {
namespace {

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

} // namespace

void MySceneManager::onCreated() { btn = node().getComponent<Button>(); }

void MySceneManager::onFirstFrame() {
    if (sceneToLoad.empty() || !btn) return;
    btn->onClick->add(*this, [this] { LoadScene(); });
}

void MySceneManager::LoadScene() {
    replaceAll(sceneToLoad, "m_MainMenu", "MainMenu");
    if (!sceneToLoad.empty()) engine().scenes().load(sceneToLoad);
}

void MySceneManager::QuitApplication() { engine().platform().quit(); }

} // namespace hr
