#pragma once

namespace hr {

class Node;

/// Adds "Tutorial" to a race screen's canvas: the accelerate prompt and then the turn prompt a new
/// player sees until the first race in which they accelerated and turned.
void addTutorial(Node& canvas);

} // namespace hr
