/*
 * Checks the life of objects from creation to removal: handles, lookups, transforms, prefabs and
 * scene changes. Destroys and ordinary scene loads are only asked for by the call and carried out
 * at the end of a frame, so the tests step the engine before looking at the result. Recorder
 * components write their hooks to a Journal, which shows which hooks ran, how often and in what
 * order. The typed lookups use a small family of weapon classes and an interface that is no
 * component.
 */
#include <gtest/gtest.h>

#include "tests/core/recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;
using test::Journal;
using test::Recorder;

namespace {
struct Marker : engine::Component {
  int value = 0;
};
}  // namespace

TEST(Objects, HandlesReadNullAfterDestroy) {
  Engine e;
  GameObject* go = e.createObject("a");
  auto* marker = go->addComponent<Marker>();
  Ref<GameObject> objectRef(go);
  Ref<Marker> componentRef(marker);
  e.destroy(go);
  EXPECT_TRUE(objectRef);  // destroy waits for the end of the frame
  e.step();
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  GameObject* reused = e.createObject("b");  // a new object in the freed slot is not the old one
  // The old handle must stay null even when its slot is taken again, or it would silently point at
  // a stranger.
  EXPECT_EQ(objectRef.get(), nullptr);
  EXPECT_NE(reused, nullptr);
}

TEST(Objects, DestroyingAComponentLeavesTheObject) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  GameObject* go = e.createObject("a");
  auto* r = go->addComponent<Recorder>(&j);
  e.step();
  e.destroy(r);
  e.step();
  EXPECT_EQ(go->getComponent<Recorder>(), nullptr);
  // The destroy hook is the last thing the component writes, after any other hook of its removal.
  EXPECT_EQ(j.back(), "a:destroy");
  EXPECT_EQ(e.find("a"), go);
}

TEST(Objects, DestroyTakesChildrenAndCallsEachOnce) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  GameObject* parent = e.createObject("p");
  GameObject* child = e.createObject("c", parent);
  parent->addComponent<Recorder>(&j);
  child->addComponent<Recorder>(&j);
  e.destroy(parent);
  e.destroy(child);  // twice in one frame is harmless
  e.step();
  // The child is reached twice, through its parent and by its own destroy, yet its hook runs once
  // and after the parent's.
  EXPECT_EQ(test::only(j, "destroy"), (Journal{"p:destroy", "c:destroy"}));
  EXPECT_EQ(e.objectCount(), 0u);
}

