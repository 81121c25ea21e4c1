/*
 * Checks how the name of a clicked link becomes an opened address. The fixture replaces the
 * platform's URL opener with one that only records the address, and the tests compare that record
 * and the log.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/menus/HrefManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace hr {
namespace {

struct HrefManagerTest : ::testing::Test {
    HrefManagerTest() {
        engine.platform().setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        Node& node = engine.scenes().createEmpty("Consent").createRoot("LinksText");
        text = &node.addComponent<Text>();
        links = &node.addComponent<HrefManager>();
        // The second privacy entry shows that the first match wins. The local entry has a name
        // that can be found but an address of a refused kind.
        links->hyperLinkDetails = {{"privacy", "https://example.org/privacy"},
                                   {"privacy", "https://example.org/second"},
                                   {"local", "file:///etc/passwd"}};
    }

    Engine engine;
    Text* text = nullptr;
    HrefManager* links = nullptr;
    std::vector<std::string> opened;
};

TEST_F(HrefManagerTest, AClickedLinkOpensTheFirstAddressOfThatExactName) {
    LogCapture log;
    // Goes through the text's own event, which proves that the manager has attached itself without
    // a frame having run.
    text->onLinkClicked.invoke("privacy");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy"});
    EXPECT_TRUE(log.contains("Click on the privacy"));
}

TEST_F(HrefManagerTest, UnknownNamesAndAddressesThatAreNotWebPagesOpenNothing) {
    LogCapture log;
    // Privacy differs from a listed name only in its capital, terms and the empty name are not
    // listed, and local is refused for its address.
    for (const char* name : {"Privacy", "terms", "", "local"}) links->OnClick(name);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(log.contains("Click on the terms"));
    EXPECT_TRUE(log.contains("only http and https addresses are opened"));
}

} // namespace
} // namespace hr
