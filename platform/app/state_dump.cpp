/*
 * Builds the exit dump as one JSON object that keeps insertion order. The engine's fields and the
 * preferences go in first, then the contributors write into the same root, and the GUI's buttons
 * come last. A contributor that sets a top-level key already present replaces its value.
 */
#include "platform/app/state_dump.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/gui/gui_module.h"
#include "platform/prefs/player_prefs.h"

namespace engine {
namespace {

std::vector<StateContributor>& contributors() {
  static std::vector<StateContributor> list;
  return list;
}

template <class T>
nlohmann::ordered_json toJson(const T& v) {
  return v;
}

// Text that does not parse is kept as a text, so a faulty section never loses the dump.
nlohmann::ordered_json toJson(const JsonText& v) {
  // The false turns parse exceptions off; bad text gives a discarded value instead.
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(v.text, nullptr, false);
  return parsed.is_discarded() ? nlohmann::ordered_json(v.text) : parsed;
}

class JsonWriter final : public StateWriter {
 public:
  explicit JsonWriter(nlohmann::ordered_json& root) : root_(root) {}
  void set(std::string_view section, std::string_view key, const StateValue& value) override {
    // Indexing creates a section on first use: section "a" with key "b" and value 5 gives {"a":
    // {"b": 5}}. A section may not share its name with a plain top-level value such as "frame",
    // since indexing a number by key throws.
    nlohmann::ordered_json& target = section.empty() ? root_ : root_[std::string(section)];
    std::visit([&](const auto& v) { target[std::string(key)] = toJson(v); }, value);
  }

 private:
  nlohmann::ordered_json& root_;
};

}  // namespace

void addStateContributor(StateContributor contributor) {
  contributors().push_back(std::move(contributor));
}

const std::vector<StateContributor>& stateContributors() {
  return contributors();
}

std::string dumpStateJson(Engine& engine) {
  nlohmann::ordered_json root;
  root["scene"] = engine.activeScene().name();
  root["frame"] = engine.time().frameCount;
  root["time"] = engine.time().time;
  root["objects"] = engine.objectCount();
  // Starts as an empty object so that a store without keys is written as {} and not null.
  nlohmann::ordered_json prefs = nlohmann::ordered_json::object();
  for (const auto& [key, value] : PlayerPrefs::store().keys()) prefs[key] = value;
  root["prefs"] = prefs;
  JsonWriter writer(root);
  // A contributor must not add another one here, because growing the vector can invalidate this
  // loop.
  for (const StateContributor& c : contributors()) c(engine, writer);
  // What a replay can tap by name: the buttons on the screen, top-most first, in window pixels.
  if (const GuiModule* gui = engine.module<GuiModule>()) {
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    for (const ScreenButton& b : gui->buttons()) {
      buttons.push_back({{"kind", kindName(b.kind)},
                         {"name", b.name},
                         {"label", b.label},
                         {"rect", {b.rect.x, b.rect.y, b.rect.width, b.rect.height}}});
    }
    root["buttons"] = buttons;
  }
  return root.dump(2) + "\n";
}

}  // namespace engine