TEST(Objects, FindByNamePathAndTag) {
  Engine e;
  GameObject* root = e.createObject("Root");
  GameObject* child = e.createObject("Child", root);
  GameObject* hidden = e.createObject("Hidden");
  hidden->setActive(false);
  child->setTag("Player");
  EXPECT_EQ(e.find("Child"), child);
  EXPECT_EQ(e.find("Root/Child"), child);
  EXPECT_EQ(e.find("/Root/Child"), child);
  // An inactive object is not found by name, although it exists.
  EXPECT_EQ(e.find("Hidden"), nullptr);
  EXPECT_EQ(e.find("Nope"), nullptr);
  EXPECT_EQ(e.findWithTag("Player"), child);
  EXPECT_EQ(root->transform().find("Child"), &child->transform());
  EXPECT_EQ(root->getComponentInChildren<Marker>(), nullptr);
  child->addComponent<Marker>();
  EXPECT_NE(root->getComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(child->getComponentInParent<Marker>(), child->getComponent<Marker>());
  EXPECT_NE(e.findObjectOfType<Marker>(), nullptr);
}

TEST(Objects, TransformHierarchyKeepsWorldPose) {
  Engine e;
  GameObject* parent = e.createObject("p");
  parent->transform().setPosition({10, 0, 0});
  parent->transform().setEulerAngles({0, 90, 0});
  GameObject* child = e.createObject("c");
  child->transform().setPosition({10, 0, 5});
  // Parenting keeps the child where it is in the world and works out its local position anew. The
  // child stands (0, 0, 5) from the parent, whose right side points to -Z after the turn, so that
  // offset becomes -5 on the local X axis.
  child->transform().setParent(&parent->transform());
  Vec3 local = child->transform().localPosition();
  EXPECT_NEAR(local.x, -5.0f, 1e-4f);  // +Z in the world is -X for a parent turned 90 degrees
  EXPECT_NEAR(local.z, 0.0f, 1e-4f);
  // The local offset stays as it is, so the child moves along with its parent, from (10, 0, 5) to
  // (0, 0, 5).
  parent->transform().setPosition({0, 0, 0});
  EXPECT_NEAR(child->transform().position().z, 5.0f, 1e-4f);
  EXPECT_NEAR(parent->transform().forward().x, 1.0f, 1e-5f);
  EXPECT_NEAR(parent->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST(Objects, PrefabInstantiatesAtPose) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  // The function builds a new copy at each instantiate. It holds the engine and the journal by
  // reference, so both must still be alive whenever the prefab is used.
  engine::Prefab soldier{"Soldier", [&](GameObject& root) {
                           root.setTag("Flesh");
                           root.transform().setPosition({1, 2, 3});
                           root.addComponent<Recorder>(&j, "s");
                           e.createObject("Gun", &root);
                         }};
  GameObject* own = e.instantiate(soldier);
  EXPECT_EQ(own->name(), "Soldier(Clone)");
  EXPECT_EQ(own->transform().position(), Vec3(1, 2, 3));
  // A pose given here replaces the one the build function set; without it, as above, the prefab's
  // own (1, 2, 3) stands.
  GameObject* placed = e.instantiate(soldier, {5, 0, 0}, engine::euler(0, 180, 0));
  EXPECT_EQ(placed->transform().position(), Vec3(5, 0, 0));
  EXPECT_NE(placed->transform().find("Gun"), nullptr);
  EXPECT_EQ(test::only(j, "awake").size(), 2u);
  test::LogCapture logs;
  // A prefab with nothing to build gives null and one logged error.
  EXPECT_EQ(e.instantiate(engine::Prefab{}), nullptr);
  EXPECT_EQ(logs.errors, 1);
}

TEST(Objects, ScenesLoadByNameIgnoringCaseAndKeepPersistentObjects) {
  Journal j;  // outlives the engine, whose last hooks still write to it
  Engine e;
  int builds = 0;
  e.registerScene("MainMenu", [&](engine::Scene& s) {
    ++builds;
    s.createObject("MenuThing")->addComponent<Recorder>(&j);
  });
  e.registerScene("GamePlay1", [&](engine::Scene& s) { s.createObject("Level"); });
  // This form switches at once, with no step needed, unlike loadScene below.
  ASSERT_TRUE(e.loadSceneNow("mainmenu"));
  EXPECT_EQ(e.activeScene().name(), "MainMenu");
  GameObject* keeper = e.createObject("Keeper");
  keeper->addComponent<Recorder>(&j);
  e.dontDestroyOnLoad(keeper);
  e.step();
  // The keeper's first start is now out of the journal, so a start found later could only come
  // from the scene change.
  j.clear();
  e.loadScene("GamePlay1");
  EXPECT_EQ(e.activeScene().name(), "MainMenu");  // not before the frame ends
  e.step();
  EXPECT_EQ(e.activeScene().name(), "GamePlay1");
  EXPECT_EQ(e.find("MenuThing"), nullptr);
  EXPECT_EQ(e.find("Keeper"), keeper);
  EXPECT_EQ(test::only(j, "start").size(), 0u);  // the keeper never starts twice
  // The keeper is not switched off and on again as it is carried over; only the object left behind
  // gets the hook.
  EXPECT_EQ(test::only(j, "disable"), (Journal{"MenuThing:disable"}));
  e.loadScene("MAINMENU");
  e.step();
  EXPECT_EQ(builds, 2);  // loading the current scene again rebuilds it

  test::LogCapture logs;
  EXPECT_FALSE(e.loadSceneNow("Nowhere"));
  e.loadScene("Nowhere");
  e.step();
  EXPECT_EQ(e.activeScene().name(), "MainMenu");
  // One error comes from each way of loading an unknown name, and neither disturbs the active
  // scene.
  EXPECT_EQ(logs.errors, 2);
}

namespace {
struct Weapon : engine::Component {};
struct Rifle : Weapon {};
struct Pistol final : Weapon {};
// An interface outside the Component family, to show that getComponent can find a component by a
// side base.
struct Damageable {
  virtual ~Damageable() = default;
  virtual int armour() const = 0;
};
// As Damageable is the second base, its part of the object may lie at another address than the
// Component part, so the lookup must adjust the pointer and not merely reinterpret it.
struct Soldier : engine::Component, Damageable {
  int armour() const override { return 3; }
};
}  // namespace

TEST(Objects, TypedLookupsFindBasesAndRejectOthers) {
  Engine e;
  GameObject* go = e.createObject("a");
  go->addComponent<Marker>();
  auto* pistol = go->addComponent<Pistol>();
  auto* rifle = go->addComponent<Rifle>();
  auto* soldier = go->addComponent<Soldier>();
  for (int pass = 0; pass < 2; ++pass) {  // the second pass answers from what the first learnt
    EXPECT_EQ(go->getComponent<Rifle>(), rifle);
    // Both weapons match the base type; the one added first wins.
    EXPECT_EQ(go->getComponent<Weapon>(), pistol);
    EXPECT_EQ(go->getComponents<Weapon>(), (std::vector<Weapon*>{pistol, rifle}));
    EXPECT_EQ(go->getComponent<engine::Component>(), go->components().front().get());
    EXPECT_EQ(go->getComponent<Damageable>(), static_cast<Damageable*>(soldier));
    EXPECT_EQ(go->getComponent<Damageable>()->armour(), 3);
    EXPECT_EQ(Ref<Weapon>(rifle).get(), rifle);
    EXPECT_EQ(Ref<Rifle>(rifle).get(), rifle);
    EXPECT_EQ(Ref<GameObject>(go).get(), go);
    // The value is given a plain Object pointer, so as() must find the real type at run time:
    // Rifle matches its base Weapon, but not its sibling Pistol.
    engine::Value asValue(static_cast<engine::Object*>(rifle));
    EXPECT_EQ(asValue.as<Weapon*>(), rifle);
    EXPECT_EQ(asValue.as<Pistol*>(), nullptr);
    EXPECT_EQ(asValue.as<GameObject*>(), nullptr);
    // The object does carry a Marker, but a value holding an object is not turned into one of its
    // components.
    EXPECT_EQ(engine::Value(go).as<Marker*>(), nullptr);
  }
  // What was learnt about the first object must not answer for another one that has no weapon.
  EXPECT_EQ(e.createObject("b")->getComponent<Weapon>(), nullptr);
}
