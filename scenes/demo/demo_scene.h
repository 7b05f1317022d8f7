// The demo scene's 3D content: lit ground, coloured boxes, a sphere, lights, sparks, main camera.
#pragma once

namespace engine {
class Scene;
}

// Fills an empty scene; the GUI label, button and sound are added by the app's own builder.
void buildDemoScene(engine::Scene& scene);
