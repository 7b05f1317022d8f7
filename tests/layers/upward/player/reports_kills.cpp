// A player file that reaches up into the HUD: the layer check must refuse it.
#include "battle/gui_controller.h"
#include "game/mission_state.h"
#include "platform/core/log.h"
