#pragma once

namespace hr {

/// False where the program has one thread only (a browser page without shared memory): there a
/// std::thread cannot start, and a std::async that tries to start one never finishes failing.
constexpr bool threadsCanStart() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return false;
#else
    return true;
#endif
}

} // namespace hr
