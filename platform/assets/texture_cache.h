// Pictures read once by file and shared; a missing or broken one shows a magenta checker.
#pragma once

#include <string_view>

#include "platform/render/texture.h"

namespace engine {

// The picture of a file under the asset folders ("textures/brick.png"), read on first use with
// mipmaps and repeat, so material tiling works. A file that cannot be read logs one line naming
// it and gives the checker, then and every time after without another line.
TexturePtr loadTexture(std::string_view file);
// The magenta and black checker shown in place of a picture that could not be read.
TexturePtr placeholderTexture();
// Forgets the pictures read so far (tests, or after the asset folder changed).
void clearTextureCache();

}  // namespace engine
