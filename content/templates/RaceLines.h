#pragma once
#include "content/templates/TrackGeometry.h"

namespace hr {

class Node;

/// The start line: its trigger, the countdown animation (READY to GO in four seconds) and two
/// gantries of signal lights.
Node& addStartLine(Node& level, const TrackGeometry& track, float distance);
/// The finish line's trigger and its glowing arch.
Node& addFinishLine(Node& level, const TrackGeometry& track, float distance);
/// Checkpoints every `spacing` metres from the start line round to the finish, each with its
/// respawn point on the centre line.
Node& addCheckpoints(Node& level, const TrackGeometry& track, float startDistance, float finishDistance, float spacing);

} // namespace hr
