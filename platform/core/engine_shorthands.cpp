// The game-facing shorthands: the same calls on the running engine.
#include "platform/core/engine.h"

#include "platform/core/log.h"

namespace engine {

namespace {
// The name passed in only labels the log line. Callers must test the result, which is null after
// the error is logged.
Engine* running(const char* what) {
  Engine* e = Engine::current();
  if (!e) logError(str(what, ": no engine is running"));
  return e;
}
}  // namespace

// With no engine running this logs and returns null, as do the other calls here that return an
// object.
GameObject* createObject(std::string name, GameObject* parent) {
  Engine* e = running("CreateObject");
  return e ? e->createObject(std::move(name), parent) : nullptr;
}
GameObject* instantiate(const Prefab& prefab, GameObject* parent) {
  Engine* e = running("Instantiate");
  return e ? e->instantiate(prefab, parent) : nullptr;
}
GameObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        GameObject* parent) {
  Engine* e = running("Instantiate");
  return e ? e->instantiate(prefab, position, rotation, parent) : nullptr;
}
void destroy(GameObject* object, float delay) {
  // With no engine the request is logged and dropped; nothing is kept for an engine that starts
  // later.
  if (Engine* e = running("Destroy")) e->destroy(object, delay);
}
void destroy(Component* component, float delay) {
  if (Engine* e = running("Destroy")) e->destroy(component, delay);
}
void dontDestroyOnLoad(GameObject* object) {
  if (Engine* e = running("DontDestroyOnLoad")) e->dontDestroyOnLoad(object);
}
GameObject* find(std::string_view nameOrPath) {
  Engine* e = running("Find");
  return e ? e->find(nameOrPath) : nullptr;
}
GameObject* findWithTag(std::string_view tag) {
  Engine* e = running("FindWithTag");
  return e ? e->findWithTag(tag) : nullptr;
}
std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) {
  Engine* e = running("FindGameObjectsWithTag");
  // The result is an empty list when no engine is running, so callers can loop over it without a
  // test.
  return e ? e->findGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}
void loadScene(std::string_view name) {
  if (Engine* e = running("LoadScene")) e->loadScene(name);
}
void reloadActiveScene() {
  // A reload is an ordinary load by the active scene's name, and a failure is logged under
  // LoadScene too.
  if (Engine* e = running("LoadScene")) e->loadScene(e->activeScene().name());
}
// This asks for the engine directly, not through running, so having none gives an empty name and
// no log line.
std::string activeSceneName() {
  Engine* e = Engine::current();
  return e ? e->activeScene().name() : std::string();
}

}  // namespace engine
