/*
 * Adds the soldiers' section to the state dump. Once registered, writeEnemies copies the roster's
 * counts, then walks the soldiers found at that moment, adding up their shots and joining their
 * records into one JSON array.
 */
#include "enemies/enemy_dump.h"

#include <string>

#include "enemies/ai.h"
#include "enemies/character_damage.h"
#include "enemies/enemy_roster.h"
#include "enemies/npc_attack.h"
#include "platform/app/state_dump.h"
#include "platform/core/engine.h"
#include "platform/core/text_format.h"

namespace {

constexpr const char* kSection = "enemies";

std::string soldierRecord(const CharacterDamage& soldier) {
  const engine::Vec3 p = soldier.transform().position();
  const NPCAttack* gun = soldier.getComponent<NPCAttack>();
  // A soldier without a gun reports 0 shots.
  return engine::str("{\"name\":\"", soldier.name(), "\",\"position\":[", p.x, ",", p.y, ",", p.z,
                     "],\"hitPoints\":", soldier.hitPoints,
                     ",\"shots\":", gun ? gun->totalShots() : 0, "}");
}

void writeEnemies(engine::Engine& engine, engine::StateWriter& out) {
  const EnemyRoster& roster = EnemyRoster::of(engine);
  out.set(kSection, "living", roster.living);
  out.set(kSection, "killed", roster.killed);
  out.set(kSection, "withdrawn", roster.withdrawn);
  int shots = 0;
  std::string list = "[";
  for (const CharacterDamage* soldier : engine.findObjectsOfType<CharacterDamage>()) {
    if (const NPCAttack* gun = soldier->getComponent<NPCAttack>()) shots += gun->totalShots();
    // The list starts as "[", so its size is 1 only before the first record, which takes no comma.
    if (list.size() > 1) list += ",";
    list += soldierRecord(*soldier);
  }
  out.set(kSection, "shots", shots);
  out.set(kSection, "soldiers", engine::JsonText{list + "]"});
}

}  // namespace

void registerEnemyDump() {
  static bool registered = false;
  // A second call must not add the writer twice.
  if (registered) return;
  registered = true;
  engine::addStateContributor(writeEnemies);
}
