/*
 * Lays out the settings screen by row number in two columns and hands its controls to a
 * SettingsPanel component. Small helpers make a labelled row of either kind, a stepper or a choice
 * button, and return the pointers the component keeps. Nothing here reads or writes a setting: the
 * value texts start blank and the panel is returned hidden.
 */
#include "content/scenes/SettingsPanelBuild.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/options/KeyboardAction.h"
#include "game/options/SettingsPanel.h"

#include <string>

namespace hr {
namespace {

constexpr float kRowHeight = 68;
constexpr float kFirstRowY = 270;
constexpr float kLeftColumnX = -420;
constexpr float kRightColumnX = 420;

// Rows step down by 74 units, 68 of height and 6 of gap: row 0 lies at 270 and row 6 at -174, its
// foot at -208, just above the notice line. A row 7 would land at -248, the notice's own centre,
// so a column holds seven rows.
float rowY(int row) { return kFirstRowY - static_cast<float>(row) * (kRowHeight + 6); }

// The setting's name on the left half of its column.
void addRowLabel(Node& panel, const std::string& name, const std::string& caption, float columnX, int row) {
    // The pivot on the right edge makes captions end 10 units left of the column's centre,
    // whatever their length.
    addLabel(panel, name + "Label", {{0.5f, 0.5f}, {380, kRowHeight}, {columnX - 10, rowY(row)}, {1, 0.5f}}, caption, 32,
             TextAlignment::MiddleRight, neon::kTextMuted);
}

// A value between a lower and a higher button, on the right half of the left column.
SettingsPanel::Stepper addStepper(Node& panel, const std::string& name, const std::string& caption, int row) {
    addRowLabel(panel, name, caption, kLeftColumnX, row);
    SettingsPanel::Stepper stepper;
    const float y = rowY(row);
    // The three parts cover 8 to 92, 100 to 270 and 278 to 362 units right of the column's centre.
    // A choice button covers the same 8 to 362, so both kinds of row line up; change the widths
    // together.
    stepper.down = &addButton(panel, name + "Down", {{0.5f, 0.5f}, {84, kRowHeight}, {kLeftColumnX + 50, y}}, "-", kPanelButtonColor);
    stepper.value = &addLabel(panel, name + "Text", {{0.5f, 0.5f}, {170, kRowHeight}, {kLeftColumnX + 185, y}}, "", 36);
    stepper.up = &addButton(panel, name + "Up", {{0.5f, 0.5f}, {84, kRowHeight}, {kLeftColumnX + 320, y}}, "+", kPanelButtonColor);
    return stepper;
}

// A button that shows its value, to the right of its label.
SettingsPanel::Choice addChoice(Node& panel, const std::string& name, const std::string& caption, float columnX, int row) {
    addRowLabel(panel, name, caption, columnX, row);
    SettingsPanel::Choice choice;
    Button& button = addButton(panel, name + "Button", {{0.5f, 0.5f}, {354, kRowHeight}, {columnX + 185, rowY(row)}}, " ",
                               kPanelButtonColor);
    choice.button = &button;
    // The value is written into the button's own caption, so this relies on addButton having made
    // a child named "Text".
    choice.value = button.node().findChild("Text")->getComponent<Text>();
    return choice;
}

} // namespace

// The box keeps between the menus' top bar (120 units) and a banner ad along the screen's foot (up
// to 150 units high), so neither shows through it.
SettingsPanel& addSettingsPanel(Node& canvas) {
    Node& panel = addModal(canvas, "SettingsPanel", {1760, 800}, {0, 0, 0, 0.6f});
    // The 800-high box now reaches 410 above the middle and 390 below. Title, rows and buttons are
    // children of the panel and not of the box, so they do not move with it.
    panel.findChild("Box")->getComponent<RectTransform>()->anchoredPosition = {0, 10};
    addLabel(panel, "Title", {{0.5f, 0.5f}, {800, 80}, {0, 350}}, "SETTINGS", 68, TextAlignment::MiddleCenter,
             kPanelAccentColor);
    auto& settings = panel.addComponent<SettingsPanel>();
    settings.musicVolume = addStepper(panel, "MusicVolume", "MUSIC", 0);
    settings.effectsVolume = addStepper(panel, "EffectsVolume", "EFFECTS", 1);
    settings.renderScale = addStepper(panel, "RenderScale", "RENDER SCALE", 2);
    settings.fullscreen = addChoice(panel, "Fullscreen", "FULL SCREEN", kLeftColumnX, 3);
    settings.controlScheme = addChoice(panel, "ControlScheme", "CONTROLS", kLeftColumnX, 4);
    settings.autoAccelerate = addChoice(panel, "AutoAccelerate", "AUTO THRUST", kLeftColumnX, 5);
    settings.onScreenControls = addChoice(panel, "OnScreenControls", "TOUCH CONTROLS", kLeftColumnX, 6);
    for (std::size_t action = 0; action < kKeyboardActionCount; ++action) {
        // Names and captions come from two tables read with the same index, which is also the row.
        // The entry's place in keys therefore equals the action's index, and the tables must keep
        // the same order.
        settings.keys.push_back(addChoice(panel, std::string(kKeyboardActions[action].name) + "Key",
                                          std::string(kKeyboardActionLabels[action]), kRightColumnX, static_cast<int>(action)));
    }
    settings.noticeText = &addLabel(panel, "NoticeText", {{0.5f, 0.5f}, {1600, 44}, {0, -248}}, "", 32,
                                    TextAlignment::MiddleCenter, neon::kAmber);
    settings.resetButton = &addButton(panel, "ResetButton", {{0.5f, 0.5f}, {360, 72}, {-220, -310}}, "RESET ALL",
                                      neon::withAlpha(neon::kMagenta, 0.85f));
    settings.backButton = &addButton(panel, "BackButton", {{0.5f, 0.5f}, {360, 72}, {220, -310}}, "BACK",
                                     neon::withAlpha(neon::kLime, 0.85f));
    // Escape or the pad's B works as this button.
    settings.backButton->backAction = true;
    panel.setActive(false);
    return settings;
}

} // namespace hr
