#include "engine/math/Random.h"

namespace hr {

// PCG32, XSH-RR output on a 64-bit LCG state (O'Neill, "PCG: A Family of Simple Fast
// Space-Efficient Statistically Good Algorithms for Random Number Generation").
static constexpr uint64_t kMultiplier = 6364136223846793005ULL;

void Random::seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    inc_ = (stream << 1u) | 1u;
    nextU32();
    state_ += seed;
    nextU32();
}

uint32_t Random::nextU32() {
    uint64_t old = state_;
    state_ = old * kMultiplier + inc_;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((0u - rot) & 31u));
}

float Random::value() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::range(float min, float max) { return min + (max - min) * value(); }

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto bound = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    uint32_t threshold = (0u - bound) % bound;  // rejects the biased low values
    for (;;) {
        uint32_t r = nextU32();
        if (r >= threshold)
            return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % bound));
    }
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (lengthSquared(p) <= 1.0f) return p;
    }
}

}  // namespace hr
