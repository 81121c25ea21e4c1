// The narrowphase must see the pairs in the proxies' order every step, also when the cache reuses
// the order it worked out before: a pair that leaves while another comes keeps the count the same.
#include "engine/physics/impl/OrderedPairCache.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace hr::test {
namespace {

using detail::OrderedPairCache;
using IdPair = std::pair<int, int>;

struct Recorder : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
        seen.emplace_back(pair.m_pProxy0->m_uniqueId, pair.m_pProxy1->m_uniqueId);
        return false;
    }
    std::vector<IdPair> seen;
};

std::vector<IdPair> proxiesOrder(const OrderedPairCache& cache) {
    std::vector<IdPair> pairs;
    const btBroadphasePairArray& array = cache.getOverlappingPairArray();
    for (int i = 0; i < array.size(); ++i) pairs.emplace_back(array[i].m_pProxy0->m_uniqueId, array[i].m_pProxy1->m_uniqueId);
    std::sort(pairs.begin(), pairs.end(), std::greater<>());
    return pairs;
}

TEST(OrderedPairCache, HandsOverThePairsInTheProxiesOrderAsTheyComeAndGo) {
    OrderedPairCache cache;
    btDbvtBroadphase broadphase(&cache);
    btDispatcherInfo info;
    info.m_deterministicOverlappingPairs = true;
    // Unit boxes along x, made in this order so their ids interleave: the far box, one of a pair that
    // always overlaps, the mover, the pair's other box, the near box. Going from the near box to the
    // far one swaps the mover's pair for one that ranks on the other side of the fixed pair.
    auto box = [](float x) { return std::make_pair(btVector3(x, 0, 0), btVector3(x + 1, 1, 1)); };
    std::vector<btBroadphaseProxy*> boxes;
    for (const float x : {9.0f, 20.0f, 0.5f, 20.5f, 0.0f}) {
        const auto [low, high] = box(x);
        boxes.push_back(broadphase.createProxy(low, high, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, nullptr));
    }
    btBroadphaseProxy* mover = boxes[2];
    const struct {
        const char* what;
        float x;
    } steps[] = {
        {"as placed", 0.5f}, {"nothing moved", 0.5f}, {"onto the far box", 9.5f}, {"still", 9.5f},
        {"into the gap", 5.0f}, {"back onto the near box", 0.5f}, {"still", 0.5f},
    };
    for (const auto& step : steps) {
        const auto [low, high] = box(step.x);
        broadphase.setAabb(mover, low, high, nullptr);
        broadphase.calculateOverlappingPairs(nullptr);
        Recorder recorder;
        cache.processAllOverlappingPairs(&recorder, nullptr, info);
        EXPECT_EQ(recorder.seen, proxiesOrder(cache)) << step.what;
        EXPECT_FALSE(recorder.seen.empty()) << step.what;
    }
    for (btBroadphaseProxy* proxy : boxes) broadphase.destroyProxy(proxy, nullptr);
}

} // namespace
} // namespace hr::test
