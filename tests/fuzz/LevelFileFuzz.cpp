// Level files: any bytes are read or refused with a reason; what is read builds a track whose
// every number is finite.
#include "FuzzInput.h"
#include "content/templates/LevelFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr;
    LevelFile level;
    std::string error;
    if (!readLevelFile(asFile(data, size), level, error)) {
        require(!error.empty());
        return 0;
    }
    require(level.opponents >= 0 && level.opponents <= 15);
    const TrackGeometry track(level.track);
    if (!track.valid()) return 0;
    require(std::isfinite(track.length()));
    for (const TrackFrame& frame : track.frames()) require(std::isfinite(frame.centre.x + frame.centre.y + frame.centre.z));
    for (const auto& coins : level.coins) require(std::isfinite(track.frameAt(coins.distance).centre.x));
    return 0;
}
