#pragma once

namespace hr {

class Node;
class SettingsPanel;

/// The settings screen as a modal panel "SettingsPanel" on the canvas, hidden until opened:
/// sound, picture and control settings on the left, the keyboard's keys on the right.
SettingsPanel& addSettingsPanel(Node& canvas);

} // namespace hr
