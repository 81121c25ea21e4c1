#pragma once

namespace hr {

class Node;

/// When the settings file could not be used, a notice over every scene that this run's progress
/// is not saved; it stays a few seconds. Nothing when the store saves normally.
void addSettingsNotice(Node& persistentParent);

} // namespace hr
