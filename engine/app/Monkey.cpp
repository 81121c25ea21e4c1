#include "engine/app/Monkey.h"

#include "engine/core/Engine.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace hr {
namespace {

// The mouse and two fingers.
constexpr int kPointers = 3;
// The keys the game listens to come up more often than the rest.
constexpr std::string_view kGameKeys[] = {"A", "D", "W", "S", "G", "M", "Escape", "Space", "Return"};
// The pad's own buttons; the stick's directions and the triggers come from its axes.
constexpr int kPadButtonsPressed = static_cast<int>(PadButton::DpadRight) + 1;

} // namespace

Monkey::Monkey(Engine& engine, std::uint64_t seed) : engine_(engine), random_(seed, 7) {}

void Monkey::sendEvent() {
    ++events_;
    const float roll = random_.value();
    if (roll < 0.5f) pointerEvent();
    else if (roll < 0.77f) keyEvent();
    else if (roll < 0.97f) padEvent();
    else focusOrPauseEvent();
}

Vec2 Monkey::somewhereToPress() {
    const Platform& platform = engine_.platform();
    const Vec2 anywhere{random_.range(0.0f, static_cast<float>(platform.screenWidth())),
                        random_.range(0.0f, static_cast<float>(platform.screenHeight()))};
    if (random_.value() < 0.5f) return anywhere;
    const std::vector<Selectable*> widgets = engine_.scenes().findComponents<Selectable>();
    if (widgets.empty()) return anywhere;
    // The index depends on the integer range leaving out its upper bound.
    const Selectable& widget = *widgets[static_cast<std::size_t>(random_.range(0, static_cast<int>(widgets.size())))];
    return engine_.ui().screenCentre(widget.node()) + Vec2{random_.range(-8.0f, 8.0f), random_.range(-8.0f, 8.0f)};
}

void Monkey::pointerEvent() {
    Input& input = engine_.input();
    const int id = random_.range(0, kPointers);
    // A pointer that is up is only pressed and a held one only dragged or released, so downs and
    // ups alternate for each id.
    if (!input.pointerHeld(id)) {
        input.pointerDown(id, somewhereToPress());
        return;
    }
    const Pointer* held = input.pointer(id);
    if (random_.value() < 0.6f) input.pointerMove(id, held->position + Vec2{random_.range(-60.0f, 60.0f), random_.range(-60.0f, 60.0f)});
    else input.pointerUp(id, held->position);
}

void Monkey::keyEvent() {
    const bool gameKey = random_.value() < 0.7f;
    const std::string_view name =
        gameKey ? kGameKeys[random_.range(0, static_cast<int>(std::size(kGameKeys)))]
                : kKeyNames[static_cast<std::size_t>(random_.range(0, static_cast<int>(kKeyNames.size())))];
    Input& input = engine_.input();
    input.setKey(name, !input.key(name));
}

// A button pressed or let go, the stick or a trigger moved (to rest now and then), or the pad
// pulled out; it comes back, under a new id, with its next event.
void Monkey::padEvent() {
    ++padEvents_;
    Gamepads& pads = engine_.input().pads();
    const auto slot = static_cast<std::size_t>(random_.range(0, static_cast<int>(padHeld_.size())));
    PadButtons& held = padHeld_[slot];
    const int pad = padIds_[slot];
    const float roll = random_.value();
    if (roll < 0.55f) {
        const auto button = static_cast<PadButton>(random_.range(0, kPadButtonsPressed));
        held ^= padBit(button);
        pads.setButton(pad, button, (held & padBit(button)) != 0);
    } else if (roll < 0.95f) {
        const auto axis = static_cast<PadAxis>(random_.range(0, static_cast<int>(kPadAxisNames.size())));
        const bool stick = axis == PadAxis::LeftX || axis == PadAxis::LeftY;
        const float value = random_.value() < 0.3f ? 0.0f : random_.range(stick ? -1.0f : 0.0f, 1.0f);
        pads.setAxis(pad, axis, value);
    } else {
        held = 0;
        pads.remove(pad);
        padIds_[slot] = nextPadId_++;
    }
}

void Monkey::focusOrPauseEvent() {
    Platform& platform = engine_.platform();
    if (random_.value() < 0.5f) {
        focused_ = !focused_;
        // As the window does: whatever was held while away is let go.
        if (!focused_) letGo();
        platform.notifyFocus(focused_);
    } else {
        paused_ = !paused_;
        platform.notifyPaused(paused_);
    }
}

void Monkey::letGo() {
    engine_.input().releaseAll();
    padHeld_.fill(0);
}

void Monkey::calmDown() {
    letGo();
    if (!focused_) engine_.platform().notifyFocus(true);
    if (paused_) engine_.platform().notifyPaused(false);
    focused_ = true;
    paused_ = false;
}

} // namespace hr
