#pragma once
#include <functional>

namespace hr {

/// Runs `frame` until it returns false, then returns `finish()`. On the desktop this is a plain
/// loop. In the browser the page's main loop calls `frame` once per animation frame instead and
/// this call never returns (the page must not be blocked): what the caller keeps on its stack stays
/// valid for every frame, and `finish()`'s value ends the program as its exit status.
int runFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish);

} // namespace hr
