/*
 * Writes the player's state into the engine's state dump under one section. registerPlayerDump
 * hands writePlayer to the engine; writePlayer looks up the walker and the player anew on each
 * call and writes what those present can supply, or nothing when both are absent.
 */
#include "player/player_dump.h"

#include "platform/app/state_dump.h"
#include "platform/core/engine.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"

namespace {

void writePlayer(engine::Engine& engine, engine::StateWriter& out) {
  constexpr const char* kSection = "player";
  auto* walker = engine.findObjectOfType<FPSRigidBodyWalker>();
  auto* player = engine.findObjectOfType<FPSPlayer>();
  if (!walker && !player) return;
  // The return above guarantees that one of the two exists, so the player is dereferenced only
  // when it is known to be there.
  engine::GameObject& body = walker ? walker->gameObject() : player->gameObject();
  const engine::Vec3 p = body.transform().position();
  out.set(kSection, "position", std::vector<double>{p.x, p.y, p.z});
  if (player) {
    out.set(kSection, "hitPoints", static_cast<double>(player->hitPoints));
    out.set(kSection, "zoomed", player->zoomed);
  }
  // The rest reads the walker, so a player alone yields position, hitPoints and zoomed.
  if (!walker) return;
  const engine::Vec3 v = walker->velocity;
  out.set(kSection, "velocity", std::vector<double>{v.x, v.y, v.z});
  out.set(kSection, "speed", static_cast<double>(walker->speed));
  out.set(kSection, "stamina", static_cast<double>(walker->staminaForSprintAmt));
  const std::pair<const char*, bool> flags[] = {
      {"grounded", walker->grounded},
      {"jumping", walker->jumping},
      {"crouched", walker->crouched},
      {"prone", walker->prone},
      {"sprintActive", walker->sprintActive},
      {"canRun", walker->canRun},
      {"moving", walker->moving},
      {"falling", walker->falling},
      {"swimming", walker->swimming},
      {"climbing", walker->climbing},
      {"cancelSprint", walker->cancelSprint},
      {"staminaDepleted", walker->staminaDepleted},
  };
  for (const auto& [name, value] : flags) out.set(kSection, name, value);
}

}  // namespace

void registerPlayerDump() {
  static bool registered = false;
  // Keeps a second call from adding writePlayer to the contributors again.
  if (registered) return;
  registered = true;
  engine::addStateContributor(writePlayer);
}
