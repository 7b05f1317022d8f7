// App services: open a store page, quit, frame rate, keep-awake, busy indicator, identifier.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Application {
 public:
  // Opens http, https and market addresses with the desktop's opener; anything else is refused.
  // Returns false (with one log line) when refused or when the opener can't be started.
  static bool openURL(const std::string& url);
  static void quit();
  static int targetFrameRate();  // -1: as fast as the display allows
  static void setTargetFrameRate(int fps);
  // The app's package identifier, a build setting.
  static const std::string& identifier();
  // The game asks for a collection now and then; nothing here needs one.
  static void collectGarbage();
  static int garbageCollections();

  // Tests replace the opener to see what would have been opened.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void setUrlOpener(UrlOpener opener);
};

// The phone's busy spinner; on the desktop a flag the renderer may draw.
class Handheld {
 public:
  static void startActivityIndicator();
  static void stopActivityIndicator();
  static bool activityIndicatorShown();
};

// Whether a URL may be handed to the opener: http, https or market, and no control characters.
bool isOpenableUrl(const std::string& url);

}  // namespace engine
