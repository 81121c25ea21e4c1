#pragma once
#include "content/scenes/UiBuild.h"

namespace hr {

class LinkOpener;
class Node;

/// A note "LinkNote" at `place` in `parent`, hidden until the returned opener (on `host`, which
/// stays active while the note may show) opens an address and says what became of it.
LinkOpener& addLinkNote(Node& host, Node& parent, const UiPlace& place);

} // namespace hr
