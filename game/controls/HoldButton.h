#pragma once
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"

namespace hr {

/// An on-screen button held down by a finger, with a press value ramped towards its pressed end.
/// One button of each kind T exists; a later copy removes its own object.
template <class T>
class HoldButton : public Component, public PointerHandler {
public:
    inline static Ref<T> instance;

private:
    bool _on = false;
    float _volume = 0;

public:
    /// Ramp rate per second.
    float smooth = 3;

    bool On() const { return _on; }
    float Volume() const { return _volume; }

    void onCreated() override {
        if (instance) {
            node().destroy();
            return;
        }
        instance = static_cast<T*>(this);
    }

    void onPointerDown(const PointerEvent&) override { _on = true; }
    void onPointerUp(const PointerEvent&) override { _on = false; }

    /// A finger lifted while the game was away never sends its release.
    void onFocusChanged(bool focused) override {
        if (focused) return;
        _on = false;
        _volume = 0;
    }

protected:
    /// Moves the volume towards `pressed` while held and back to 0 while released, at `smooth` per second.
    void ramp(float pressed) {
        const float step = smooth * engine().time().deltaTime();
        const float goal = _on ? pressed : 0.0f;
        if (_volume < goal) _volume = _volume + step > goal ? goal : _volume + step;
        else if (_volume > goal) _volume = _volume - step < goal ? goal : _volume - step;
    }
};

} // namespace hr
