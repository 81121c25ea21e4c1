#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/Color.h"

namespace hr {

/// A directional light, shining along its node's forward axis.
class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1;

    Vec3 direction() const { return node().forward(); }
};

} // namespace hr
