/*
 * Builds a hidden panel with one label and hands both to a LinkOpener placed on the host node.
 */
#include "content/scenes/LinkNoteBuild.h"

#include "content/art/NeonPalette.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "game/menus/LinkOpener.h"

namespace hr {

LinkOpener& addLinkNote(Node& host, Node& parent, const UiPlace& place) {
    Node& note = addPanel(parent, "LinkNote", place, neon::kCyan, kModalBackColor);
    // Leaves 20 units free at each side and 8 above and below.
    Text& text = addLabel(note, "Text", {{0.5f, 0.5f}, {place.size.x - 40, place.size.y - 16}}, "", 30);
    note.setActive(false);
    auto& opener = host.addComponent<LinkOpener>();
    opener.note = &note;
    opener.noteText = &text;
    return opener;
}

} // namespace hr
