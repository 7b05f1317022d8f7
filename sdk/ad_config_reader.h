// Reads the configuration server's JSON into AdConfig.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "sdk/ad_config.h"

namespace sdk {

// Unknown keys are ignored and missing ones stay empty; a number where text is expected is
// taken as its decimal text, any other kind as missing. nullopt (with `error`) when the text
// is not one JSON object.
std::optional<AdConfig> readAdConfig(std::string_view json, std::string* error = nullptr);

}  // namespace sdk
