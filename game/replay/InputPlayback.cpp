/*
 * Hands a recording back to an engine by turning each stored change into a call on its input, its
 * pads or its platform, in the order of the list. Each playFrame call consumes one entry of
 * frames, applies the slice of inputs that entry points at and returns its duration. The only
 * state that moves is next_, which goes forward and never back, so replaying again takes a new
 * object.
 */
#include "game/replay/InputPlayback.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace hr {

InputPlayback::InputPlayback(Engine& engine, const RecordedRace& race) : engine_(engine), race_(race) {
    engine_.platform().setScreenSize(race.screenWidth, race.screenHeight);
}

float InputPlayback::playFrame(float afterTheEnd) {
    if (finished()) return afterTheEnd;
    const RecordedFrame& frame = race_.frames[next_++];
    std::uint32_t pointers = 0;
    for (std::uint32_t i = 0; i < frame.inputCount; ++i) {
        const RecordedInput& input = race_.inputs[frame.firstInput + i];
        apply(input);
        const bool pointer = input.kind == RecordedInput::Kind::PointerDown || input.kind == RecordedInput::Kind::PointerMove ||
                             input.kind == RecordedInput::Kind::PointerUp;
        // Example: with routedEarly 2 and the inputs key, down, up, move, the widgets are given
        // the down and the up right after the up, while the move stays queued. The count is at
        // least 1 when compared, so a routedEarly of 0 never routes here.
        if (pointer && ++pointers == frame.routedEarly) engine_.ui().routePointers(); // as they were delivered
    }
    return frame.seconds;
}

void InputPlayback::apply(const RecordedInput& input) {
    Input& keysAndPointers = engine_.input();
    Platform& platform = engine_.platform();
    switch (input.kind) {
    case RecordedInput::Kind::Key: keysAndPointers.setKey(kKeyNames[static_cast<std::size_t>(input.id)], input.on); break;
    case RecordedInput::Kind::PointerDown: keysAndPointers.pointerDown(input.id, input.position); break;
    case RecordedInput::Kind::PointerMove: keysAndPointers.pointerMove(input.id, input.position); break;
    case RecordedInput::Kind::PointerUp: keysAndPointers.pointerUp(input.id, input.position); break;
    case RecordedInput::Kind::Focus: platform.notifyFocus(input.on); break;
    case RecordedInput::Kind::Paused: platform.notifyPaused(input.on); break;
    case RecordedInput::Kind::ScreenSize:
        // The size travels as floats in position; whole numbers this small are exact in a float,
        // so the casts lose nothing.
        platform.setScreenSize(static_cast<int>(input.position.x), static_cast<int>(input.position.y));
        break;
    case RecordedInput::Kind::PadButton: keysAndPointers.pads().setButton(input.id, static_cast<PadButton>(input.control), input.on); break;
    case RecordedInput::Kind::PadAxis: keysAndPointers.pads().setAxis(input.id, static_cast<PadAxis>(input.control), input.value); break;
    case RecordedInput::Kind::PadRemove: keysAndPointers.pads().remove(input.id); break;
    }
}

} // namespace hr
