/*
 * Turns an event name into a log-friendly id and writes it as one info line.
 */
#include "game/analytics/AnalyticsWrapper.h"

#include "engine/core/Log.h"

namespace hr {

std::string AnalyticsWrapper::NormalizedEventId(std::string_view eventName) {
    std::string normalized;
    normalized.reserve(eventName.size());
    for (char c : eventName) {
        if (c == ' ') continue;
        normalized.push_back(c == ':' ? '_' : c);
    }
    return normalized;
}

void AnalyticsWrapper::LogDesignEvent(std::string_view eventName) {
    // Doubled braces print as single ones: "Store:Home:Clk" gives "DesignEvent:: {Store_Home_Clk
    // }".
    Log::info("{}:: {{{} }}", EventLogTag, NormalizedEventId(eventName));
}

} // namespace hr
