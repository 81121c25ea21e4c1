#pragma once
#include "engine/core/Log.h"
#include "game/ads/MediationSettings.h"

#include <string_view>

namespace hr {

/// The ad plugin's log gate: nothing is written unless `MediationSettings::pluginLogsEnabled` is set.
class DebugLog {
public:
    /// A warning line.
    static void Log(std::string_view msg) {
        if (MediationSettings::pluginLogsEnabled) ::hr::Log::warn(msg);
    }

    /// An information line from a composite format ("{0}", "{1}").
    template <class... Args>
    static void LogFormat(fmt::format_string<Args...> msg, Args&&... args) {
        if (MediationSettings::pluginLogsEnabled) ::hr::Log::write(LogLevel::Info, fmt::format(msg, std::forward<Args>(args)...));
    }

    /// A flag as the plugin's lines print it.
    static std::string_view Flag(bool value) { return value ? "True" : "False"; }
};

} // namespace hr
