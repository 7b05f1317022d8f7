#include "enemies/character_damage.h"

#include <algorithm>
#include <array>

#include "enemies/ai.h"
#include "enemies/enemy_roster.h"
#include "enemies/remove_body.h"
#include "game/mission_state.h"
#include "game/prefs.h"
#include "game/sound_rule.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "player/damage_message.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// The names of the fallen shown in the kill feed.
constexpr std::array<const char*, 16> kNames = {
    "官方病女", "感情戏子", "可爱到炸", "沐雨橙风", "一叶知秋", "大漠孤烟", "长河落日", "夜雨声烦",
    "风城烟雨", "莫敢回手", "林暗草惊", "鬼迷神疑", "花繁似锦", "千叶若离", "归去来兮", "迎风布阵"};

// The mission controller's by-name calls that show and hide the kill feed.
constexpr const char* kShowDeadName = "ShowDeadName";
constexpr const char* kHideDeadName = "HideDeadName";

}  // namespace

void CharacterDamage::describe(engine::Methods<CharacterDamage>& m) {
  m.message("ApplyDamage", &CharacterDamage::applyDamageMessage);
  m.message("Die", &CharacterDamage::Die);
  m.message("sethideAiName", &CharacterDamage::sethideAiName);
}

void CharacterDamage::awake() {
  if (!AIComponent) AIComponent = getComponent<AI>();
  if (!m_gameController) m_gameController = engine::find(kController);
  if (hitPoints > 0) {
    ++EnemyRoster::of(gameObject().engine()).living;
    counted_ = true;
  }
}

void CharacterDamage::onDestroy() {
  if (!counted_) return;
  counted_ = false;
  EnemyRoster& roster = EnemyRoster::of(gameObject().engine());
  --roster.living;
  if (!battleGoesOn()) return;  // the level itself is going
  ++roster.withdrawn;
  keepLevelWinnable();
}

bool CharacterDamage::battleGoesOn() const {
  GameObject* controller = m_gameController.get();
  return controller && !controller->isDestroying();
}

// A soldier that leaves the battle alive (his spawn chance took him, a hazard removed him) can
// no longer be killed: the kill target comes down to what the soldiers left can still give.
void CharacterDamage::keepLevelWinnable() {
  const int target = GameControllerState::enemiesShouldDie;
  const int reachable =
      EnemyRoster::of(gameObject().engine()).living + GUI_ControllerState::KilledAnimals;
  if (target <= 0 || reachable >= target) return;
  GameControllerState::enemiesShouldDie = std::max(reachable, 0);
  engine::log(engine::str("CharacterDamage: ", name(),
                          " left the battle alive; the kill target is now ",
                          GameControllerState::enemiesShouldDie));
}

void CharacterDamage::applyDamageMessage(float damage) {
  if (DamageMessage::active) {
    ApplyDamage(damage, DamageMessage::attackDir, DamageMessage::attackerPos);
  } else {
    // An amount alone: no direction, and the attacker where the soldier is (no push).
    ApplyDamage(damage, Vec3(0.0f), transform().position());
  }
}

