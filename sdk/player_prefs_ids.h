// The SDK's own stored keys.
#pragma once

struct PlayerPrefsIDS {
  // 0 until the first run's two-minute delay before ads has passed.
  static constexpr const char* CheckFirstInGame = "CheckFirstInGame";
};
