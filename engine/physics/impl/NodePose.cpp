/*
 * Converts between world and parent-relative poses, and condenses a node's chain of parents into
 * two hashes, so a caller can notice a move or a reparenting by comparing NodeSignature values
 * instead of recomputing poses.
 */
#include "engine/physics/impl/NodePose.h"

#include "engine/core/Node.h"

namespace hr::detail {
namespace {

std::uint64_t mix(std::uint64_t hash, std::uint64_t value) {
    // splitmix64's finaliser: every input bit moves every output bit.
    std::uint64_t z = hash ^ (value + 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

Pose worldPose(const Node& node) { return {node.position(), node.rotation()}; }

Pose relativePose(const Pose& parent, const Pose& child) {
    const Quat inverseRotation = conjugate(parent.rotation);
    return {inverseRotation * (child.position - parent.position), inverseRotation * child.rotation};
}

Pose compose(const Pose& parent, const Pose& local) {
    return {parent.position + parent.rotation * local.position, parent.rotation * local.rotation};
}

NodeSignature nodeSignature(const Node& node, const Node* stop) {
    NodeSignature signature;
    for (const Node* link = &node; link && link != stop; link = link->parent()) {
        const auto address = reinterpret_cast<std::uintptr_t>(link);
        signature.chain = mix(signature.chain, address);
        // The address is mixed in with the version, so nodes that share a version number still
        // feed in different values, and nesting the mixes makes the order of the chain count.
        signature.transform = mix(mix(signature.transform, address), link->transformVersion());
    }
    return signature;
}

} // namespace hr::detail
