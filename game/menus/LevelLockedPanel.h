#pragma once
#include "game/menus/LockedNotice.h"

namespace hr {

/// The notice shown for a level that is not open yet.
class LevelLockedPanel : public LockedNotice {};

} // namespace hr
