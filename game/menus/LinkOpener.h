#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace hr {

class Engine;
class Node;
class Text;

/// Opens a screen's web addresses and says so on its note for a few seconds: a machine that opens
/// no browser (or one that opens it behind the game) still shows the press was taken, and the
/// address to type.
class LinkOpener : public Component {
public:
    Ref<Node> note;     // hidden until an address is opened
    Ref<Text> noteText; // on the note
    float noteSeconds = 5;

    void open(const std::string& url);
};

/// Opens the address through the opener where a screen has one, else straight through the platform.
void openLink(Engine& engine, LinkOpener* opener, const std::string& url);

} // namespace hr
