/*
 * Keeps plugin messages in one process-wide queue behind a mutex, so other threads can post while
 * the main thread delivers. Delivery empties the queue under the lock and calls the handlers after
 * releasing it.
 */
#include "platform/bridge/plugin_messages.h"

#include <mutex>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex lock;
  std::vector<PluginMessage> messages;
};

Queue& queue() {
  static Queue q;
  return q;
}

}  // namespace

void PluginMessages::post(PluginMessage message) {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.lock);
  q.messages.push_back(std::move(message));
}

// Swapping with an empty vector keeps the lock only briefly, however many messages wait.
std::vector<PluginMessage> PluginMessages::takeAll() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.lock);
  std::vector<PluginMessage> out;
  out.swap(q.messages);
  return out;
}

std::size_t PluginMessages::deliver(Engine& engine) {
  // Taken out first: a handler may post again, and that message waits for the next frame.
  std::vector<PluginMessage> batch = takeAll();
  // The lock is free here; a handler that posts would otherwise block on the mutex its own thread
  // holds.
  for (const PluginMessage& m : batch) {
    GameObject* target = engine.find(m.object);
    if (!target) {
      log(str("PluginMessages: no object named '", m.object, "' for ", m.method));
      continue;
    }
    target->sendMessage(Name(m.method), Value(m.argument), SendMessageOptions::RequireReceiver);
  }
  // Counts the whole batch, including messages dropped for want of an object.
  return batch.size();
}

std::size_t PluginMessages::pending() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.lock);
  return q.messages.size();
}

void PluginMessages::clear() {
  Queue& q = queue();
  std::lock_guard<std::mutex> lock(q.lock);
  q.messages.clear();
}

}  // namespace engine
