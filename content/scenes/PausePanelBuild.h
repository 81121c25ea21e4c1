#pragma once

namespace hr {

class Node;
class PausePanel;

/// The race's pause panel under the canvas, inactive until the pause button opens it.
PausePanel& addPausePanel(Node& canvas);

} // namespace hr
