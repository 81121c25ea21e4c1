#pragma once

namespace hr {

class FailurePanel;
class Node;
class SuccessPanel;

/// The won-race panel under the result canvas, inactive: figures, offers and its four buttons.
/// The overlays it opens (reward steps, notices, offers) are wired by the scene builder.
SuccessPanel& addSuccessPanel(Node& canvas);

/// The lost-race panel under the result canvas, inactive; its not-available notice is wired by the
/// scene builder.
FailurePanel& addFailurePanel(Node& canvas);

} // namespace hr
