#pragma once
#include "engine/core/Component.h"

#include <string_view>

namespace hr {

class Node;

/// Lets scene buttons send design events without code of their own.
class EventLogger : public Component {
public:
    /// Bound to a button with the event id as its argument.
    void LogEvent(std::string_view evnt);

    // `cam` is the node of the camera of the screen the button sits on; its tag picks the event.
    static void OnClickStoreButton(const Node* cam);
    static void OnClickHomeClick(const Node* cam);
    static void OnClickBackButton(const Node* cam);
};

} // namespace hr
