#include "game/race/GamePlayManager.h"
