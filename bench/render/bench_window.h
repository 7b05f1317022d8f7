// The benchmarks' one window: a 1280 x 720 window and the modules the game runs with, its scenes
// registered (and the demo with a crowd of shapes), shared by every benchmark of the program.
#pragma once

#include "platform/core/engine.h"
#include "platform/render/render_module.h"

namespace bench {

struct BenchWindow {
  engine::Engine engine;
  engine::RenderModule* render = nullptr;
};

// Null when no window can be opened (run under xvfb-run).
BenchWindow* benchWindow();
// Closes it before the program's statics go.
void closeBenchWindow();

// Steps a few frames so the first-frame work (shaders, uploads) stays out of the figures.
void warmUp(BenchWindow& w);

}  // namespace bench
