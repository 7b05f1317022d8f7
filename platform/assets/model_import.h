// Reads a glTF 2.0 file (.glb, or .gltf with its buffers and pictures beside it) into a Model.
#pragma once

#include <string>

#include "platform/assets/model.h"

namespace engine {

// The model, or null and one line saying what is wrong with the file.
struct ModelImport {
  ModelPtr model;
  std::string error;    // why there is no model
  std::string warning;  // pictures that could not be read (the model shows a checker there)
};

// Never throws: a missing, truncated or malformed file, or one that needs what this engine
// cannot draw (draco compression, more than 4 joints a vertex, an unknown required extension,
// more bones than the skinning shader takes), gives an error.
ModelImport importModel(const std::string& path);

// The stand-in shown for a file that could not be read: a magenta 1 m box standing on its origin.
ModelPtr placeholderModel();

}  // namespace engine
