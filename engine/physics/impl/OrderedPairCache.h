#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

namespace hr::detail {

/// The broadphase's pairs, handed to the narrowphase in an order of the bodies' own (their proxies'
/// unique ids, highest first) rather than the order the pairs happened to be found in, which carries
/// the world's history and with it the last bits of every result. Bullet's own ordering builds a
/// fresh index list every step; this one keeps its list, so a running race's steps allocate nothing.
class OrderedPairCache : public btHashedOverlappingPairCache {
public:
    /// Room for a race's pairs from the start.
    static constexpr int kReservedPairs = 1024;

    OrderedPairCache();

    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& dispatchInfo) override;
    using btHashedOverlappingPairCache::processAllOverlappingPairs;

private:
    struct Entry {
        int proxy0;
        int proxy1;
        int index;
    };
    std::vector<Entry> order_;
};

} // namespace hr::detail
