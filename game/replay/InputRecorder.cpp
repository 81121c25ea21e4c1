/*
 * Appends the engine's input to a RecordedRace while the game runs. The constructor empties the
 * race's two lists and stores the starting settings and screen size; each captureFrame then adds
 * one frame. All frames share one input list, and each frame holds only where its slice starts and
 * how long it is, so the slices lie end to end in recording order.
 */
#include "game/replay/InputRecorder.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UiSystem.h"

namespace hr {
namespace {

using Kind = RecordedInput::Kind;

// Half an hour of frames at 60 a second: a recording grows without allocating during any race
// shorter than that.
constexpr std::size_t kFrameRoom = 30 * 60 * 60;
// Room for 16384 inputs; a race with more makes the list reallocate but loses none.
constexpr std::size_t kInputRoom = 1 << 14;

Kind kindOf(PointerAction::Kind kind) {
    switch (kind) {
    case PointerAction::Kind::Down: return Kind::PointerDown;
    case PointerAction::Kind::Move: return Kind::PointerMove;
    default: return Kind::PointerUp;
    }
}

Kind kindOf(Gamepads::Change::Kind kind) {
    switch (kind) {
    case Gamepads::Change::Kind::Button: return Kind::PadButton;
    case Gamepads::Change::Kind::Axis: return Kind::PadAxis;
    default: return Kind::PadRemove;
    }
}

} // namespace

InputRecorder::InputRecorder(Engine& engine, RecordedRace& race)
    : engine_(engine), race_(race), screenWidth_(engine.platform().screenWidth()),
      screenHeight_(engine.platform().screenHeight()) {
    race_.settings = engine.settings().values();
    race_.screenWidth = screenWidth_;
    race_.screenHeight = screenHeight_;
    race_.frames.clear();
    race_.inputs.clear();
    race_.frames.reserve(kFrameRoom);
    race_.inputs.reserve(kInputRoom);
}

void InputRecorder::add(const RecordedInput& input) { race_.inputs.push_back(input); }

void InputRecorder::captureFrame(float seconds) {
    // Taken before anything is added, so a screen change found below belongs to this frame too.
    const auto first = static_cast<std::uint32_t>(race_.inputs.size());
    Platform& platform = engine_.platform();
    // A resize is found by comparing with the size last written down, so an unchanged screen adds
    // nothing.
    if (platform.screenWidth() != screenWidth_ || platform.screenHeight() != screenHeight_) {
        screenWidth_ = platform.screenWidth();
        screenHeight_ = platform.screenHeight();
        add({Kind::ScreenSize, 0, false, {static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)}});
    }
    for (const Platform::Notification& note : platform.pendingNotifications()) {
        add({note.kind == Platform::Kind::Pause ? Kind::Paused : Kind::Focus, 0, note.value, {}});
    }
    const Input& input = engine_.input();
    for (const Input::KeyAction& key : input.keyActions()) add({Kind::Key, key.key, key.down, {}});
    for (const PointerAction& pointer : input.pointerActions()) add({kindOf(pointer.kind), pointer.pointerId, false, pointer.position});
    for (const Gamepads::Change& change : input.pads().changes()) add({kindOf(change.kind), change.pad, change.down, {}, change.control, change.value});
    // The count is what was added since `first`: if the list held 40 inputs and two keys and a
    // move came in, it now holds 43 and the frame is stored as first 40, count 3.
    race_.frames.push_back({seconds, first, static_cast<std::uint32_t>(race_.inputs.size()) - first,
                            static_cast<std::uint32_t>(engine_.ui().pointerActionsRouted())});
}

} // namespace hr
