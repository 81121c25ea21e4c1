#pragma once
#include <string_view>

namespace hr {

/// Takes a game controller's presses by the engine's names ("A", "LeftX"…): the engine's pads
/// themselves, or a device that reports them back as a real controller would.
class PadDevice {
public:
    virtual ~PadDevice() = default;
    /// False (and no change) for an unknown name.
    virtual bool setButton(int pad, std::string_view name, bool down) = 0;
    virtual bool setAxis(int pad, std::string_view name, float value) = 0;
    /// The pad is gone (unplugged).
    virtual void remove(int pad) = 0;
};

} // namespace hr
