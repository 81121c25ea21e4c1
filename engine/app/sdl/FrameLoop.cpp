#include "engine/app/sdl/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// web/frame_loop.js: schedules `frame(arg)` on the page's main loop, each call on the stack as it
// stands at this call, and unwinds the caller back to the browser.
extern "C" void hoverrace_run_frames(void (*frame)(void*), void* arg);
#endif

namespace hr {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserLoop {
    const std::function<bool()>& frame;
    const std::function<int()>& finish;
};

void browserFrame(void* state) {
    const BrowserLoop& loop = *static_cast<const BrowserLoop*>(state);
    if (loop.frame()) return;
    emscripten_cancel_main_loop();
    emscripten_force_exit(loop.finish()); // the page hears of it through Module.onExit
}

} // namespace

int runFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish) {
    BrowserLoop loop{frame, finish};
    hoverrace_run_frames(browserFrame, &loop);
    return 0; // not reached: the call above unwinds to the browser
}

#else

int runFrameLoop(const std::function<bool()>& frame, const std::function<int()>& finish) {
    while (frame()) {
    }
    return finish();
}

#endif

} // namespace hr
