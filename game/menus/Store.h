#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/menus/SpriteLook.h"

namespace hr {

class Button;
class Node;
class ScrollArea;

/// The store screen: three tabs (cash packs, gold packs, special offers), opened on the tab the
/// button that led here chose.
class Store : public Component {
public:
    inline static Ref<Store> instance;

    Ref<Button> CashBtn;
    Ref<Button> GoldBtn;
    Ref<Button> SpecialOfferBtn;
    SpriteLook Pressed;  // the chosen tab
    SpriteLook Disabled; // the other tabs
    Ref<ScrollArea> CashScrollRect;
    Ref<ScrollArea> GoldScrollRect;
    Ref<ScrollArea> SpecialOfferScrollRect;
    Ref<Node> CashPanel;
    Ref<Node> GoldPanel;
    Ref<Node> SpecialOfferPanel;
    Ref<Node> RewardedVideoNotAvailablePanel;

    void onCreated() override;
    void onActivated() override;

private:
    void registerTabHandlers();
    void showTabLooks();
    void setTabLooks(const Ref<Button>& chosen);

    bool _tabHandlersRegistered = false;
};

} // namespace hr
