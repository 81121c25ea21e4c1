#pragma once

namespace hr {

/// Result of the last race, read by the result scene to pick its panel.
enum class GameOverStatus {
    None = 0,
    Success = 1,
    Failure = 2,
};

} // namespace hr
