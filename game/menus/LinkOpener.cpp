/*
 * Hands a web address to the platform's browser and reports the outcome on a timed on-screen note,
 * or skips the note where a screen has no opener.
 */
#include "game/menus/LinkOpener.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace hr {
namespace {

constexpr const char* kHideNote = "HideLinkNote";

} // namespace

void LinkOpener::open(const std::string& url) {
    const bool opened = engine().platform().openUrl(url);
    if (!note || !noteText) return;
    noteText->setText(opened ? fmt::format("Opening your browser at\n{}", url)
                             : fmt::format("No browser could be opened here.\nVisit {}", url));
    note->setActive(true);
    // A second press within noteSeconds drops the earlier hide, so the new message gets its full
    // time.
    cancelCall(kHideNote);
    callLater(kHideNote, noteSeconds, [this] {
        if (note) note->setActive(false);
    });
}

void openLink(Engine& engine, LinkOpener* opener, const std::string& url) {
    if (opener) opener->open(url);
    else engine.platform().openUrl(url);
}

} // namespace hr
