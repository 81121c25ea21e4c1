#pragma once
#include <functional>

namespace hr {

class Engine;

/// The one way the menus pay for a rewarded video: ask whether one is available, show it, and when
/// it closes hand over whether the reward was earned and ask for the next video.
struct RewardedVideoOffer {
    using Closed = std::function<void(bool earned)>;

    /// False (and nothing shown) when no rewarded video can be played now.
    static bool Show(Engine& engine, Closed onClosed);
};

} // namespace hr
