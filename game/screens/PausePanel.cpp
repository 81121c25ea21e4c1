#include "game/screens/PausePanel.h"
