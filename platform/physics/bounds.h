// Colliders report their world-space cover as the engine's axis-aligned box.
#pragma once

#include "platform/core/bounds.h"
