#pragma once
#include "engine/physics/impl/RayQuery.h"

#include <array>
#include <cstdint>

namespace hr::detail {

/// Which objects a ray filter can hit, remembered per filter until objects join, leave or change
/// their layers: a ray with a single candidate tests it alone instead of walking the broadphase.
class RayCandidates {
public:
    /// None, the one object, or several (sole is then null).
    struct Pick {
        int count = 0;
        btCollisionObject* sole = nullptr;
    };

    /// Objects joined or left the world, or changed their layers or trigger flag.
    void invalidate() { ++version_; }
    Pick pick(const btCollisionWorld& world, const RayQuery& query);

private:
    struct Entry {
        std::uint32_t layerMask = 0;
        bool hitTriggers = false;
        std::uint64_t version = UINT64_MAX; // never current, so an unused entry matches nothing
        Pick pick;
    };

    std::array<Entry, 4> entries_{}; // few filters are in use at a time
    std::size_t nextToReuse_ = 0;
    std::uint64_t version_ = 0;
};

} // namespace hr::detail
