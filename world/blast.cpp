/*
 * Applies one explosion to the scene. explode gathers the colliders in reach, leaves out the
 * explosive's own, and for each with a clear line works out the damage, passes it to damageByLayer
 * and then pushes the attached body. damageByLayer needs no Blast and chooses the call from the
 * target's layer alone.
 */
#include "world/blast.h"

#include <vector>

#include "game/game_layers.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "player/damage_message.h"
#include "player/fps_player.h"
#include "world/apple_fall.h"
#include "world/breakable_object.h"
#include "world/explosive_object.h"
#include "world/mine_explosion.h"

namespace {

constexpr float kUpwardsModifier = 3;

// A null source owns nothing, so a Blast without one finds no clear line and affects no target.
bool ownedBy(const engine::Collider& collider, const engine::GameObject* source) {
  return source &&
         (&collider.gameObject() == source || collider.transform().isChildOf(&source->transform()));
}

}  // namespace

void damageByLayer(engine::GameObject& target, float amount, const engine::Vec3& from) {
  switch (target.layer()) {
    case layers::kFallingProps:
      if (auto* apple = target.getComponent<AppleFall>()) apple->ApplyDamage(amount);
      break;
    case layers::kPlayer:
      if (auto* player = target.getComponent<FPSPlayer>()) player->ApplyDamage(amount);
      break;
    case layers::kEnemy: {
      // The soldier's damage takes a direction and a position besides the amount.
      DamageMessage::Scope context(engine::Vec3(0), from);
      target.sendMessage("ApplyDamage", amount, engine::SendMessageOptions::DontRequireReceiver);
      break;
    }
    case layers::kSightBlockProps:
      if (auto* breakable = target.getComponent<BreakableObject>()) {
        breakable->ApplyDamage(amount);
      } else if (auto* barrel = target.getComponent<ExplosiveObject>()) {
        barrel->ApplyDamage(amount);
      } else if (auto* mine = target.getComponent<MineExplosion>()) {
        mine->ApplyDamage(amount);
      }
      break;
    default:
      break;
  }
}

// The explosive must still have an enabled collider on a layer in mask when this runs: a line that
// meets nothing counts as blocked, just like one that meets another object first.
bool Blast::clearLine(const engine::Collider& target) const {
  engine::RaycastHit hit;
  // Triggers (water, a mine's reach) never shelter anything.
  if (!engine::Physics::linecast(target.transform().position(), centre, hit, mask,
                                 engine::QueryTriggerInteraction::Ignore)) {
    return false;
  }
  return hit.collider && ownedBy(*hit.collider, source);
}

// With damage 100 and a falloffRadius of 8, a target at 2 m takes 75 and one at 8 m or beyond
// takes 0.
float Blast::damageAt(float distance) const {
  if (falloffRadius <= 0) return damage;
  return damage * engine::mathf::clamp01(1 - distance / falloffRadius);
}

void Blast::explode() const {
  std::vector<engine::Ref<engine::Collider>> targets;
  for (engine::Collider* c : engine::Physics::overlapSphere(centre, reach, mask)) {
    if (!ownedBy(*c, source)) targets.emplace_back(c);
  }
  // Each call may set off, hide or disable others, so every target is looked at afresh.
  for (const engine::Ref<engine::Collider>& ref : targets) {
    engine::Collider* c = ref.get();
    if (!c || !clearLine(*c)) continue;
    const float amount = damageAt(glm::distance(c->transform().position(), centre));
    if (falloffRadius <= 0 || amount >= 1) damageByLayer(c->gameObject(), amount, centre);
    // The damage call may have destroyed the collider, so the reference is read again before the
    // push.
    if (!(c = ref.get())) continue;
    if (engine::Rigidbody* body = c->attachedRigidbody()) {
      // Scaling by mass cancels the division by mass in an impulse, so light and heavy bodies gain
      // the same speed at the same distance.
      body->addExplosionForce(blastForce * body->mass(), centre, pushRadius, kUpwardsModifier,
                              engine::ForceMode::Impulse);
    }
  }
}
