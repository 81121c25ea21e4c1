#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace hr {

class Node;

/// The consent question: asked once per installation on the first scene, then passed to the ad
/// plugin at every start; a copy on a privacy button lets the player answer again in later scenes.
class UserConsentManager : public Component {
public:
    bool UseTestDeviceID = false; // kept with the screen; nothing reads it
    Ref<Node> TermsPanel;
    Ref<Node> PrivacyButton;
    Ref<Node> Background;
    Ref<Node> Loading;
    std::string testDeviceId; // kept with the screen; nothing reads it
    bool userConsent = false;
    bool isLogsEnabled = false; // kept with the screen; nothing reads it

    void OnClickYes();
    void OnClickNo();
    /// Opens the scene after the active one in the build order; run as the delayed call "LoadNextScene".
    void LoadNextScene();
    /// Restarts the wait for the next scene; nothing in the game calls it.
    void Tavrel_onTavrelInitializationSuccess();

    void onFirstFrame() override;

private:
    void answer(bool consent);
    void initialisePlugin(bool consent);
    void scheduleNextScene();
    bool inFirstScene() const;
};

} // namespace hr
