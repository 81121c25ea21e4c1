/*
 * Hands one touch to the listening components, first from a's side and then from b's. For each
 * side a Contact is built from that collider's point of view, then the hooks of its own node run,
 * followed by those of its body's node if that is a different one. Hooks may destroy what the
 * touch refers to, so the first loss ends that side.
 */
#include "engine/physics/impl/TouchDelivery.h"

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace hr::detail {
namespace {

Contact contactFor(const Collider& self, const Collider& other, const TouchData& data, bool seenFromA) {
    Contact contact;
    contact.collider = const_cast<Collider*>(&other);
    contact.thisCollider = const_cast<Collider*>(&self);
    contact.otherBody = other.attachedBody();
    contact.pointCount = data.pointCount;
    for (int i = 0; i < data.pointCount; ++i) {
        ContactPoint point = data.points[i];
        // Stored normals point from b into a, so b sees them reversed: (0, 1, 0) becomes (0, -1,
        // 0). The relative velocity changes sign likewise.
        if (!seenFromA) point.normal = -point.normal;
        contact.points[i] = point;
    }
    if (data.pointCount > 0) contact.normal = contact.points[0].normal;
    contact.relativeVelocity = seenFromA ? data.relativeVelocity : -data.relativeVelocity;
    return contact;
}

void callHook(Component& component, TouchKind kind, Collider& other, const Contact& contact) {
    switch (kind) {
    case TouchKind::TriggerEntered: component.onTriggerEntered(other); break;
    case TouchKind::TriggerStayed: component.onTriggerStayed(other); break;
    case TouchKind::TriggerExited: component.onTriggerExited(other); break;
    case TouchKind::ContactStayed: component.onContactStayed(contact); break;
    case TouchKind::ContactEnded: component.onContactEnded(contact); break;
    }
}

/// False once either collider or the node is gone, so the caller stops.
bool callHooksOf(Node& node, TouchKind kind, const Ref<Collider>& self, const Ref<Collider>& other,
                 const Contact& contact) {
    const Ref<Node> nodeAlive(node);
    // Indexed, because a hook may add components to this very node.
    for (std::size_t i = 0; i < node.touchListeners().size(); ++i) {
        Component& component = *node.touchListeners()[i];
        if (!component.isActiveAndEnabled()) continue;
        callHook(component, kind, *other, contact);
        // Checked before the loop condition reads the node again, as the hook may have destroyed
        // it.
        if (!nodeAlive || !self || !other) return false;
    }
    return true;
}

void deliverSide(TouchKind kind, const Ref<Collider>& self, const Ref<Collider>& other, const TouchData& data,
                 bool seenFromA) {
    // Hooks run for the first side may have destroyed either collider before the second side
    // starts.
    if (!self || !other) return;
    const Contact contact = contactFor(*self, *other, data, seenFromA);
    Node& own = self->node();
    if (!callHooksOf(own, kind, self, other, contact)) return;
    // Looked up after the first round of hooks, which may have changed the owner.
    RigidBody* body = self->attachedBody();
    if (body && &body->node() != &own) callHooksOf(body->node(), kind, self, other, contact);
}

} // namespace

void deliverTouch(const TouchEvent& event) {
    deliverSide(event.kind, event.a, event.b, event.data, true);
    deliverSide(event.kind, event.b, event.a, event.data, false);
}

} // namespace hr::detail
