/*
 * Turns key and pointer changes into state that can be queried for the current frame. Each
 * accepted press or release sets a held flag, a one-frame edge flag and an entry in an ordered
 * action list, so callers can ask either what is down or what happened in which order. Held state
 * lasts across frames, while edges, deltas and lists build up until endFrame() clears them.
 * Pointer entries are created on first use, and controllers are left to the pads_ member.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace hr {
namespace {

struct AxisKeys {
    std::string_view axis;
    std::array<int, 2> positive;
    std::array<int, 2> negative;
};

// These names must exist in kKeyNames: axisRaw() uses the indices without testing for kNoKey, and
// -1 would read outside keys_.
constexpr std::array<AxisKeys, 2> kAxes = {{
    {"Vertical", {keyIndex("W"), keyIndex("Up")}, {keyIndex("S"), keyIndex("Down")}},
    {"Horizontal", {keyIndex("D"), keyIndex("Right")}, {keyIndex("A"), keyIndex("Left")}},
}};

// Room for every finger of two hands and the mouse, and for a busy frame of changes, before any growth.
constexpr std::size_t kPointerCapacity = 11;
constexpr std::size_t kActionCapacity = 64;

} // namespace

Input::Input() {
    pointers_.reserve(kPointerCapacity);
    actions_.reserve(kActionCapacity);
    keyActions_.reserve(kActionCapacity);
}

const Input::KeyState* Input::state(std::string_view name) const {
    const int index = keyIndex(name);
    return index == kNoKey ? nullptr : &keys_[static_cast<std::size_t>(index)];
}

bool Input::key(std::string_view name) const {
    const KeyState* key = state(name);
    return key && key->held;
}

bool Input::keyDown(std::string_view name) const {
    const KeyState* key = state(name);
    return key && key->down;
}

bool Input::keyUp(std::string_view name) const {
    const KeyState* key = state(name);
    return key && key->up;
}

bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& key) { return key.down; });
}

bool Input::anyPointerDown() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.downThisFrame; });
}

bool Input::anyPointerHeld() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.held; });
}

bool Input::setKey(std::string_view name, bool down) {
    const int index = keyIndex(name);
    if (index == kNoKey) return false;
    KeyState& key = keys_[static_cast<std::size_t>(index)];
    // The edge flags are separate from held, so a key pressed and released within one frame ends
    // with held false and both down and up true.
    if (key.held == down) return true; // auto-repeat and duplicate releases make no new edge
    key.held = down;
    (down ? key.down : key.up) = true;
    keyActions_.push_back({index, down});
    return true;
}

// Names are compared by index, so case does not matter. An unknown name in the list excludes
// nothing, because setKey() never records kNoKey.
bool Input::anyKeyDownExcept(std::initializer_list<std::string_view> names) const {
    return std::any_of(keyActions_.begin(), keyActions_.end(), [names](const KeyAction& action) {
        return action.down && std::none_of(names.begin(), names.end(), [&action](std::string_view name) {
                   return keyIndex(name) == action.key;
               });
    });
}

float Input::axisRaw(std::string_view axis) const {
    for (const AxisKeys& entry : kAxes) {
        if (!equalsIgnoringCase(entry.axis, axis)) continue;
        auto anyHeld = [this](const std::array<int, 2>& keys) {
            return std::any_of(keys.begin(), keys.end(),
                               [this](int key) { return keys_[static_cast<std::size_t>(key)].held; });
        };
        // Two keys on the same side count once: W with Up gives 1, and W with Down gives 1 - 1 =
        // 0.
        return (anyHeld(entry.positive) ? 1.0f : 0.0f) - (anyHeld(entry.negative) ? 1.0f : 0.0f);
    }
    return 0;
}

Pointer* Input::findPointer(int id) {
    auto found = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return found == pointers_.end() ? nullptr : &*found;
}

const Pointer* Input::pointer(int id) const {
    auto found = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    return found == pointers_.end() ? nullptr : &*found;
}

Pointer& Input::addPointer(int id) {
    // Growing the vector can move its elements, so pointers and references to earlier entries must
    // not be used after this call.
    Pointer& added = pointers_.emplace_back();
    added.id = id;
    return added;
}

void Input::pointerDown(int id, Vec2 position) {
    Pointer* pointer = findPointer(id);
    if (pointer && pointer->held) { // a second press without a release is only a move
        pointerMove(id, position);
        return;
    }
    // An existing entry is a hovering mouse or a pointer lifted earlier this frame. It is reused,
    // which keeps ids unique, and the jump to the press position is not added to its delta.
    if (!pointer) pointer = &addPointer(id);
    pointer->position = position;
    pointer->held = true;
    pointer->downThisFrame = true;
    actions_.push_back({PointerAction::Kind::Down, id, position, {}});
}

void Input::pointerMove(int id, Vec2 position) {
    Pointer* pointer = findPointer(id);
    if (!pointer) {
        // There is no earlier position to measure from, so a new pointer starts with no delta and
        // records no Move action.
        addPointer(id).position = position;
        return;
    }
    const Vec2 step = position - pointer->position;
    if (step == Vec2{}) return;
    pointer->position = position;
    // Steps add up over the frame: moves of 3 and 4 pixels to the right leave a delta of 7, while
    // the action list keeps them as two entries.
    pointer->delta += step;
    actions_.push_back({PointerAction::Kind::Move, id, position, step});
}

void Input::pointerUp(int id, Vec2 position) {
    Pointer* pointer = findPointer(id);
    if (!pointer || !pointer->held) return;
    // The last stretch of movement is recorded before the release, so readers of the list see Move
    // and then Up. The entry already exists, so pointerMove() adds none and the local pointer
    // stays valid.
    if (position != pointer->position) pointerMove(id, position);
    pointer->held = false;
    pointer->upThisFrame = true;
    actions_.push_back({PointerAction::Kind::Up, id, position, {}});
}

bool Input::pointerHeld(int id) const {
    const Pointer* found = pointer(id);
    return found && found->held;
}

bool Input::pointerPressedThisFrame(int id) const {
    const Pointer* found = pointer(id);
    return found && found->downThisFrame;
}

bool Input::pointerReleasedThisFrame(int id) const {
    const Pointer* found = pointer(id);
    return found && found->upThisFrame;
}

bool Input::anyPointerPressed() const {
    return std::any_of(actions_.begin(), actions_.end(), [](const PointerAction& a) { return a.kind == PointerAction::Kind::Down; });
}

// Entries are tested in the order they were added. One lifted this frame still counts, so its
// release can be read here. A hovering mouse is returned only when no entry qualifies.
const Pointer* Input::primaryPointer() const {
    for (const Pointer& candidate : pointers_) {
        if (candidate.held || candidate.downThisFrame || candidate.upThisFrame) return &candidate;
    }
    return pointer(0);
}

Vec2 Input::mousePosition() const {
    const Pointer* mouse = pointer(0);
    return mouse ? mouse->position : Vec2{};
}

void Input::releaseAll() {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // Going through setKey() gives the release its up edge and its entry in keyActions_, which
        // clearing the flag directly would skip.
        if (keys_[i].held) setKey(kKeyNames[i], false);
    }
    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        // pointerUp() neither adds nor removes entries, so the index loop stays valid. Passing the
        // pointer's own position avoids an extra Move action.
        if (pointers_[i].held) pointerUp(pointers_[i].id, pointers_[i].position);
    }
    pads_.releaseAll();
}

// Must run after the frame's readers: a lifted touch stays in the list until here so that its
// upThisFrame can still be seen. Held keys and pointers keep their held flag and lose only their
// edges.
void Input::endFrame() {
    for (KeyState& key : keys_) key.down = key.up = false;
    // A lifted touch is gone; the mouse stays, so its position is known while it hovers.
    std::erase_if(pointers_, [](const Pointer& p) { return p.id != 0 && !p.held; });
    for (Pointer& pointer : pointers_) {
        pointer.delta = {};
        pointer.downThisFrame = pointer.upThisFrame = false;
    }
    actions_.clear();
    keyActions_.clear();
    pads_.endFrame();
    ++frameSerial_;
}

} // namespace hr
