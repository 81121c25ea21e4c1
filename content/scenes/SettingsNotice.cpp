/*
 * Puts a temporary warning banner on a canvas of its own when the settings store reports its file
 * unusable, and otherwise adds nothing.
 */
#include "content/scenes/SettingsNotice.h"

#include "content/scenes/UiBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/AutoHide.h"
#include "engine/ui/Image.h"

namespace hr {
namespace {

// Sort order of the notice's canvas, far above the 10 of the menu's top bar.
constexpr int kOverEverything = 1000;
constexpr float kShownSeconds = 12;
constexpr Color kPanel{0.043f, 0.063f, 0.125f, 0.9f};
constexpr Color kAmber{1.0f, 0.69f, 0.125f, 1};

} // namespace

void addSettingsNotice(Node& persistentParent) {
    if (!persistentParent.engine().settings().fileUnusable()) return;
    Node& canvas = addCanvas(persistentParent, "SettingsNotice", kOverEverything);
    canvas.addComponent<AutoHide>().seconds = kShownSeconds;
    Image& panel = addImage(canvas, "NoticePanel", {{0.5f, 1}, {1100, 96}, {0, -180}, {0.5f, 1}}, kPanel);
    panel.sprite = "Rounded";
    // The banner takes no pointer input, so buttons under it stay usable while it shows.
    panel.raycastTarget = false;
    addLabel(panel.node(), "NoticeText", {{0.5f, 0.5f}, {1060, 90}},
             "Progress is not being saved: the settings file could not be opened", 32,
             TextAlignment::MiddleCenter, kAmber);
}

} // namespace hr
