/*
 * Keeps one process-wide list of ad calls and logs an entry before storing it.
 */
#include "sdk/ad_call_log.h"

#include "platform/core/log.h"

namespace sdk {

std::vector<std::string>& adCallLog() {
  static std::vector<std::string> log;
  return log;
}

void recordAdCall(std::string entry) {
  engine::log("fff " + entry);
  adCallLog().push_back(std::move(entry));
}

}  // namespace sdk
