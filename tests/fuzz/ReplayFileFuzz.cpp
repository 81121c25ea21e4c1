// Replay files, which players keep and send each other: any bytes give a race whose frames hold
// their own inputs, each of a known kind with a known key, pad button or axis and numbers a replay
// can play, or a refusal that names the file.
#include "FuzzInput.h"
#include "engine/input/KeyNames.h"
#include "engine/input/PadNames.h"
#include "game/replay/ReplayFile.h"

#include <cmath>

namespace {

bool onScreen(hr::Vec2 at) { return std::isfinite(at.x) && std::isfinite(at.y) && std::abs(at.x) <= 1e6f && std::abs(at.y) <= 1e6f; }

bool screenSize(float width, float height) { return width >= 1 && height >= 1 && width <= 16384 && height <= 16384; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr;
    using Kind = RecordedInput::Kind;
    const auto file = asFile(data, size);
    RecordedRace race;
    std::string error;
    if (!ReplayFile::Read(file, race, error)) {
        require(error.find(file.string()) != std::string::npos && error.size() < 1000);
        return 0;
    }
    require(screenSize(static_cast<float>(race.screenWidth), static_cast<float>(race.screenHeight)));
    for (const RecordedFrame& frame : race.frames) {
        require(frame.seconds >= 0 && frame.seconds <= 1 && frame.routedEarly <= frame.inputCount);
        require(frame.inputCount == 0 || frame.firstInput + frame.inputCount <= race.inputs.size());
    }
    for (const RecordedInput& input : race.inputs) {
        switch (input.kind) {
        case Kind::Key: require(input.id >= 0 && static_cast<std::size_t>(input.id) < kKeyNames.size()); break;
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp: require(onScreen(input.position) && input.id >= 0); break;
        case Kind::ScreenSize: require(screenSize(input.position.x, input.position.y)); break;
        case Kind::PadButton: require(input.control < kPadButtonNames.size()); break;
        case Kind::PadAxis: require(input.control < kPadAxisNames.size() && input.value >= -1 && input.value <= 1); break;
        case Kind::Focus:
        case Kind::Paused:
        case Kind::PadRemove: break;
        default: require(false);
        }
    }
    return 0;
}
