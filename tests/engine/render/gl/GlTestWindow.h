#pragma once
#include "engine/app/sdl/SdlVideo.h"
#include "engine/app/sdl/SdlWindow.h"
#include "engine/app/sdl/WindowOptions.h"

#include <memory>

namespace hr {

/// One 640x360 window with a GL context for a whole test program (the renderer draws into the
/// window itself, so tests draw frames of that size); SDL's off-screen driver is used when there
/// is no display, so no X server is needed.
class GlTestWindow {
public:
    /// Null when this machine gives no GL 3.3 context at all (the tests then skip).
    static SdlWindow* get() {
        static GlTestWindow instance;
        return instance.window_.get();
    }

private:
    GlTestWindow() {
        if (!video_.ready()) return;
        WindowOptions options;
        options.title = "Hoverrace test";
        options.width = 640;
        options.height = 360;
        options.vsync = false;
        window_ = SdlWindow::open(options);
    }

    SdlVideo video_;
    std::unique_ptr<SdlWindow> window_;
};

} // namespace hr
