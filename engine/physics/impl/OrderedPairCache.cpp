#include "engine/physics/impl/OrderedPairCache.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>

#include <algorithm>

namespace hr::detail {
namespace {

int uniqueId(const btBroadphaseProxy* proxy) { return proxy ? proxy->m_uniqueId : -1; }

} // namespace

OrderedPairCache::OrderedPairCache() { order_.reserve(kReservedPairs); }

void OrderedPairCache::orderPairs() {
    const btBroadphasePairArray& pairs = getOverlappingPairArray();
    order_.clear();
    for (int i = 0; i < pairs.size(); ++i) order_.push_back({uniqueId(pairs[i].m_pProxy0), uniqueId(pairs[i].m_pProxy1), i});
    // Each pair of proxies is there once, so this order is the same whatever sort makes it.
    std::sort(order_.begin(), order_.end(), [](const Entry& a, const Entry& b) {
        return a.proxy0 != b.proxy0 ? a.proxy0 > b.proxy0 : a.proxy1 > b.proxy1;
    });
    orderStale_ = false;
}

// The broadphase offers every overlapping pair again each step; only a new one grows the list.
btBroadphasePair* OrderedPairCache::addOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) {
    // Asked of the base by name: a virtual call twice for each of the broadphase's offers is not free.
    const int before = btHashedOverlappingPairCache::getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(proxy0, proxy1);
    if (btHashedOverlappingPairCache::getNumOverlappingPairs() != before) orderStale_ = true;
    return pair;
}

void* OrderedPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
    orderStale_ = true; // the last pair moves into the gap
    return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
}

void OrderedPairCache::processAllOverlappingPairs(btOverlapCallback* callback, btDispatcher* dispatcher,
                                                  const btDispatcherInfo& dispatchInfo) {
    if (!dispatchInfo.m_deterministicOverlappingPairs) {
        btHashedOverlappingPairCache::processAllOverlappingPairs(callback, dispatcher);
        return;
    }
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    if (orderStale_ || order_.size() != static_cast<std::size_t>(pairs.size())) orderPairs();
    for (const Entry& entry : order_) {
        btBroadphasePair& pair = pairs[entry.index];
        // The collision dispatcher keeps every pair; a callback that drops one ends the pass, since
        // dropping moves another pair into its place and the list no longer points where it did.
        if (callback->processOverlap(pair)) {
            removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
            return;
        }
    }
}

} // namespace hr::detail
