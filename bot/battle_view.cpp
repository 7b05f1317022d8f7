/*
 * Holds references to the player's parts in the loaded battle and answers the bot's questions from
 * them. attach fills the references after a load, refresh then rebuilds the list of living
 * soldiers each frame, and detach drops everything before the scene's objects are replaced. The
 * getters look through the references on each call and fall back to null, zero or a default
 * direction when a part is absent.
 */
#include "bot/battle_view.h"

#include "battle/get_health.h"
#include "enemies/character_damage.h"
#include "platform/core/engine.h"
#include "platform/touchkit/joystick.h"
#include "player/fps_player.h"
#include "player/player_weapons.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_behavior.h"

namespace bot {

bool BattleView::attach(engine::Engine& engine) {
  detach();
  FPSPlayer* p = engine.findObjectOfType<FPSPlayer>();
  engine::Joystick* j = engine.findObjectOfType<engine::Joystick>();
  SmoothMouseLook* l = engine.findObjectOfType<SmoothMouseLook>();
  // These four are required, and nothing is stored until all are found, so a failed attach leaves
  // the view detached and can be repeated next frame. Weapons and the health pack may be absent.
  if (!p || !j || !l || !p->NormalCamera) return false;
  player_ = p;
  camera_ = p->NormalCamera;
  look_ = l;
  stick_ = j;
  weapons_ = p->PlayerWeaponsComponent.get();
  if (!weapons_) weapons_ = engine.findObjectOfType<PlayerWeapons>();
  pack_ = engine.findObjectOfType<GetHealth>();
  // Times given to refresh start again with each scene, so an old deadline could hold back the
  // first search for soldiers.
  nextRoster_ = 0;
  return true;
}

void BattleView::detach() {
  player_.reset();
  camera_.reset();
  look_.reset();
  stick_.reset();
  weapons_.reset();
  pack_.reset();
  roster_.clear();
  soldiers_.clear();
}

void BattleView::refresh(engine::Engine& engine, double now) {
  if (!weapons_ && player_) weapons_ = player_->PlayerWeaponsComponent.get();
  // The search runs at intervals, but positions and hit points are read on every call: a search at
  // 3.2 s puts the next at 3.7 s.
  if (now >= nextRoster_) {
    nextRoster_ = now + kRosterInterval;
    roster_.clear();
    for (CharacterDamage* s : engine.findObjectsOfType<CharacterDamage>()) roster_.emplace_back(s);
  }
  soldiers_.clear();
  for (const engine::Ref<CharacterDamage>& ref : roster_) {
    CharacterDamage* s = ref.get();
    // The roster may be half a second old, so each entry is checked again for having gone, died or
    // been switched off.
    if (!s || s->dead() || s->hitPoints <= 0 || !s->gameObject().activeInHierarchy()) continue;
    soldiers_.push_back({ref, s->transform().position(), s->hitPoints});
  }
}

bool BattleView::attached() const {
  return player_.get() != nullptr;
}
FPSPlayer* BattleView::player() const {
  return player_.get();
}
SmoothMouseLook* BattleView::look() const {
  return look_.get();
}
engine::Joystick* BattleView::stick() const {
  return stick_.get();
}
PlayerWeapons* BattleView::weapons() const {
  return weapons_.get();
}

float BattleView::health() const {
  FPSPlayer* p = player_.get();
  return p ? p->hitPoints : 0.0f;
}

engine::Vec3 BattleView::feet() const {
  FPSPlayer* p = player_.get();
  return p ? p->transform().position() : engine::Vec3(0.0f);
}

engine::Vec3 BattleView::eye() const {
  engine::GameObject* c = camera_.get();
  return c ? c->transform().position() : feet();
}

engine::Vec3 BattleView::lookDirection() const {
  engine::GameObject* c = camera_.get();
  return c ? c->transform().forward() : engine::vec3::forward;
}

WeaponBehavior* BattleView::weapon() const {
  PlayerWeapons* w = weapons_.get();
  return w ? w->CurrentWeaponBehaviorComponent.get() : nullptr;
}

bool BattleView::packAvailable() const {
  GetHealth* g = pack_.get();
  engine::GameObject* box = g ? g->health.get() : nullptr;
  return box && box->activeInHierarchy();
}

engine::Vec3 BattleView::packPosition() const {
  // Gives the origin when there is no pack, so ask packAvailable first; this method does not check
  // that the box is active.
  GetHealth* g = pack_.get();
  engine::GameObject* box = g ? g->health.get() : nullptr;
  return box ? box->transform().position() : engine::Vec3(0.0f);
}

}  // namespace bot
