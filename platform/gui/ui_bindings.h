// The scene-build check of the retained UI: every button's and toggle's bindings are looked at
// once, so a button that would do nothing says so in the log before anyone taps it.
#pragma once

namespace engine {

class Scene;

// Logs one line for each binding with a problem (see bindingProblem) on the buttons and toggles
// of the scene, active or not; the count of such bindings. Those bindings call nothing when
// their control fires.
int reportBrokenBindings(const Scene& scene);

}  // namespace engine
