#pragma once
#include <cstdint>
#include <filesystem>

namespace hr {

struct TestDriveOptions {
    int ship = 1;
    bool autopilot = false;
    double seconds = 60;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;
    /// A level file to drive on instead of the test oval.
    std::filesystem::path track;
};

/// Flies one ship on the control scene's test oval and prints `name: value` lines at the end.
int runTestDrive(const TestDriveOptions& options);

} // namespace hr
