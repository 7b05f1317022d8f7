// A marker component of the SDK's scenes; it holds nothing and does nothing.
#pragma once

#include "platform/core/component.h"

class MyAdConfig : public engine::Component {};
