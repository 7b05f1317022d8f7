/*
 * Holds the process-wide app state behind static functions: frame rate, collection count, busy
 * flag and an optional URL opener. openURL filters and logs an address, then passes it to that
 * opener or, without one, to a spawned xdg-open. Nothing here locks, so the calls belong on one
 * thread.
 */
#include "platform/app/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include "platform/core/engine.h"
#include "platform/core/log.h"

extern char** environ;

namespace engine {
namespace {

struct AppState {
  int targetFrameRate = -1;
  int collections = 0;
  bool busy = false;
  Application::UrlOpener opener;
};

AppState& state() {
  static AppState s;
  return s;
}

// Runs xdg-open with the URL as one argument: no shell ever sees it.
bool openWithDesktop(const std::string& url) {
  // The list must end in a null pointer, and `url` must outlive the spawn call because only its
  // pointer is stored.
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
  if (rc != 0) {
    logError("openURL: xdg-open couldn't be started");
    return false;
  }
  // xdg-open hands the address on and exits quickly; don't leave a zombie behind.
  int status = 0;
  // Blocks until xdg-open exits, because its exit status decides the result. A child ended by a
  // signal counts as a failure.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
  auto colon = url.find(':');
  if (colon == std::string::npos) return false;
  std::string scheme = url.substr(0, colon);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https" && scheme != "market") return false;
  if (url.size() == colon + 1) return false;
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool Application::openURL(const std::string& url) {
  if (!isOpenableUrl(url)) {
    logError("openURL: refused an address that is not http, https or market");
    return false;
  }
  log("openURL: " + url);
  return state().opener ? state().opener(url) : openWithDesktop(url);
}

void Application::quit() {
  if (Engine* e = Engine::current()) e->quit();
}

int Application::targetFrameRate() {
  return state().targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
  // Zero and negative rates collapse to the one unlimited value: -5 reads back as -1, 60 as 60.
  state().targetFrameRate = fps <= 0 ? -1 : fps;
}

const std::string& Application::identifier() {
#ifdef FPS_APP_ID
  static const std::string id = FPS_APP_ID;
#else
  static const std::string id = "com.velquin.fps";
#endif
  return id;
}

void Application::collectGarbage() {
  ++state().collections;
}
int Application::garbageCollections() {
  return state().collections;
}

void Application::setUrlOpener(UrlOpener opener) {
  state().opener = std::move(opener);
}

void Handheld::startActivityIndicator() {
  state().busy = true;
}
void Handheld::stopActivityIndicator() {
  state().busy = false;
}
bool Handheld::activityIndicatorShown() {
  return state().busy;
}

}  // namespace engine
