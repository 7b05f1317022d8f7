// Health, ammunition, weapon, food and drink pickups and the weapon respawner, used through
// their message names as the player's use ray sends them.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "player/fps_player.h"
#include "player/input_control.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"
#include "tests/world/world_fixture.h"
#include "world/ammo_pickup.h"
#include "world/drink_pickup.h"
#include "world/food_pickup.h"
#include "world/health_pickup.h"
#include "world/weapon_pickup.h"
#include "world/weapon_spawn.h"

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// An item as levels lay it out: the component on the root, the "Usable" collider on a child,
// so "PickUpItem" has to travel upwards to reach it.
template <class T>
T* item(engine::Scene& s, const char* name, const Vec3& at) {
  GameObject* root = s.createObject(name);
  root->transform().setPosition(at);
  GameObject* look = s.createObject("Look", root);
  look->setTag("Usable");
  look->addComponent<engine::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
  auto* pickup = root->addComponent<T>();
  pickup->pickupSound = test::testClip("pickup");
  pickup->fullSound = test::testClip("pickup_full");
  return pickup;
}

class Pickups : public test::WorldTest {
 protected:
  // The rig's own slots: 0 empty hands, 1 pistol (the backup: never dropped), 2 rifle (owned),
  // 3 shotgun (not owned), 4 sniper rifle (owned); each with a little ammunition.
  void withGuns() { arm = true; }
  void armGuns() {
    ASSERT_GE(inventory->slotCount(), 5);
    for (int slot = 1; slot <= 4; ++slot) {
      WeaponBehavior* w = gun(slot);
      w->haveWeapon = slot != 3;
      w->dropWillDupe = false;
      w->bulletsPerClip = 10;
      w->ammo = 20;
      w->maxAmmo = 100;
    }
    inventory->UpdateTotalWeapons();
  }
  void startWith(const std::function<void(engine::Scene&)>& extra) {
    start(extra, {}, 0.5);
    inventory = rig.weapon1->getComponent<PlayerWeapons>();
    if (arm) armGuns();
  }
  WeaponBehavior* gun(int slot) const { return inventory->weaponAt(slot); }
  // As the use ray does it: upwards from the collider that was looked at.
  static void use(engine::Component* pickup) {
    engine::Transform* look = pickup->transform().find("Look");
    ASSERT_NE(look, nullptr);
    look->gameObject().sendMessageUpwards("PickUpItem", {},
                                          engine::SendMessageOptions::DontRequireReceiver);
  }
  // True when the item's object survives the end of the frame.
  bool staysAfterUse(engine::Component* pickup) {
    Ref<GameObject> ref = &pickup->gameObject();
    use(pickup);
    e.step();
    return static_cast<bool>(ref);
  }
  // Makes the inventory full with `current` drawn.
  void fullInventory(int current) {
    inventory->UpdateTotalWeapons();
    inventory->maxWeapons = inventory->totalWeapons;
    inventory->currentWeapon = current;
    inventory->CurrentWeaponBehaviorComponent = gun(current);
  }

  PlayerWeapons* inventory = nullptr;
  bool arm = false;
};

TEST_F(Pickups, HealthHealsBelowTheMaximumOnly) {
  struct Case {
    float health, toAdd;
    float after;
    bool stays;
    const char* sound;
  };
  const Case cases[] = {
      {100, 25, 125, false, "pickup"},
      {199, 25, 200, false, "pickup"},      // the heal stops at the maximum
      {200, 25, 200, true, "pickup_full"},  // full: only the sound
      {250, 25, 250, true, "pickup_full"},  // above the maximum: never lowered
      {100, -30, 100, false, "pickup"},     // a pickup does not hurt
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.health << " + " << c.toAdd);
    HealthPickup* pickup = nullptr;
    startWith([&](engine::Scene& s) { pickup = item<HealthPickup>(s, "Medkit", {0, 0.2f, 3}); });
    pickup->healthToAdd = c.toAdd;
    rig.fpsPlayer->hitPoints = c.health;
    audio->clearPlays();
    EXPECT_EQ(staysAfterUse(pickup), c.stays);
    EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, c.after);
    EXPECT_EQ(plays(c.sound), 1);
  }
}

TEST_F(Pickups, AmmunitionFillsUpToTheCapOfItsWeapon) {
  struct Case {
    int number, ammo, toAdd;
    int after;
    bool stays;
    int sounds;
  };
  const Case cases[] = {
      {2, 20, 30, 50, false, 1},  {2, 90, 30, 100, false, 1},  // capped
      {2, 100, 30, 100, true, 1},                              // full: stays, full sound
      {3, 20, 30, 50, false, 1},                               // the weapon need not be owned
      {7, 20, 30, 20, true, 0},  // no weapon of that number: nothing at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "weapon " << c.number << " ammo " << c.ammo);
    withGuns();
    AmmoPickup* pickup = nullptr;
    startWith([&](engine::Scene& s) { pickup = item<AmmoPickup>(s, "AmmoBox", {0, 0.2f, 3}); });
    pickup->weaponNumber = c.number;
    pickup->ammoToAdd = c.toAdd;
    if (c.number < inventory->slotCount()) gun(c.number)->ammo = c.ammo;
    audio->clearPlays();
    bool stays = true;
    const auto lines = logDuring([&] { stays = staysAfterUse(pickup); });
    EXPECT_EQ(stays, c.stays);
    if (c.number < inventory->slotCount()) {
      EXPECT_EQ(gun(c.number)->ammo, c.after);
    }
    EXPECT_EQ(plays("pickup") + plays("pickup_full"), c.sounds);
    if (c.sounds == 0) {
      EXPECT_FALSE(lines.empty());  // the missing weapon is named once
    }
  }
}

