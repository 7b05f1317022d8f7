// What a by-name "ApplyDamage" of a shot carries besides the damage (the message's one value):
// the attack direction and the attacker's position, readable by the receiver during the call.
#pragma once

#include "platform/core/mathf.h"

struct DamageMessage {
  static engine::Vec3 attackDir;    // the shot's direction (not normalised)
  static engine::Vec3 attackerPos;  // where the shot came from
  static bool active;               // a shot's message is being delivered now

  // Sets the context for the lifetime of the object; the one before it comes back after.
  class Scope {
   public:
    Scope(const engine::Vec3& dir, const engine::Vec3& from);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    engine::Vec3 dir_, from_;
    bool active_;
  };
};
