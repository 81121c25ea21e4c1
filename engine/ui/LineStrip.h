#pragma once
#include "engine/math/Vec2.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace hr {

/// A line through points given as fractions of the widget's box (0,0 lower-left to 1,1 upper-right),
/// with round ends and joins; a closed strip runs on from the last point back to the first.
class LineStrip : public Graphic {
public:
    std::vector<Vec2> points;
    /// Canvas units.
    float thickness = 6;
    bool closed = true;
};

} // namespace hr
