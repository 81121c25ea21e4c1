#pragma once
// World poses of nodes and a cheap way to tell that a node (or one of its parents) was moved in code.
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <cstdint>

namespace hr {
class Node;
}

namespace hr::detail {

struct Pose {
    Vec3 position;
    Quat rotation;
    bool operator==(const Pose&) const = default;
};

Pose worldPose(const Node& node);
/// `child` expressed in the frame of `parent`.
Pose relativePose(const Pose& parent, const Pose& child);
/// `local` placed in the frame of `parent`.
Pose compose(const Pose& parent, const Pose& local);

/// Hashes of the chain of nodes from `node` up to (not including) `stop`, or to the root.
struct NodeSignature {
    std::uint64_t transform = 0; // changes when any transform in the chain is set, or the chain changes
    std::uint64_t chain = 0;     // changes only when the chain of parents changes
    bool operator==(const NodeSignature&) const = default;
};

NodeSignature nodeSignature(const Node& node, const Node* stop);

} // namespace hr::detail