void CharacterDamage::ApplyDamage(float damage, const Vec3& attackDir, const Vec3& attackerPos) {
  engine::log("Damage Called");
  if (hitPoints <= 0) {
    engine::log("returned");
    return;
  }
  if (hitPoints - damage > 0) {
    engine::log(engine::str("Remaining Hit Points", hitPoints));
    hitPoints -= damage;
  } else {
    hitPoints = 0;
  }
  attackDir2 = attackDir;
  attackerPos2 = attackerPos;
  if (AI* ai = AIComponent.get()) ai->attackRange *= 3;
  if (hitPoints <= 0) {
    engine::log("fff 销毁Ai");
    showKillFeed();
    sendMessage("Die", {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

std::string CharacterDamage::deadName() {
  return std::string("成功击败敌人\n  ") +
         kNames[static_cast<std::size_t>(engine::Random::range(0, 16))];
}

void CharacterDamage::showKillFeed() {
  GameObject* controller = m_gameController.get();
  if (!controller) {
    engine::logWarning(
        engine::str("CharacterDamage: no \"", kController, "\" to show the kill feed"));
    return;
  }
  controller->sendMessage(kShowDeadName, deadName(),
                          engine::SendMessageOptions::DontRequireReceiver);
}

void CharacterDamage::sethideAiName() {
  if (GameObject* controller = m_gameController.get()) {
    controller->sendMessage(kHideDeadName, {}, engine::SendMessageOptions::DontRequireReceiver);
  }
}

void CharacterDamage::Die() {
  if (dead_) return;  // one death a soldier, however many messages say so
  if (dieSound && SoundRule::effectsOn()) {
    engine::AudioSource::playClipAtPoint(dieSound, transform().position());
  }
  if (!deadReplacement) return;  // he stays, at 0 hit points, uncounted
  dead_ = true;
  engine::Engine& engine = gameObject().engine();
  const engine::CharacterController* mover = getComponent<engine::CharacterController>();
  const Vec3 velocity = mover ? mover->velocity() : Vec3(0.0f);
  GameObject* body =
      engine.instantiate(deadReplacement, transform().position(), transform().rotation());
  ragdoll_ = body;
  if (body) {
    RemoveBodyComponent = body->getComponent<RemoveBody>();
    CopyTransformsRecurse(transform(), body->transform());
    for (engine::Rigidbody* part : body->getComponentsInChildren<engine::Rigidbody>()) {
      part->setVelocity(velocity);
    }
    pushRagdoll(*body);
    if (RemoveBody* remover = RemoveBodyComponent.get()) {
      remover->setEnabled(removeBody);
      if (removeBody) remover->bodyStayTime = bodyStayTime;
    }
  }
  engine::Transform* parent = transform().parent();
  engine.destroy(notParent && parent ? &parent->gameObject() : &gameObject());
  if (AI* ai = AIComponent.get()) ai->DestroyWaypoint();
  countKill();
}

void CharacterDamage::pushRagdoll(GameObject& body) {
  // The bones were moved by hand: the push test must see them where they are now.
  engine::Physics::syncTransforms();
  // Along the shot, when it had a direction: a zero one would cast nowhere.
  if (attackDir2 != Vec3(0.0f)) {
    engine::RaycastHit hit;
    if (engine::Physics::sphereCast(attackerPos2, kPushRadius, attackDir2, hit, kPushReach,
                                    raymask) &&
        hit.rigidbody && attackDir2.x != 0) {
      hit.rigidbody->addForce(attackDir2 * kPushImpulse, engine::ForceMode::Impulse);
      return;
    }
  }
  // Otherwise the chest is thrown away from the attacker; from where he stands, nowhere.
  const Vec3 away = engine::normalized(transform().position() - attackerPos2);
  if (away == Vec3(0.0f)) return;
  for (engine::Rigidbody* part : body.getComponentsInChildren<engine::Rigidbody>()) {
    if (part->gameObject().name() == "Chest") {
      part->addForce(away * kPushImpulse, engine::ForceMode::Impulse);
    }
  }
}

void CharacterDamage::countKill() {
  if (counted_) {
    counted_ = false;
    EnemyRoster& roster = EnemyRoster::of(gameObject().engine());
    --roster.living;
    ++roster.killed;
  }
  Prefs::setKillEnemies(Prefs::KillEnemies() + 1);
  ++GUI_ControllerState::KilledAnimals;
  ++GameControllerState::waveIndexCounter;
}

void CharacterDamage::CopyTransformsRecurse(const engine::Transform& src, engine::Transform& dst) {
  dst.setPosition(src.position());
  dst.setRotation(src.rotation());
  for (engine::Transform* child : dst.children()) {
    for (engine::Transform* mine : src.children()) {
      if (mine->gameObject().name() == child->gameObject().name()) {
        CopyTransformsRecurse(*mine, *child);
        break;
      }
    }
  }
}
