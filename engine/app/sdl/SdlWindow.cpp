#include "engine/app/sdl/SdlWindow.h"

#include "engine/app/sdl/WindowOptions.h"
#include "engine/core/Log.h"

#include "engine/render/gl/GlApi.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace hr {
namespace {

#if defined(__SANITIZE_ADDRESS__) && !defined(__EMSCRIPTEN__)
// The GL driver the context brings in keeps a few blocks for the whole run, reachable from its own
// static data. Closing the window unloads it, and the leak check at exit would then take those
// blocks for leaks of a module it can no longer name, which no suppression can match. So the
// sanitizer build keeps every module loaded by now until the process ends.
void keepLoadedModulesForTheLeakReport() {
    std::vector<std::string> loaded;
    dl_iterate_phdr(
        [](dl_phdr_info* module, std::size_t, void* names) {
            if (module->dlpi_name && *module->dlpi_name) static_cast<std::vector<std::string>*>(names)->push_back(module->dlpi_name);
            return 0;
        },
        &loaded);
    // Never closed: RTLD_NODELETE outlives any handle, and RTLD_NOLOAD loads nothing new.
    for (const std::string& name : loaded) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#else
void keepLoadedModulesForTheLeakReport() {}
#endif

#ifdef __EMSCRIPTEN__
// WebGL 2, which is GLES 3.0.
constexpr int kGlMajor = 3, kGlMinor = 0, kGlProfile = SDL_GL_CONTEXT_PROFILE_ES;
constexpr const char* kGlName = "WebGL 2";
#else
constexpr int kGlMajor = 3, kGlMinor = 3, kGlProfile = SDL_GL_CONTEXT_PROFILE_CORE;
constexpr const char* kGlName = "OpenGL 3.3 core";
#endif

// The context is there, but is the GL behind it new enough? (A WebGL 2 context is, by definition.)
bool glRecentEnough() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    if (epoxy_gl_version() >= 33) return true;
    Log::error("OpenGL {}.{} is too old; 3.3 is needed", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
    return false;
#endif
}

} // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kGlProfile);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Every pass draws into its own targets; the window only receives the finished frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    // In the browser a resizable window follows the size the page gives its canvas.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                          options.height, flags);
    if (!window) {
        Log::error("No window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::error("No {} context: {}", kGlName, SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    if (!glRecentEnough()) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return nullptr;
    }
    keepLoadedModulesForTheLeakReport();
    std::unique_ptr<SdlWindow> opened(new SdlWindow(window, context));
    opened->setVsync(options.vsync);
    return opened;
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void SdlWindow::drawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::pointSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

std::uint32_t SdlWindow::id() const { return SDL_GetWindowID(window_); }

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

bool SdlWindow::setVsync(bool on) {
#ifdef __EMSCRIPTEN__
    // The page's frame loop paces the frames (the browser's animation frames follow the display).
    vsync_ = on;
#else
    vsync_ = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
#endif
    if (on && !vsync_) Log::info("The display does not wait for vertical sync here; frames are paced to 60 a second instead");
    return vsync_ == on;
}

bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

bool SdlWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    Log::warn("The window cannot {} full screen: {}", on ? "go" : "leave", SDL_GetError());
    return false;
}

} // namespace hr
