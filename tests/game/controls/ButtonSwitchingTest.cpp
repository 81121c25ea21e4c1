/*
 * Checks that one button can be made to run another button's click handlers, first through a
 * direct switch and then through panels that switch as they open. Handlers append names to one
 * shared string, so a single comparison shows which of them ran and in what order. The panel test
 * turns nodes on and off to raise the open and close events, then clicks the shared buttons to see
 * which panel holds them.
 */
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/controls/ButtonSwitcher.h"
#include "game/controls/EnableDisable.h"

#include <gtest/gtest.h>

#include <string>

namespace hr {
namespace {

class ButtonSwitchingTest : public ::testing::Test {
protected:
    /// A button whose click writes its name into `clicked`.
    Button& addButton(const std::string& name) {
        Button& button = scene.createRoot(name).addComponent<Button>();
        // The name is captured by value, because the handler runs long after the caller's string
        // may be gone.
        button.onClick->add([this, name] { clicked += name; });
        return button;
    }
    void click(Button& button) { button.onClick->invoke(); }

    // Declared before the engine: panels closing as the engine goes write into it.
    std::string clicked;
    Engine engine;
    Scene& scene = engine.scenes().createEmpty("Test");
};

TEST_F(ButtonSwitchingTest, SwitchMakesTheGlobalButtonRunTheLocalButtonsHandlers) {
    Button& global = addButton("Global");
    Button& local = addButton("Local");
    ButtonSwitcher{global, local}.Switch();

    click(global);
    EXPECT_EQ(clicked, "Local") << "the global button's own handler is dropped";
    // Added through the global button but clicked through the local one, so "Local+Later" needs
    // both buttons to hold the same handler list and not two copies.
    global.onClick->add([this] { clicked += "+Later"; });
    clicked.clear();
    click(local);
    EXPECT_EQ(clicked, "Local+Later") << "handlers added afterwards apply to both";
}

TEST_F(ButtonSwitchingTest, SwitchWithAMissingButtonChangesNothing) {
    Button& global = addButton("Global");
    ButtonSwitcher{global, nullptr}.Switch();
    click(global);
    EXPECT_EQ(clicked, "Global");
}

TEST_F(ButtonSwitchingTest, APanelTakesOverTheBackButtonEachTimeItOpensAndKeepsItWhenClosed) {
    Button& back = addButton("Back");
    Button& shared = addButton("Shared");
    auto addPanel = [&](const std::string& name) -> EnableDisable& {
        Node& node = scene.createRoot(name);
        // Kept inactive while the fields and listeners are filled in, so the panel first opens
        // when the test activates it.
        node.setActive(false);
        auto& panel = node.addComponent<EnableDisable>();
        panel.MainBackBtn = back;
        panel.LocalBackButton = addButton(name + "Back");
        panel.buttonsToSwitch.push_back({shared, addButton(name + "Shared")});
        panel.Onenable.add([this, name] { clicked += name + "Opened;"; });
        panel.Ondisable.add([this, name] { clicked += name + "Closed;"; });
        return panel;
    };
    EnableDisable& first = addPanel("First");
    EnableDisable& second = addPanel("Second");

    first.node().setActive(true);
    second.node().setActive(true);
    EXPECT_EQ(clicked, "FirstOpened;SecondOpened;");
    clicked.clear();
    click(back);
    click(shared);
    EXPECT_EQ(clicked, "SecondBackSecondShared") << "the last panel opened holds the shared buttons";

    clicked.clear();
    second.node().setActive(false);
    click(back);
    EXPECT_EQ(clicked, "SecondClosed;SecondBack") << "closing does not switch back";

    // Second was the last to open, so First gets the back button only by being opened anew, not by
    // being active.
    clicked.clear();
    first.node().setActive(false);
    first.node().setActive(true);
    click(back);
    EXPECT_EQ(clicked, "FirstClosed;FirstOpened;FirstBack");
}

} // namespace
} // namespace hr
