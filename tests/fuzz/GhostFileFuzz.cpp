// Ghost files beside the saved progress: any bytes give a run of finite poses within the file's
// limit and unit rotations, or nothing with a reason.
#include "FuzzInput.h"
#include "game/replay/GhostRun.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hr;
    std::string error;
    const std::optional<GhostRun> run = GhostRun::decode(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!run) {
        require(!error.empty() && error.size() < 1000);
        return 0;
    }
    require(run->poses.size() <= GhostRun::kMostPoses && std::isfinite(run->raceSeconds) && run->raceSeconds >= 0);
    for (const GhostPose& pose : run->poses) {
        require(std::isfinite(pose.position.x) && std::isfinite(pose.position.y) && std::isfinite(pose.position.z));
        const Quat& q = pose.rotation;
        require(std::abs(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w - 1) < 1e-3f);
    }
    return 0;
}
