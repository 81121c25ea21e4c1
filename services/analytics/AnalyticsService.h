#pragma once
#include <string_view>

namespace hr {

/// Stand-in for the outside analytics service: the game only ever starts it; it records nothing.
class AnalyticsService {
public:
    /// How the service names itself in log lines.
    static constexpr std::string_view Name = "HoverStats";

    /// Starts the service; starting it again is harmless.
    static void Initialize();
    static bool IsInitialized();
    /// How many times it was asked to start this run.
    static int InitializeCount();
};

} // namespace hr
