/*
 * Checks how Script turns text into a list of commands, or into one error that names the line at
 * fault. The good script is compared command by command with the kinds it should give; the bad
 * ones are matched on a piece of their message. Error and commands exclude each other in these
 * tests: where an error is expected, the command list must be empty. Loading from disk is tried
 * only with a folder in place of a file.
 */
#include "engine/app/Script.h"

#include <gtest/gtest.h>

#include <filesystem>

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
pad down A
pad up dpadleft 2
pad axis LeftX -0.75
pad remove 2
pad press Start
click PausePanel/ResumeBtn
expect text ObjectiveText-Text "Finish in the top 3"
expect active /Canvas/PausePanel false
expect setting UnlockedRegion 1
expect scene MainMenu
expect focus none
print hello there
screenshot shot.png
wait active TermsPanel true 5
wait scene MainMenu
wait text CountDownText "GO" 30
)");
    // Stops here on a parse error, since the indexes used below would have no commands behind
    // them.
    ASSERT_FALSE(script.error) << *script.error;
    using Kind = ScriptCommand::Kind;
    // The order is that of the script above, and the indexes below count from it: 0 is "frames
    // 30", 13 is "expect text" and 22 is the last wait.
    const std::vector<Kind> kinds = {Kind::Frames, Kind::Seconds, Kind::KeyDown, Kind::KeyUp, Kind::PointerDown,
                                     Kind::PointerMove, Kind::PointerUp, Kind::PadDown, Kind::PadUp, Kind::PadAxis,
                                     Kind::PadRemove, Kind::PadPress, Kind::Click, Kind::ExpectText,
                                     Kind::ExpectActive, Kind::ExpectSetting, Kind::ExpectScene, Kind::ExpectFocus, Kind::Print,
                                     Kind::Screenshot, Kind::WaitActive, Kind::WaitScene, Kind::WaitText};
    ASSERT_EQ(script.commands.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(script.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(script.commands[0].line, 3);
    EXPECT_EQ(script.commands[5].pointerId, 3);
    // A pad's number is kept in the same field as a pointer's id: "pad up dpadleft 2" gives 2.
    EXPECT_EQ(script.commands[8].pointerId, 2);
    EXPECT_EQ(script.commands[9].number, -0.75);
    EXPECT_EQ(script.commands[10].pointerId, 2);
    // The quotes group the words into one value and are not part of it.
    EXPECT_EQ(script.commands[13].value, "Finish in the top 3");
    EXPECT_EQ(script.commands[17].path, "none");
    EXPECT_EQ(script.commands[18].path, "hello there");
    // For a wait, number holds the time limit: 5 as written here, 60 where the script leaves it
    // out.
    EXPECT_EQ(script.commands[20].number, 5);
    EXPECT_EQ(script.commands[21].number, 60) << "a minute unless told";
    EXPECT_EQ(script.commands[22].value, "GO");
}

TEST(ScriptTest, BadLineReportsItsNumber) {
    // The fragment is a part of the message, so wording after it may change without breaking the
    // case.
    struct Case {
        const char* text;
        const char* fragment;
    };
    const std::vector<Case> cases = {
        {"frames 1\njump 3\n", "line 2: unknown command 'jump'"},
        {"frames ten\n", "line 1: 'frames' takes one whole number"},
        {"\n\nkey sideways A\n", "line 3: 'key' takes down|up"},
        {"pointer down 1\n", "line 1: 'pointer' takes"},
        {"expect text A \"open\n", "line 1: a quoted text is not closed"},
        {"expect active A maybe\n", "line 1: unknown expectation"},
        {"frames -2\n", "line 1:"},
        {"wait active A maybe\n", "line 1: 'wait' takes scene NAME"},
        {"wait scene MainMenu soon\n", "line 1: 'wait' takes a limit"},
        {"wait scene MainMenu inf\n", "line 1: 'wait' takes a limit"},
        // Waits that would never end, or overflow the frame counter.
        {"frames nan\n", "line 1: 'frames' takes one whole number"},
        {"frames inf\n", "line 1: 'frames' takes one whole number"},
        {"frames 1e300\n", "line 1: 'frames' takes one whole number"},
        {"frames 10000001\n", "line 1: 'frames' takes one whole number"},
        {"frames 2.5\n", "line 1: 'frames' takes one whole number"},
        {"seconds nan\n", "line 1: 'seconds' takes one number"},
        {"seconds -inf\n", "line 1: 'seconds' takes one number"},
        {"seconds 1e9\n", "line 1: 'seconds' takes one number"},
        {"pointer down nan 5\n", "line 1: 'pointer' takes"},
        {"pointer down 5 1e300\n", "line 1: 'pointer' takes"},
        {"pointer down 5 5 -1\n", "line 1: 'pointer' takes"},
        {"pointer down 5 5 99999999999\n", "line 1: 'pointer' takes"},
        {"frames 1\nkey down NoSuchKey\n", "line 2: unknown key 'NoSuchKey'"},
        {"pad down Turbo\n", "line 1: unknown pad button 'Turbo'"},
        {"pad axis RightX 1\n", "line 1: unknown pad axis 'RightX'"},
        {"pad axis LeftX 2\n", "line 1: 'pad axis' takes a value from -1 to 1"},
        {"pad down A -1\n", "line 1: 'pad' takes"},
        {"pad wiggle A\n", "line 1: 'pad' takes"},
        {"pad remove 1 2\n", "line 1: 'pad' takes"},
    };
    for (const Case& c : cases) {
        const Script script = Script::parse(c.text);
        // An assertion rather than an expectation, because the next line dereferences the error.
        ASSERT_TRUE(script.error) << c.text;
        EXPECT_NE(script.error->find(c.fragment), std::string::npos) << *script.error;
        // Good lines before the bad one are dropped too: "frames 1" followed by "jump 3" leaves no
        // commands, so a script cannot run halfway.
        EXPECT_TRUE(script.commands.empty());
    }
}

TEST(ScriptTest, AcceptsTheLongestWaitAndKeysInAnyCase) {
    // 10000000 is the largest count accepted; 10000001 is refused in the cases above. The key
    // names are in lower case on purpose.
    const Script script = Script::parse("frames 10000000\nseconds 0.25\nkey down escape\nkey up w\n");
    ASSERT_FALSE(script.error) << *script.error;
    EXPECT_EQ(script.commands[0].number, 10000000);
}

TEST(ScriptTest, AHugeBadLineIsQuotedShort) {
    const std::string hugeWord(5'000'000, 'x');
    // The long word is put in several places (after a command, as the command, as a key, as an
    // expectation), because each can end up quoted in a different message.
    for (const std::string& text : {"jump " + hugeWord, hugeWord, "key down " + hugeWord, "expect " + hugeWord + " a b c"}) {
        const Script script = Script::parse("frames 1\n" + text + "\n");
        ASSERT_TRUE(script.error);
        EXPECT_LT(script.error->size(), 600u) << script.error->substr(0, 200);
        EXPECT_NE(script.error->find("line 2:"), std::string::npos);
        // The full lengths differ by a few characters, for example 5000005 for "jump " and the
        // word, so just the leading digits they share are compared.
        EXPECT_NE(script.error->find("(5000"), std::string::npos) << "the error tells how long the line was";
    }
}

TEST(ScriptTest, AFolderInPlaceOfTheScriptIsAClearError) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hr-script-folder-test";
    std::filesystem::create_directories(folder);
    // On Linux a folder can be opened for reading and fails only at the read, so checking the open
    // alone would not catch this.
    const Script script = Script::load(folder);
    // Removed before the assertions, since a failed ASSERT_TRUE leaves the test at once and would
    // leave the folder behind.
    std::filesystem::remove(folder);
    ASSERT_TRUE(script.error);
    EXPECT_NE(script.error->find("cannot read the script"), std::string::npos) << *script.error;
    EXPECT_TRUE(script.commands.empty());
}

} // namespace
} // namespace hr
