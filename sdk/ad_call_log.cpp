#include "sdk/ad_call_log.h"

#include "platform/core/log.h"

namespace sdk {

std::vector<std::string>& adCallLog() {
  static std::vector<std::string> log;
  return log;
}

void recordAdCall(std::string entry) {
  // Without the phone's plugin nothing is shown: the request only leaves a line.
  engine::log("fff " + entry + " (no ad plugin: nothing shown)");
  adCallLog().push_back(std::move(entry));
}

}  // namespace sdk
