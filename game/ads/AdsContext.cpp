/*
 * Builds an ad request whose consent extra is read from MediationSettings afresh on each call.
 */
#include "game/ads/AdsContext.h"

#include "game/ads/MediationSettings.h"

namespace hr {

AdRequest CreateConsentAdRequest() {
    AdRequest request;
    request.extras.emplace("npa", MediationSettings::userConsent ? "0" : "1");
    return request;
}

} // namespace hr
