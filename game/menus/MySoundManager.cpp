#include "game/menus/MySoundManager.h"
