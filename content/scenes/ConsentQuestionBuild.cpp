/*
 * Builds the consent question as a half-transparent dim over the canvas, with a panel on it that
 * holds the text, the policy links and two answer buttons. The answers go to the manager's
 * OnClickYes and OnClickNo, while the links are handled by an HrefManager on their own label. The
 * manager receives the dim, not the inner panel, as its TermsPanel.
 */
#include "content/scenes/ConsentQuestionBuild.h"

#include "content/art/NeonPalette.h"
#include "content/scenes/LinkNoteBuild.h"
#include "content/scenes/UiBuild.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/HrefManager.h"
#include "game/menus/LinkOpener.h"
#include "game/menus/UserConsentManager.h"

namespace hr {
namespace {

constexpr const char* kQuestion =
    "Hoverrace is free because it shows ads.\n"
    "May our ad partners use data from this device\n"
    "to show you ads that suit you better?";
constexpr const char* kLinks =
    "Read our <color=#19e6ff><link=privacy>privacy policy</link></color> and "
    "<color=#19e6ff><link=terms>terms of use</link></color>.\n"
    "You can change your answer any time under PRIVACY in the menu.";

} // namespace

Node& addConsentQuestion(Node& canvas, UserConsentManager& manager, const std::vector<HyperLinkDetails>& links) {
    Node& dim = addStretchedImage(canvas, "TermsPanel", {0, 0, 0, 0.5f}).node();
    // The panel is 700 units tall about the centre, so its lower edge lies at -350. The link note
    // further down is 110 tall and centred at -420, so it starts at -365, 15 units below the
    // panel.
    Node& panel = addPanel(dim, "Question", {{0.5f, 0.5f}, {1360, 700}}, neon::kCyan, kModalBackColor);
    addLabel(panel, "Title", {{0.5f, 1}, {1200, 100}, {0, -40}, {0.5f, 1}}, "YOUR PRIVACY", 64,
             TextAlignment::MiddleCenter, neon::kCyan);
    // Measured down from the panel's top edge, the title takes 40 to 140, this text 160 to 350 and
    // the links 370 to 480; the buttons begin at 540.
    addLabel(panel, "QuestionText", {{0.5f, 1}, {1240, 190}, {0, -160}, {0.5f, 1}}, kQuestion, 40);
    Text& linkText = addLabel(panel, "LinksText", {{0.5f, 1}, {1240, 110}, {0, -370}, {0.5f, 1}}, kLinks, 30,
                              TextAlignment::MiddleCenter, neon::kTextMuted);
    linkText.raycastTarget = true; // its links take clicks
    auto& hrefs = linkText.node().addComponent<HrefManager>();
    hrefs.hyperLinkDetails = links;
    // Under the question, clear of its answers.
    hrefs.linkOpener = &addLinkNote(manager.node(), dim, {{0.5f, 0.5f}, {900, 110}, {0, -420}});

    // Each button is 560 wide and 300 off the middle, so this one spans -580 to -20 and the other
    // 20 to 580, leaving a gap of 40.
    Button& accept = addButton(panel, "AcceptButton", {{0.5f, 0}, {560, 110}, {-300, 50}, {0.5f, 0}},
                               "YES, PERSONALISE", neon::withAlpha(neon::scaled(neon::kLime, 0.7f), 0.95f));
    accept.onClick->add(manager, [&manager] { manager.OnClickYes(); });
    Button& decline = addButton(panel, "DeclineButton", {{0.5f, 0}, {560, 110}, {300, 50}, {0.5f, 0}}, "NO, THANKS",
                                kPanelButtonColor);
    decline.onClick->add(manager, [&manager] { manager.OnClickNo(); });

    manager.TermsPanel = &dim;
    // The panel and its contents hang under the dim, so this one switch hides them together.
    dim.setActive(false);
    return dim;
}

} // namespace hr
