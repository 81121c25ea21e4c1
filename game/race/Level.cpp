#include "game/race/Level.h"
