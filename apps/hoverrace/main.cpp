#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main() {
    hr::Engine engine;
    engine.runFrames(60);
    hr::Log::info("hoverrace: ran {} frames", engine.time().frameCount());
    return 0;
}
