/*
 * Follows text from markup to clicks: parsing into styled runs and links, laying out lines that
 * wrap and shrink to a box, and finding the link under a pointer. The parsing and layout tests
 * work on plain objects without an engine, whereas the link tests put a Text on a canvas and use
 * the fixture's pointer helpers. Runs, links and lines all refer to the plain text by begin and
 * end offsets, with end one past the last character, so the tests cut the substrings out to
 * compare them.
 */
#include "UiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include <string>
#include <vector>

namespace hr {
namespace {

// A run in a compact form: its text and its style.
struct RunView {
    // Not explicit, so the tables below can write a run as a braced list and leave out what keeps
    // its default.
    RunView(std::string text, bool bold = false, bool italic = false, std::string color = "", float size = 0,
            int link = -1)
        : text(std::move(text)), bold(bold), italic(italic), color(std::move(color)), size(size), link(link) {}
    bool operator==(const RunView&) const = default;

    std::string text;
    bool bold, italic;
    std::string color; // "" for none, else "r,g,b,a" in 0..255
    float size;
    int link;
};

// Sits in the same namespace as RunView, where GoogleTest finds it to print the runs of a failed
// comparison.
std::ostream& operator<<(std::ostream& out, const RunView& run) {
    return out << '"' << run.text << "\" b" << run.bold << " i" << run.italic << " c" << run.color << " s" << run.size
               << " l" << run.link;
}

std::vector<RunView> view(const RichText& parsed) {
    std::vector<RunView> runs;
    for (const TextRun& run : parsed.runs()) {
        std::string color;
        if (run.hasColor) {
            // Adding a half rounds to the nearest whole number; a bare cast cuts off the fraction,
            // so a channel a hair below 128 would come out as 127.
            auto channel = [](float value) { return std::to_string(static_cast<int>(value * 255 + 0.5f)); };
            color = channel(run.color.r) + "," + channel(run.color.g) + "," + channel(run.color.b) + "," +
                    channel(run.color.a);
        }
        runs.push_back({parsed.plainText().substr(static_cast<std::size_t>(run.begin),
                                                  static_cast<std::size_t>(run.end - run.begin)),
                        run.bold, run.italic, color, run.size, run.link});
    }
    return runs;
}

TEST(RichTextTest, TagsBecomeStyledRunsAndBadTagsStayLiteral) {
    struct Case {
        const char* markup;
        bool rich;
        std::vector<RunView> runs;
    };
    // Six colour digits mean full opacity and eight add it as the last pair, where hex 80 is 128.
    // An inner size holds until its closing tag, then the outer one returns. A tag left open runs
    // to the end, and a tag that is unknown or has a bad value stays in the text.
    const Case cases[] = {
        {"plain", true, {{"plain"}}},
        {"<b>Bold</b> and <i>it</i>", true, {{"Bold", true}, {" and "}, {"it", false, true}}},
        {"<b><i>both</i></b>", true, {{"both", true, true}}},
        {"<color=#FF8000>hot</color>", true, {{"hot", false, false, "255,128,0,255"}}},
        {"<color=\"#00FF0080\">half</color>!", true, {{"half", false, false, "0,255,0,128"}, {"!"}}},
        {"<size=48>Big</size>small", true, {{"Big", false, false, "", 48}, {"small"}}},
        {"<size=60><size=30>in</size>out</size>", true, {{"in", false, false, "", 30}, {"out", false, false, "", 60}}},
        {"<b>left open", true, {{"left open", true}}},
        {"a < b", true, {{"a < b"}}},
        {"</b>x", true, {{"</b>x"}}},
        {"<color=red>x</color>", true, {{"<color=red>x</color>"}}},
        {"<color=#12345>x", true, {{"<color=#12345>x"}}},
        {"<size=-4>x", true, {{"<size=-4>x"}}},
        {"<u>x</u>", true, {{"<u>x</u>"}}},
        {"<b>raw</b>", false, {{"<b>raw</b>"}}},
    };
    // One object serves all the cases, so parse has to drop what the case before left behind.
    RichText parsed;
    for (const Case& c : cases) {
        parsed.parse(c.markup, c.rich);
        EXPECT_EQ(view(parsed), c.runs) << c.markup;
    }
}

TEST(RichTextTest, LinksMarkTheirRegionsOfThePlainText) {
    RichText parsed;
    // The first nine characters come before Terms, so that link covers 9..14; the word between
    // adds five with its spaces, so Privacy covers 19..26.
    parsed.parse("Read the <link=\"terms\">Terms</link> and <link=privacy><b>Privacy</b></link>", true);
    EXPECT_EQ(parsed.plainText(), "Read the Terms and Privacy");
    ASSERT_EQ(parsed.links().size(), 2u);
    EXPECT_EQ(parsed.links()[0].id, "terms");
    EXPECT_EQ(parsed.links()[0].begin, 9);
    EXPECT_EQ(parsed.links()[0].end, 14);
    EXPECT_EQ(parsed.links()[1].id, "privacy");
    EXPECT_EQ(parsed.links()[1].begin, 19);
    EXPECT_EQ(parsed.links()[1].end, 26);
    EXPECT_EQ(view(parsed).back(), (RunView{"Privacy", true, false, "", 0, 1}));

    parsed.parse("<link=a>one <link=b>two</link>", true); // links do not nest
    EXPECT_EQ(parsed.plainText(), "one <link=b>two");
    ASSERT_EQ(parsed.links().size(), 1u);
    // The inner opening tag stays as text and counts towards the length: 4 + 8 + 3 = 15.
    EXPECT_EQ(parsed.links()[0].end, 15);
}

// With the stand-in metrics a 20-pixel font has characters 11 wide and lines 24 high.
TEST(TextLayoutTest, TextsWrapAtSpacesAndShrinkUntilTheyFitTheirBox) {
    struct Case {
        const char* text;
        Vec2 box;
        bool wrap;
        std::vector<std::string> lines;
        float scale;
    };
    // Text shrinks until it fits with half a pixel to spare: ten characters are 110 wide, so a
    // 55-pixel box gives 55.5 / 110. In the 50x30 box, two full-size lines would need a height of
    // 48, whereas at 50.5 / 77 the text fits on one line about 16 high.
    const Case cases[] = {
        {"abc def", {200, 30}, false, {"abc def"}, 1},
        {"abc def", {50, 60}, true, {"abc", "def"}, 1},
        {"ab cd ef gh", {70, 100}, true, {"ab cd", "ef gh"}, 1},
        {"abcdefghij", {55, 30}, false, {"abcdefghij"}, 55.5f / 110},
        {"abcdefghij", {55, 30}, true, {"abcdefghij"}, 55.5f / 110}, // one long word cannot break
        {"abc def", {50, 30}, true, {"abc def"}, 50.5f / 77},          // two lines would not fit the height
        {"a\nb\nc\nd", {100, 48}, false, {"a", "b", "c", "d"}, 48.5f / 96},
        {"<size=40>big</size> small", {300, 30}, false, {"big small"}, 30.5f / 48},
        {"abc def", {0, 0}, false, {"abc def"}, 1},                    // a box without area shows it as set
    };
    const MonospaceMetrics metrics;
    RichText text;
    TextLayout layout;
    for (const Case& c : cases) {
        text.parse(c.text, true);
        layOutText(text, TextBox{{{0, 0}, c.box}, 20, 1, TextAlignment::UpperLeft, c.wrap}, metrics, layout);
        std::vector<std::string> lines;
        float widest = 0, height = 0;
        for (const TextLine& line : layout.lines) {
            lines.push_back(text.plainText().substr(static_cast<std::size_t>(line.begin), static_cast<std::size_t>(line.end - line.begin)));
            widest = std::max(widest, line.width);
            height += line.height;
        }
        EXPECT_EQ(lines, c.lines) << c.text;
        EXPECT_NEAR(layout.scale, c.scale, 0.002f) << c.text;
        EXPECT_FLOAT_EQ(layout.height, height) << c.text;
        // The box without area is left out, since its text keeps its full size and cannot fit.
        if (c.box.x > 0) {
            EXPECT_LE(widest, c.box.x + 0.5f) << c.text;
            EXPECT_LE(height, c.box.y + 0.5f) << c.text;
        }
    }
}

// At the reference size a 20-unit font is 20 pixels: characters 11 wide, lines 24 high.
class TextLinkTest : public UiFixture {
protected:
    TextLinkTest() {
        // Replaces the 1280x720 set by UiFixture, whose constructor has already run. The canvas
        // exists by now too, because member initialisers run before this body.
        engine.platform().setScreenSize(1920, 1080);
        Node& node = canvas.addChild("Terms-Text");
        place(node, {600, 200}); // x 660..1260, y 440..640
        text = &node.addComponent<Text>();
        text->fontSize = 20;
        text->alignment = TextAlignment::UpperLeft;
        text->setText("ab<link=x>cd</link>\n<link=\"y\">ef</link>");
        text->onLinkClicked.add([this](const std::string& id) { clicked.push_back(id); });
    }

