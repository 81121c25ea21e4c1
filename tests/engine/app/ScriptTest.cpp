#include "engine/app/Script.h"

#include <gtest/gtest.h>

namespace hr {
namespace {

TEST(ScriptTest, ParsesEveryCommandForm) {
    const Script script = Script::parse(R"(# a comment, then a blank line

frames 30
seconds 1.5
key down A
key up A
pointer down 960 540
pointer move 970 540 3
pointer up 970 540 3
click PausePanel/ResumeBtn
expect text ObjectiveText-Text "Finish in the top 3"
expect active /Canvas/PausePanel false
expect setting UnlockedRegion 1
expect scene MainMenu
print hello there
screenshot shot.png
)");
    ASSERT_FALSE(script.error) << *script.error;
    using Kind = ScriptCommand::Kind;
    const std::vector<Kind> kinds = {Kind::Frames, Kind::Seconds, Kind::KeyDown, Kind::KeyUp, Kind::PointerDown,
                                     Kind::PointerMove, Kind::PointerUp, Kind::Click, Kind::ExpectText,
                                     Kind::ExpectActive, Kind::ExpectSetting, Kind::ExpectScene, Kind::Print,
                                     Kind::Screenshot};
    ASSERT_EQ(script.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[5].pointerId, 3);
    EXPECT_EQ(script.commands[8].value, "Finish in the top 3");
    EXPECT_EQ(script.commands[12].path, "hello there");
}

TEST(ScriptTest, BadLineReportsItsNumber) {
    struct Case {
        const char* text;
        const char* fragment;
    };
    const std::vector<Case> cases = {
        {"frames 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"frames ten\n", "line 1: 'frames' takes one number"},
        {"\n\nkey sideways A\n", "line 3: 'key' takes down|up"},
        {"pointer down 1\n", "line 1: 'pointer' takes"},
        {"expect text A \"open\n", "line 1: a quoted text is not closed"},
        {"expect active A maybe\n", "line 1: unknown expectation"},
        {"frames -2\n", "line 1:"},
    };
    for (const Case& c : cases) {
        const Script script = Script::parse(c.text);
        ASSERT_TRUE(script.error) << c.text;
        EXPECT_NE(script.error->find(c.fragment), std::string::npos) << *script.error;
        EXPECT_TRUE(script.commands.empty());
    }
}

} // namespace
} // namespace hr
