#pragma once
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <vector>

namespace hr::detail {

/// The broadphase's pairs, handed to the narrowphase in an order of the bodies' own (their proxies'
/// unique ids, highest first) rather than the order the pairs happened to be found in, which carries
/// the world's history and with it the last bits of every result. Bullet's own ordering builds a
/// fresh index list every step; this one keeps its list, so a running race's steps allocate nothing,
/// and sorts it again only when pairs came or went, which most steps they do not.
class OrderedPairCache : public btHashedOverlappingPairCache {
public:
    /// Room for a race's pairs from the start.
    static constexpr int kReservedPairs = 1024;

    OrderedPairCache();

    void processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                    const btDispatcherInfo& dispatchInfo) override;
    using btHashedOverlappingPairCache::processAllOverlappingPairs;

    // The list of pairs changes only through these (Bullet's own sorting of it too); the order is
    // worked out again after they change it.
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) override;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1, btDispatcher* dispatcher) override;

private:
    struct Entry {
        int proxy0;
        int proxy1;
        int index;
    };
    void orderPairs();

    std::vector<Entry> order_;
    bool orderStale_ = true; // pairs came or went since order_ was made
};

} // namespace hr::detail