    Node& canvas = addCanvas("Canvas");
    Text* text = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(TextLinkTest, LinkAtFindsTheLinkUnderAPoint) {
    struct Case {
        Vec2 at;
        const char* link; // null: none
    };
    // Offsets count from the box's top-left corner at (660, 640). The first link covers 22..44
    // across, and the middles of the two lines lie 12 and 36 below the top.
    const Case cases[] = {
        {{660 + 5, 640 - 12}, nullptr},  // "a"
        {{660 + 27, 640 - 12}, "x"},     // "c"
        {{660 + 40, 640 - 12}, "x"},     // "d"
        {{660 + 50, 640 - 12}, nullptr}, // past the first line's end
        {{660 + 5, 640 - 36}, "y"},      // "e", second line
        {{660 + 5, 640 - 60}, nullptr},  // below the text
    };
    for (const Case& c : cases) {
        const TextLink* link = text->linkAt(c.at);
        EXPECT_EQ(link ? link->id : "none", c.link ? c.link : "none") << c.at.x << "," << c.at.y;
    }
}

// Wide glyphs, as a real font might report them.
struct WideMetrics : GlyphMetrics {
    float advance(char32_t, float, bool) const override { return 30; }
    float lineHeight(float pixelSize) const override { return pixelSize; }
};

TEST_F(TextLinkTest, TheRenderersGlyphSizesReplaceTheStandIn) {
    const WideMetrics wide;
    engine.ui().setGlyphMetrics(&wide);
    // Each character is now 30 wide, so 27 falls in the first one (0..30) and 75 in the third
    // (60..90), where the link begins.
    EXPECT_EQ(text->linkAt({660 + 27, 640 - 12}), nullptr); // now inside "a"
    ASSERT_NE(text->linkAt({660 + 75, 640 - 12}), nullptr);
    EXPECT_EQ(text->linkAt({660 + 75, 640 - 12})->id, "x");
    // The UI system was given the address of a local, so this takes it back before wide goes out
    // of scope.
    engine.ui().setGlyphMetrics(nullptr);
}

// A link is announced when press and release both land on it. Pressing on x and releasing on y
// announces neither, so the list still holds just the first tap.
TEST_F(TextLinkTest, PressAndReleaseOnALinkAnnounceIt) {
    tap({660 + 27, 640 - 12});
    EXPECT_EQ(clicked, (std::vector<std::string>{"x"}));
    pressAt({660 + 27, 640 - 12});
    releaseAt({660 + 5, 640 - 36}); // released on the other link
    tap({660 + 5, 640 - 12});       // plain text
    EXPECT_EQ(clicked, (std::vector<std::string>{"x"}));
}

TEST_F(TextLinkTest, ALabelWithoutLinksLetsItsButtonTakeTheClick) {
    text->setText("Play");
    auto& button = text->node().addComponent<Button>();
    int clicks = 0;
    button.onClick->add([&clicks] { ++clicks; });
    // The click lands at the box's centre (960, 540), well away from the four letters at its top
    // left, so the box as a whole has to take the pointer, not just the glyphs.
    EXPECT_TRUE(engine.ui().click(text->node()));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace hr
