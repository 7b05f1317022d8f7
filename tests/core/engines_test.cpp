// Two engines side by side, as a test or a tool may run them: nothing of one leaks into the other.
#include <gtest/gtest.h>

#include "tests/core/recorder.h"

using engine::Engine;
using engine::EngineConfig;
using engine::GameObject;
using engine::Ref;
using engine::Time;

namespace {

// Notes what Time and the shorthands tell it from inside its engine's hooks and messages.
struct Clockwatcher : engine::Component {
  std::vector<float> deltas;
  std::vector<int> frames;
  float heard = -1;
  bool foundSelf = false;
  void update() override {
    deltas.push_back(Time::deltaTime());
    frames.push_back(Time::frameCount());
    foundSelf = engine::find(name()) == &gameObject();
  }
  void Hear() { heard = Time::time(); }
  static void describe(engine::Methods<Clockwatcher>& m) { m.message("Hear", &Clockwatcher::Hear); }
};

}  // namespace

TEST(Engines, EachComponentReadsTheTimeOfItsOwnEngine) {
  Engine slow(EngineConfig{0.1, false});
  Engine fast(EngineConfig{0.05, false});  // the newest: the default outside any engine
  auto* a = slow.createObject("a")->addComponent<Clockwatcher>();
  auto* b = fast.createObject("b")->addComponent<Clockwatcher>();
  for (int i = 0; i < 3; ++i) {
    slow.step();
    fast.step(2);
  }
  EXPECT_EQ(a->frames, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(b->frames, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (float d : a->deltas) EXPECT_FLOAT_EQ(d, 0.1f);
  for (float d : b->deltas) EXPECT_FLOAT_EQ(d, 0.05f);
  EXPECT_TRUE(a->foundSelf);  // find() looked in its own engine, not the newest
  EXPECT_TRUE(b->foundSelf);

  a->gameObject().sendMessage("Hear");  // a message from outside still runs in a's engine
  EXPECT_FLOAT_EQ(a->heard, 0.3f);
  Time::setTimeScale(0.5f);  // outside any engine: the newest
  EXPECT_FLOAT_EQ(static_cast<float>(fast.time().timeScale), 0.5f);
  EXPECT_FLOAT_EQ(static_cast<float>(slow.time().timeScale), 1.0f);
}

TEST(Engines, EachEngineNumbersItsOwnObjects) {
  auto first = std::make_unique<Engine>();
  Engine second;
  GameObject* mine = first->createObject("mine");
  GameObject* theirs = second.createObject("theirs");
  Ref<GameObject> mineRef(mine);
  Ref<GameObject> theirsRef(theirs);
  EXPECT_EQ(mine->id().index, theirs->id().index);  // each table starts at its first slot
  EXPECT_NE(mine->id(), theirs->id());
  EXPECT_EQ(mineRef.get(), mine);
  EXPECT_EQ(theirsRef.get(), theirs);
  EXPECT_EQ(first->objectTable().size(), 1u);

  second.destroy(theirs);
  second.step();
  EXPECT_EQ(theirsRef.get(), nullptr);
  EXPECT_EQ(mineRef.get(), mine);

  first.reset();  // a closed engine's handles read as null; the other engine goes on
  EXPECT_EQ(mineRef.get(), nullptr);
  EXPECT_EQ(Engine::current(), &second);
  EXPECT_NE(second.createObject("again"), nullptr);
}
