#pragma once
#include "engine/ui/Graphic.h"

#include <string>

namespace hr {

/// A sprite (by name) or a plain colour box, optionally drawn only in part by a fill amount.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Name of the sprite to draw; empty draws a plain box. Code may swap it at any time.
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Where the fill starts. Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top;
    /// radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1: anything above 1 is a full fill.
    void setFillAmount(float amount);

private:
    float fillAmount_ = 1;
};

} // namespace hr
