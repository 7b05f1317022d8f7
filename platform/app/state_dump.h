// What `--dump-state` writes: sections of named values that game code contributes at exit.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Engine;

// A ready JSON document (arrays of records and the like), written as JSON, not as a text.
struct JsonText {
  std::string text;
};

using StateValue = std::variant<bool, int, double, std::string, std::vector<double>, JsonText>;

// Receives the values; section "" is the top level ("mission", "player", "panels" are objects).
class StateWriter {
 public:
  virtual ~StateWriter() = default;
  virtual void set(std::string_view section, std::string_view key, const StateValue& value) = 0;
};

using StateContributor = std::function<void(Engine&, StateWriter&)>;

// Process-wide list of contributors, called in the order they were added.
void addStateContributor(StateContributor contributor);
const std::vector<StateContributor>& stateContributors();

// The whole dump as JSON text: scene, frame, time, objects, prefs, then the contributions.
std::string dumpStateJson(Engine& engine);

}  // namespace engine
