#pragma once
#include <string>
#include <string_view>

namespace hr {

/// The one way screens record a design event: a fixed-form line in the developer log.
class AnalyticsWrapper {
public:
    /// Opens every design-event line, so the events can be picked out of the log.
    static constexpr std::string_view EventLogTag = "DesignEvent";

    /// Writes the event's log form: the tag, ":: {", the normalised id and " }".
    static void LogDesignEvent(std::string_view eventName);

    /// The id with every ":" turned into "_" and every space removed.
    static std::string NormalizedEventId(std::string_view eventName);
};

} // namespace hr
