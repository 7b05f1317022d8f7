// Impact effects of the weapon rig (tracers, marks); filled in with firing.
#pragma once

#include "platform/core/component.h"

class WeaponEffects : public engine::Component {};