TEST_F(Pickups, OwnedWeaponGivesAMagazineOnlyFromAConsumedPickup) {
  for (bool removeOnUse : {true, false}) {
    SCOPED_TRACE(removeOnUse ? "removed on use" : "endless");
    withGuns();
    WeaponPickup* pickup = nullptr;
    startWith([&](engine::Scene& s) {
      pickup = item<WeaponPickup>(s, "RiflePickup", {0, 0.2f, 3});
    });
    pickup->weaponNumber = 2;
    pickup->removeOnUse = removeOnUse;
    audio->clearPlays();
    EXPECT_EQ(staysAfterUse(pickup), !removeOnUse);
    EXPECT_EQ(gun(2)->ammo, removeOnUse ? 30 : 20);
    EXPECT_EQ(plays(removeOnUse ? "pickup" : "pickup_full"), 1);
  }
}

TEST_F(Pickups, NewWeaponIsGivenAndDrawn) {
  for (bool removeOnUse : {true, false}) {
    SCOPED_TRACE(removeOnUse ? "removed on use" : "endless");
    withGuns();
    WeaponPickup* pickup = nullptr;
    startWith([&](engine::Scene& s) {
      pickup = item<WeaponPickup>(s, "ShotgunPickup", {0, 0.2f, 3});
    });
    pickup->weaponNumber = 3;
    pickup->removeOnUse = removeOnUse;
    const int before = inventory->totalWeapons;
    EXPECT_EQ(staysAfterUse(pickup), !removeOnUse);
    EXPECT_TRUE(gun(3)->haveWeapon);
    // An endless source marks the weapon, so dropping it later makes no second copy.
    EXPECT_EQ(gun(3)->dropWillDupe, !removeOnUse);
    EXPECT_EQ(inventory->totalWeapons, before + 1);
    stepSeconds(2.5);  // the switch routine draws it
    EXPECT_EQ(inventory->currentWeapon, 3);
  }
}

TEST_F(Pickups, FullInventoryGivesUpTheNextDroppableWeapon) {
  struct Case {
    const char* what;
    int current;
    bool sniperDroppable;
    int dropped;  // -1: refused
  };
  const Case cases[] = {
      {"current droppable", 4, true, 4},
      {"search upwards from the current slot", 1, true, 2},
      {"wrap round to the start", 4, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    withGuns();
    WeaponPickup* pickup = nullptr;
    startWith([&](engine::Scene& s) {
      pickup = item<WeaponPickup>(s, "ShotgunPickup", {0, 0.2f, 3});
    });
    pickup->weaponNumber = 3;
    pickup->removeOnUse = false;  // the give-up path that only takes the weapon away
    gun(4)->droppable = c.sniperDroppable;
    fullInventory(c.current);
    use(pickup);
    EXPECT_TRUE(gun(3)->haveWeapon);
    EXPECT_TRUE(gun(3)->dropWillDupe);
    EXPECT_FALSE(gun(c.dropped)->haveWeapon);
    for (int slot : {1, 2, 4}) {
      if (slot != c.dropped) {
        EXPECT_TRUE(gun(slot)->haveWeapon) << "slot " << slot;
      }
    }
  }
}

TEST_F(Pickups, FullInventoryDropsTheWeaponIntoTheWorldFromAConsumedPickup) {
  withGuns();
  WeaponPickup* pickup = nullptr;
  startWith([&](engine::Scene& s) {
    pickup = item<WeaponPickup>(s, "ShotgunPickup", {0, 0.2f, 3});
  });
  pickup->weaponNumber = 3;
  fullInventory(1);
  EXPECT_FALSE(staysAfterUse(pickup));
  EXPECT_TRUE(gun(3)->haveWeapon);
  EXPECT_FALSE(gun(3)->dropWillDupe);
  EXPECT_FALSE(gun(2)->haveWeapon);  // dropped by the inventory
}

TEST_F(Pickups, FullInventoryWithNothingDroppableRefusesTheWeapon) {
  withGuns();
  WeaponPickup* pickup = nullptr;
  startWith([&](engine::Scene& s) {
    pickup = item<WeaponPickup>(s, "ShotgunPickup", {0, 0.2f, 3});
  });
  pickup->weaponNumber = 3;
  gun(2)->droppable = false;
  gun(4)->droppable = false;
  fullInventory(4);
  audio->clearPlays();
  EXPECT_TRUE(staysAfterUse(pickup));
  EXPECT_FALSE(gun(3)->haveWeapon);
  for (int slot : {1, 2, 4}) EXPECT_TRUE(gun(slot)->haveWeapon);
  EXPECT_EQ(plays("pickup_full"), 1);
  EXPECT_EQ(plays("pickup"), 0);
}

TEST_F(Pickups, ShopPickupHandsItsWeaponOverAtTheStart) {
  for (bool shop : {true, false}) {
    SCOPED_TRACE(shop ? "weaponshop" : "an ordinary pickup");
    engine::Ref<GameObject> itemObject;
    startWith([&](engine::Scene& s) {
      auto* pickup = item<WeaponPickup>(s, "Issued", {0, 0.2f, 3});
      pickup->weaponNumber = 3;
      pickup->weaponshop = shop;
      itemObject = &pickup->gameObject();
    });
    EXPECT_EQ(gun(3)->haveWeapon, shop);
    EXPECT_EQ(static_cast<bool>(itemObject), !shop);
  }
}

TEST_F(Pickups, SpawnPlacesOnTheFirstFrameAndReplacesAfterItsTime) {
  WeaponSpawn* spawn = nullptr;
  start(
      [&](engine::Scene& s) {
        GameObject* go = s.createObject("GunSpawn");
        go->transform().setPosition({4, 0.5f, 4});
        spawn = go->addComponent<WeaponSpawn>();
        spawn->gunPrefab = engine::Prefab{"GunPickup", [](GameObject&) {}};
      },
      {}, 0, false);
  e.step();
  GameObject* first = spawn->gunInstance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->transform().position(), Vec3(4, 0.5f, 4));
  stepSeconds(10);
  EXPECT_EQ(spawn->gunInstance.get(), first);  // one at a time
  engine::destroy(first);
  e.step();
  const double again = stepUntil([&] { return static_cast<bool>(spawn->gunInstance); }, 40);
  EXPECT_NEAR(again, 30, 0.05);
}

