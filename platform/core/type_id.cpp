/*
 * Hands out type ids from 1 upwards, distinct even across threads.
 */
#include "platform/core/type_id.h"

#include <atomic>

namespace engine {

std::uint32_t nextTypeId() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

}  // namespace engine
