/*
 * Holds the shot's context in statics that each Scope saves and its destructor restores, so nested
 * Scopes unwind innermost first, exceptions included.
 */
#include "player/damage_message.h"

engine::Vec3 DamageMessage::attackDir{0};
engine::Vec3 DamageMessage::attackerPos{0};
bool DamageMessage::active = false;

DamageMessage::Scope::Scope(const engine::Vec3& dir, const engine::Vec3& from)
    : dir_(attackDir), from_(attackerPos), active_(active) {
  attackDir = dir;
  attackerPos = from;
  active = true;
}

DamageMessage::Scope::~Scope() {
  attackDir = dir_;
  attackerPos = from_;
  active = active_;
}
