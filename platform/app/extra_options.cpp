/*
 * Keeps one process-wide list of options keyed by name; adding a name again replaces the earlier
 * entry where it stands, so the list order doesn't change.
 */
#include "platform/app/extra_options.h"

namespace engine {
namespace {

std::vector<ExtraOption>& options() {
  static std::vector<ExtraOption> list;
  return list;
}

}  // namespace

void addExtraOption(ExtraOption option) {
  for (ExtraOption& existing : options()) {
    if (existing.name == option.name) {
      existing = std::move(option);
      return;
    }
  }
  options().push_back(std::move(option));
}

const std::vector<ExtraOption>& extraOptions() {
  return options();
}

void clearExtraOptions() {
  options().clear();
}

}  // namespace engine
