/*
 * Drives the ads service with unscaled time, so its delays run on while the game clock is stopped.
 */
#include "services/ads_platform/AdsServiceHost.h"

#include "engine/core/Engine.h"

namespace hr {

void AdsServiceHost::onFrame() { platform_->deliverDueEvents(engine().time().unscaledTime()); }

} // namespace hr
