#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace hr {

class Camera;
class Node;

/// The menus' top bar: balances, the store, cash and gold buttons and back.
class TopCanvas : public Component {
public:
    Ref<Camera> _cam; // the bar canvas's camera; nothing reads it
    Ref<Node> _activePanel;

    /// The store opens on the cash tab.
    void OnClickStoreBtn();
    void OnClickCashBtn();
    /// The store opens on the gold tab.
    void OnClickGoldBtn();
    /// Remembers the panel the back button shows again.
    void ActivePanel(Node& activePanel);
    void OnClickBackBtn();

    void onActivated() override;
};

} // namespace hr
