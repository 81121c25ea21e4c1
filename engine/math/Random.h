#pragma once
#include <cstdint>

#include "engine/math/Vec3.h"

namespace hr {

/// Deterministic PCG32 (XSH-RR 64/32) generator. Seeding follows pcg32_srandom_r; with the
/// default stream 54, Random(42) yields the published reference 0xa15c02b7 0x7b47f409 ...
class Random {
public:
    static constexpr uint64_t kDefaultStream = 54;

    explicit Random(uint64_t seed = 1, uint64_t stream = kDefaultStream) { this->seed(seed, stream); }
    void seed(uint64_t seed, uint64_t stream = kDefaultStream);

    uint32_t nextU32();
    /// Uniform in [0, 1) with 24 random bits.
    float value();
    /// Uniform in [min, max] (max reached only through rounding).
    float range(float min, float max);
    /// Uniform integer in [min, maxExclusive), unbiased; min when maxExclusive <= min.
    int range(int min, int maxExclusive);
    /// Uniform point in the unit ball (rejection sampling).
    Vec3 insideUnitSphere();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

}  // namespace hr
