// Test helpers: a component that writes every hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "tests/support/log_capture.h"

namespace test {

using Journal = std::vector<std::string>;

// Entries read "label:hook". The journal is not owned and must outlive the engine, because
// onDestroy may write while the engine is being torn down.
class Recorder : public engine::Component {
 public:
  explicit Recorder(Journal* journal, std::string label = "")
      : journal_(journal), label_(std::move(label)) {}

  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void fixedUpdate() override { note("fixed"); }
  void lateUpdate() override { note("late"); }
  void onGUI() override { note("gui"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }

  // With no label the object's name is used, looked up anew at each call.
  std::string label() const { return label_.empty() ? name() : label_; }

 private:
  void note(const char* hook) { journal_->push_back(label() + ":" + hook); }

  Journal* journal_;
  std::string label_;
};

// Journal entries that match a hook, in order.
inline Journal only(const Journal& journal, std::string_view hook) {
  Journal out;
  for (const auto& e : journal) {
    // Compares the end of the entry: for "p:destroy" and "destroy" it starts at 9 - 7 = 2. The
    // size test must come first, as the unsigned subtraction would wrap on a shorter entry.
    if (e.size() >= hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0) {
      out.push_back(e);
    }
  }
  return out;
}

}  // namespace test
