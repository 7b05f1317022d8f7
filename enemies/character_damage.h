// An enemy soldier's hit points: every damage source in the game goes through ApplyDamage; the
// hit that empties them shows the kill feed, swaps the soldier for a ragdoll that takes his
// pose and his speed, and counts the kill in the battle and in the stored lifetime kills.
#pragma once

#include <string>

#include "game/game_layers.h"
#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

class AI;
class RemoveBody;

class CharacterDamage : public engine::Component {
 public:
  static constexpr float kPushImpulse = 10;   // N s given to the ragdoll
  static constexpr float kPushRadius = 0.2f;  // of the sphere cast along the shot
  static constexpr float kPushReach = 750;
  static constexpr const char* kController = "Controller";  // the mission controller's object

  engine::Ref<AI> AIComponent;                  // the same object's; may be absent
  engine::Ref<RemoveBody> RemoveBodyComponent;  // on the spawned ragdoll
  float hitPoints = 100;                        // never below 0
  engine::Prefab deadReplacement;               // the ragdoll
  engine::AudioClip* dieSound = nullptr;
  bool notParent = false;   // on death destroy the parent instead of this object
  bool removeBody = false;  // the ragdoll goes after bodyStayTime
  float bodyStayTime = 15;
  engine::Vec3 attackerPos2{0.0f};  // of the latest hit
  engine::Vec3 attackDir2{0.0f};
  int raymask = 1 << layers::kFallingProps;  // what the push test hits (the ragdoll's bones)
  // The object "Controller": its GameController shows and hides the kill feed.
  engine::Ref<engine::GameObject> m_gameController;

  void awake() override;
  void onDestroy() override;

  void ApplyDamage(float damage, const engine::Vec3& attackDir, const engine::Vec3& attackerPos);
  // Reached through the message "Die" that the killing hit sends.
  void Die();
  static std::string deadName();
  void sethideAiName();
  // dst takes src's world pose, then each child of dst its namesake's among src's children.
  static void CopyTransformsRecurse(const engine::Transform& src, engine::Transform& dst);

  // The ragdoll made at death (null before and when there is no template).
  engine::GameObject* ragdoll() const { return ragdoll_.get(); }
  bool dead() const { return dead_; }

  static void describe(engine::Methods<CharacterDamage>& m);

 private:
  // "ApplyDamage" by name: the amount, and the rest of the hit when one is being delivered.
  void applyDamageMessage(float damage);
  void showKillFeed();
  void pushRagdoll(engine::GameObject& body);
  void countKill();
  bool battleGoesOn() const;
  void keepLevelWinnable();

  engine::Ref<engine::GameObject> ragdoll_;
  bool dead_ = false;
  bool counted_ = false;  // on the roll of living soldiers
};
