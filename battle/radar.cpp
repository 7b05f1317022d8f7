/*
 * Gives each tracked enemy and health pack an inner and a border blip, parented to it, and picks
 * by layer which one the minimap draws. awake() queues callFunction, which fills the blip lists,
 * and starts the routine that opens update() after two seconds. From then on, while the minimap
 * preference is 1, update() pairs inner and border blips by index, measures their distance from
 * this object and moves far border blips to the rim.
 */
#include "battle/radar.h"

#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"

using engine::GameObject;
using engine::Ref;

namespace {
// Ref::get() gives null for an object that has since been destroyed, so the lists may outlive what
// they track.
std::vector<Ref<GameObject>> refs(const std::vector<GameObject*>& objects) {
  return {objects.begin(), objects.end()};
}
}  // namespace

// awake() invokes callFunction by this string, so the two must stay the same.
void Radar::describe(engine::Methods<Radar>& m) {
  m.message("callFunction", &Radar::callFunction);
  m.message("GetHealthobj", &Radar::GetHealthobj);
  m.message("DestroypreviousRadarPrefabs", &Radar::DestroypreviousRadarPrefabs);
}

void Radar::awake() {
  startradar = false;
  startRoutine(startAfterDelay());
  invoke("callFunction", 0.0f);
}

engine::Routine Radar::startAfterDelay() {
  co_await engine::waitSeconds(2.0);
  startradar = true;
}

void Radar::callFunction() {
  trackedobjects = refs(engine::findGameObjectsWithTag("Flesh"));
  createBlips(trackedobjects, radarprefab, "radarprefab", radarobjects, borderobjects);
  healthObjects = refs(engine::findGameObjectsWithTag("Health"));
  createBlips(healthObjects, healthprefab, "healthprefab", healthradarObjects,
              bohealthradarObjects);
  engine::log(engine::str("血包数：", healthradarObjects.size()));
}

void Radar::createBlips(const std::vector<Ref<GameObject>>& tracked, const engine::Prefab& prefab,
                        const char* innerName, std::vector<Ref<GameObject>>& inner,
                        std::vector<Ref<GameObject>>& border) {
  inner.clear();
  border.clear();
  for (const Ref<GameObject>& target : tracked) {
    GameObject* t = target.get();
    if (!t) continue;
    engine::Vec3 at = t->transform().position();
    GameObject* in = engine::instantiate(prefab, at, engine::kIdentity);
    if (!in) continue;
    in->setName(innerName);
    // Parenting makes the blip follow its target and go with it when the target is destroyed.
    in->transform().setParent(&t->transform());
    inner.emplace_back(in);
    GameObject* out = engine::instantiate(prefab, at, engine::kIdentity);
    if (!out) continue;
    out->transform().setParent(&t->transform());
    border.emplace_back(out);
  }
}

void Radar::GetHealthobj() {
  healthObjects = refs(engine::findGameObjectsWithTag("Health"));
}

void Radar::DestroypreviousRadarPrefabs() {
  radarprefabname = refs(engine::findGameObjectsWithTag("radarprefab"));
  for (const Ref<GameObject>& blip : radarprefabname) {
    if (GameObject* go = blip.get()) engine::destroy(go);
  }
}

void Radar::placeOnRim(GameObject& innerBlip, GameObject& borderBlip) {
  GameObject* helper = helptransform.get();
  if (!helper) return;
  // The helper only supplies a direction: with the default distance and a helper at this object's
  // position, a target 50 m due north puts the blip 30 m north.
  helper->transform().lookAt(innerBlip.transform().position());
  borderBlip.transform().setPosition(transform().position() +
                                     helper->transform().forward() * switchDistance);
}

void Radar::update() {
  if (engine::PlayerPrefs::getInt(keys::kMinimap) != 1 || !startradar) return;
  updateEnemyBlips();
  updateHealthBlips();
}

namespace {
// The minimap camera draws "Radar" and never "Invisible".
int radarLayer() {
  return engine::Layers::nameToLayer("Radar");
}
int invisibleLayer() {
  return engine::Layers::nameToLayer("Invisible");
}
// A blip is drawn by its children, so the whole tree changes layer or the camera still sees it.
void setBlipLayer(GameObject& blip, int layer) {
  blip.setLayer(layer);
  for (engine::Transform* child : blip.transform().children())
    setBlipLayer(child->gameObject(), layer);
}
}  // namespace

void Radar::updateEnemyBlips() {
  const int shown = radarLayer(), hidden = invisibleLayer();
  // A negative index is treated as a missing layer and leaves the blips as they are.
  if (shown < 0 || hidden < 0) return;
  for (std::size_t i = 0; i < radarobjects.size() && i < borderobjects.size(); ++i) {
    GameObject* in = radarobjects[i].get();
    GameObject* out = borderobjects[i].get();
    if (!in || !out) continue;  // the enemy died and took its blips along
    float d = engine::distance(in->transform().position(), transform().position());
    // Height counts in the distance. With the default 30, an enemy at 30 m shows its inner blip
    // and one at 31 m its border blip.
    if (d <= switchDistance) {
      setBlipLayer(*out, hidden);
      setBlipLayer(*in, shown);
    } else {
      placeOnRim(*in, *out);
      setBlipLayer(*out, shown);
      setBlipLayer(*in, hidden);
    }
  }
}

// Packs differ from enemies: the border blip is shown at either distance and the inner one stays
// hidden, so switchDistance decides only whether the border blip is moved to the rim.
void Radar::updateHealthBlips() {
  const int shown = radarLayer(), hidden = invisibleLayer();
  if (shown < 0 || hidden < 0) return;
  for (std::size_t i = 0; i < healthradarObjects.size() && i < bohealthradarObjects.size(); ++i) {
    GameObject* in = healthradarObjects[i].get();
    GameObject* out = bohealthradarObjects[i].get();
    if (!in || !out) continue;
    float d = engine::distance(in->transform().position(), transform().position());
    if (d > switchDistance) placeOnRim(*in, *out);
    setBlipLayer(*out, shown);
    setBlipLayer(*in, hidden);
  }
}
