// Where the renderer's frames go: a window whose GL context is current on this thread.
#pragma once

namespace engine {

class RenderSurface {
 public:
  virtual ~RenderSurface() = default;
  virtual int width() const = 0;   // drawable pixels
  virtual int height() const = 0;  // drawable pixels
  virtual void swapBuffers() = 0;  // shows the frame just drawn
};

}  // namespace engine
