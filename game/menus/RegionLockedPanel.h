#pragma once
#include "game/menus/LockedNotice.h"

namespace hr {

/// The notice shown for a region that is not open yet.
class RegionLockedPanel : public LockedNotice {};

} // namespace hr
