/*
 * Logs the same fixed line whichever collider enters the volume.
 */
#include "game/track/TrigerForRotation.h"

#include "engine/core/Log.h"

namespace hr {

void TrigerForRotation::onTriggerEntered(Collider&) { Log::info("heloo"); }

} // namespace hr
