// Where and how the ad manager downloads its configuration: the server's address (the build's,
// or `--ad-config-url`), the trust anchors (`--ca`) and the transfer timeout.
#pragma once

#include <string>

namespace engine {
class Engine;
}

class AdConfigDownload {
 public:
  static constexpr int kDefaultTimeoutMs = 10000;

  // The https address of "/sdk/yyds"; empty when the build names no server.
  static std::string url();
  static void setUrl(std::string url);
  static int timeoutMs();
  static void setTimeoutMs(int ms);
  // An address given on the command line: the game then downloads once at start.
  static bool startDownload();

  // `--ad-config-url URL`, `--ca FILE`, `--ad-config-timeout MS` (before the command line is read).
  static void addCommandLineOptions();
  // The start download (first frame) and the `adConfig` section of `--dump-state`.
  static void install(engine::Engine& engine);

  static void resetForTests();
};
