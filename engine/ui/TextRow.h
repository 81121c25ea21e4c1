#pragma once
#include "engine/core/Component.h"

namespace hr {

/// Lays the texts among its node's children side by side, `spacing` apart, the whole row centred
/// in the node's box: a caption and a figure written apart then read as one centred phrase,
/// whatever the figure's length.
class TextRow : public Component {
public:
    /// Canvas units between two texts.
    float spacing = 12;

    void onLateFrame() override;
};

} // namespace hr
