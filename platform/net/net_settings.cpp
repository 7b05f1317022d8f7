/*
 * Keeps one settings object for the whole process behind a mutex. Setters and getters hold the
 * lock for their whole body, and the path comes back as a copy, so callers never keep a reference
 * into the shared state.
 */
#include "platform/net/net_settings.h"

#include <algorithm>
#include <mutex>

namespace engine::net {
namespace {

// Read by worker threads while the main thread may set them.
struct Settings {
  std::mutex mutex;
  std::string caFile;
  int timeoutMs = NetSettings::kDefaultTimeoutMs;
};

Settings& settings() {
  static Settings s;
  return s;
}

}  // namespace

void NetSettings::setCaFile(std::string path) {
  std::lock_guard lock(settings().mutex);
  settings().caFile = std::move(path);
}

std::string NetSettings::caFile() {
  std::lock_guard lock(settings().mutex);
  return settings().caFile;
}

void NetSettings::setTimeoutMs(int ms) {
  std::lock_guard lock(settings().mutex);
  // Zero and negative values become 1 ms.
  settings().timeoutMs = std::max(1, ms);
}

int NetSettings::timeoutMs() {
  std::lock_guard lock(settings().mutex);
  return settings().timeoutMs;
}

void NetSettings::reset() {
  std::lock_guard lock(settings().mutex);
  settings().caFile.clear();
  settings().timeoutMs = kDefaultTimeoutMs;
}

}  // namespace engine::net
