#include "game/race/CheckPoint.h"
