// The age-rating document the channel settings point to: the minimum age and the notice.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct AgeData {
  int age = 0;       // the minimum age (8, 12, 16)
  std::string info;  // the notice shown with it
};

struct AgeConfig {
  int result = 0;
  AgeData data;
};

// Reads the document; numbers may come as numbers or as decimal text, missing ones stay 0.
// nullopt (with `error`) when the text is not a JSON object.
std::optional<AgeConfig> readAgeConfig(std::string_view json, std::string* error = nullptr);
