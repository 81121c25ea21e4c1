#include "engine/app/sdl/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// One copy runs at a time; a request made during one starts another when it ends, so the last
// flush is always the one kept.
EM_JS(void, syncFilesToIndexedDb, (), {
    var sync = Module['savedFilesSync'] || (Module['savedFilesSync'] = {running: false, again: false});
    if (sync.running) {
        sync.again = true;
        return;
    }
    var run = function() {
        sync.running = true;
        sync.again = false;
        FS.syncfs(false, function(error) {
            sync.running = false;
            if (error) err('Settings: the browser did not store the saved progress: ' + error);
            if (sync.again) run();
        });
    };
    run();
});
#endif

namespace hr {

void keepInBrowserStorage() {
#ifdef __EMSCRIPTEN__
    syncFilesToIndexedDb();
#endif
}

} // namespace hr
