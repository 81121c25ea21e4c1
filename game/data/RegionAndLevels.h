#pragma once

namespace hr {

/// One region of the catalogue: entry i describes region i + 1.
struct RegionAndLevels {
    int level = 1;  // number of levels in this region
    int region = 1; // label only

    bool operator==(const RegionAndLevels&) const = default;
};

} // namespace hr
