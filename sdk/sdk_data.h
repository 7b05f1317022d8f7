// The plugin's asynchronous state answer, read from JSON by field name.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace MySDKCLL {

// All fields are text. `totalClickTime` and `act` are carried but not used by the game.
struct Data {
  std::string id;
  std::string state;         // availability: "1"/"3" show
  std::string timeInterval;  // seconds, decimal text
  std::string totalClickTime;
  std::string act;
  bool hasState = false;         // the answer carried a `state` field
  bool hasTimeInterval = false;  // ... and a `timeInterval` field
};

// Reads a JSON object; numbers are taken as their decimal text. nullopt when the text is not
// a JSON object or has no `id`; `why` then says what was wrong.
std::optional<Data> decodeData(std::string_view json, std::string* why = nullptr);

}  // namespace MySDKCLL

using GetStateFunc = std::function<void(const MySDKCLL::Data&)>;