class Consumables : public Pickups {
 protected:
  template <class T>
  void check(float FPSPlayer::*points, bool FPSPlayer::*inUse, int T::*toRemove) {
    struct Case {
      bool inUse;
      float need, toRemove, health;
      float needAfter, healthAfter;
      bool stays;
    };
    const Case cases[] = {
        {false, 50, 15, 100, 50, 100, true},  // switched off (the default): only "full"
        {true, 0, 15, 100, 0, 100, true},     // no need
        {true, 50, 15, 100, 35, 105, false}, {true, 10, 15, 100, 0, 105, false},  // never below 0
        {true, 50, 15, 198, 35, 200, false},  // the heal stops at the maximum
        {true, 50, 15, 230, 35, 230, false},  // health above the maximum is not taken away
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "need " << c.need << " health " << c.health << (c.inUse ? "" : " off"));
      T* pickup = nullptr;
      startWith([&](engine::Scene& s) { pickup = item<T>(s, "Ration", {0, 0.2f, 3}); });
      FPSPlayer* p = rig.fpsPlayer;
      EXPECT_FALSE(p->*inUse);  // off unless a level switches it on
      p->*inUse = c.inUse;
      p->*points = c.need;
      p->hitPoints = c.health;
      pickup->*toRemove = static_cast<int>(c.toRemove);
      audio->clearPlays();
      EXPECT_EQ(staysAfterUse(pickup), c.stays);
      EXPECT_FLOAT_EQ(p->*points, c.needAfter);
      EXPECT_FLOAT_EQ(p->hitPoints, c.healthAfter);
      EXPECT_EQ(plays(c.stays ? "pickup_full" : "pickup"), 1);
    }
  }
};

TEST_F(Consumables, FoodLowersHunger) {
  check<FoodPickup>(&FPSPlayer::hungerPoints, &FPSPlayer::usePlayerHunger,
                    &FoodPickup::hungerToRemove);
}

TEST_F(Consumables, DrinkLowersThirst) {
  check<DrinkPickup>(&FPSPlayer::thirstPoints, &FPSPlayer::usePlayerThirst,
                     &DrinkPickup::thirstToRemove);
}

TEST_F(Pickups, UseRayReachesTheItemTheViewRestsOn) {
  HealthPickup* pickup = nullptr;
  startWith([&](engine::Scene& s) { pickup = item<HealthPickup>(s, "Medkit", {0, 2.1f, 1.5f}); });
  Ref<GameObject> ref = &pickup->gameObject();
  stepSeconds(1);  // the use ray waits while the first weapon is being drawn
  rig.fpsPlayer->hitPoints = 50;
  detachStick();
  rig.input->useHold = true;
  stepSeconds(0.2);
  EXPECT_FLOAT_EQ(rig.fpsPlayer->hitPoints, 75);
  EXPECT_FALSE(ref);
}

}  // namespace
