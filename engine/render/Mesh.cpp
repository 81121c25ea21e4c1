/*
 * Checks a mesh's lists against each other and finds its extent, reading the current contents on
 * every call because nothing is cached.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace hr {

bool Mesh::isValid() const {
    if (normals.size() != positions.size()) return false;
    if (!colors.empty() && colors.size() != positions.size()) return false;
    if (!uvs.empty() && uvs.size() != positions.size()) return false;
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < positions.size(); });
}

Vec3 Mesh::boundsMin() const {
    if (positions.empty()) return {};
    // Starting from a real position matters: with heights from 5 to 7, starting from zero would
    // give 0 as the lowest.
    Vec3 low = positions.front();
    for (Vec3 p : positions) low = min(low, p);
    return low;
}

Vec3 Mesh::boundsMax() const {
    if (positions.empty()) return {};
    Vec3 high = positions.front();
    for (Vec3 p : positions) high = max(high, p);
    return high;
}

} // namespace hr
