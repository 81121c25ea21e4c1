#pragma once
#include <memory>
#include <span>

namespace hr {

/// Which device sound goes to.
enum class SoundDevice {
    /// The system's default output; the silent one when there is none.
    System,
    /// The system's default output where the machine has a sound card or server; where it has
    /// none, no device at all and OpenAL left unstarted (its silent output holds ~9 MB for nothing).
    Heard,
    /// OpenAL's null output: everything plays, nothing is heard (headless machines).
    Silent,
    /// Mixed only when asked (renderLoopback), deterministically: for tests.
    Loopback,
};

/// An open OpenAL device with its current context. Only one lives at a time.
class OpenAlDevice {
public:
    /// Opens the kind asked for, falling back from the system's output to a silent one; null
    /// (with a log line) when OpenAL cannot start at all, or for Heard where nothing would be.
    static std::unique_ptr<OpenAlDevice> open(SoundDevice kind);
    ~OpenAlDevice();
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    /// False for the null output and for a loopback device that stands in for a failed one.
    bool audible() const { return audible_; }

    static constexpr int kLoopbackRate = 44100;
    /// Mixes the next frames into interleaved stereo floats; false unless this is a loopback device.
    bool renderLoopback(std::span<float> stereo);

private:
    OpenAlDevice(void* device, void* context, bool loopback, bool audible)
        : device_(device), context_(context), loopback_(loopback), audible_(audible) {}

    void* device_;
    void* context_;
    bool loopback_;
    bool audible_;
};

} // namespace hr
