#include "engine/audio/openal/OpenAlDevice.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace hr {
namespace {

#ifdef __EMSCRIPTEN__

// In the browser OpenAL is emscripten's, over the page's Web Audio: there is always an output
// (the page starts it at the first touch or key), and there are no loopback devices.
bool soundOutputLikely() { return true; }
ALCdevice* openLoopback() { return nullptr; }
const ALCint* const kDeviceAttributes = nullptr;
const ALCint* const kLoopbackAttributes = nullptr;
bool renderSamples(void*, float*, ALCsizei) { return false; }

#else

// OpenAL reads its driver list once, at its first call; on a machine with no sound server or card
// the null driver must be chosen before that, or every open fails noisily.
bool soundOutputLikely() {
    std::error_code ignored;
    if (std::getenv("PULSE_SERVER")) return true;
    if (std::filesystem::exists("/dev/snd", ignored)) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir = runtime;
        return std::filesystem::exists(dir / "pulse" / "native", ignored) || std::filesystem::exists(dir / "pipewire-0", ignored);
    }
    return false;
}

ALCdevice* openLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return openDevice ? openDevice(nullptr) : nullptr;
}

// OpenAL Soft limits its output only for integer formats unless asked: asked always, so that many
// sounds at once are pressed under full scale instead of clipping on a float output too.
const ALCint kDeviceAttributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
const ALCint kLoopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                      ALC_FREQUENCY, OpenAlDevice::kLoopbackRate, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};

bool renderSamples(void* device, float* stereo, ALCsizei frames) {
    static const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!render) return false;
    render(static_cast<ALCdevice*>(device), stereo, frames);
    return true;
}

#endif

// True when only the null driver is left to OpenAL.
bool chooseDrivers(SoundDevice kind) {
    const bool silentWanted = kind == SoundDevice::Silent || (kind == SoundDevice::System && !soundOutputLikely());
    if (silentWanted) setenv("ALSOFT_DRIVERS", "null", 1);
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    return drivers && std::string_view(drivers) == "null";
}

ALCcontext* makeCurrentContext(ALCdevice* device, const ALCint* attributes) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context && alcMakeContextCurrent(context)) return context;
    if (context) alcDestroyContext(context);
    return nullptr;
}

} // namespace

std::unique_ptr<OpenAlDevice> OpenAlDevice::open(SoundDevice kind) {
    if (kind == SoundDevice::Heard) {
        if (!soundOutputLikely()) {
            Log::info("Sound: no sound card or server here; the game plays silently");
            return nullptr;
        }
        kind = SoundDevice::System;
    }
    if (kind != SoundDevice::Loopback) {
        const bool nullDriver = chooseDrivers(kind);
        if (ALCdevice* device = alcOpenDevice(nullptr)) {
            if (ALCcontext* context = makeCurrentContext(device, kDeviceAttributes)) {
                const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
                const std::string shown = name ? name : "?";
                const bool silent = nullDriver || shown == "No Output";
                Log::info("Sound: {}{}", shown, silent ? " (silent)" : "");
                return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, false, !silent));
            }
            alcCloseDevice(device);
        }
        Log::warn("No sound device opens; the game plays silently");
    }
    // A loopback device that nobody renders is a silent device that never fails to open.
    ALCdevice* device = openLoopback();
    ALCcontext* context = device ? makeCurrentContext(device, kLoopbackAttributes) : nullptr;
    if (!context) {
        if (device) alcCloseDevice(device);
        Log::error("OpenAL does not start; no sound at all");
        return nullptr;
    }
    // Asked for, a loopback device is heard by whoever renders it; as a fallback, by nobody.
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(device, context, true, kind == SoundDevice::Loopback));
}

OpenAlDevice::~OpenAlDevice() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

bool OpenAlDevice::renderLoopback(std::span<float> stereo) {
    return loopback_ && renderSamples(device_, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}

} // namespace hr
