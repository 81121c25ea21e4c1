#pragma once
// The GL entry points: loaded through libepoxy on the desktop; in the browser WebGL 2 (GLES 3.0)
// is linked in directly and needs no loader.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
