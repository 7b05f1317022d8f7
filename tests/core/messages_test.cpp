/*
 * Checks how messages sent by name find methods on a small tree of objects, and how their
 * arguments are converted. Receiver ties the names to its methods, and its answers go into a log
 * shared by the whole Tree, so one comparison shows who answered and in what order. Errors logged
 * for messages nobody answers are counted apart, through LogCapture.
 */
#include <gtest/gtest.h>

#include "tests/core/recorder.h"

using engine::Engine;
using engine::GameObject;
using engine::SendMessageOptions;
using engine::Value;

namespace {

struct Receiver : engine::Component {
  std::vector<std::string>* log;
  explicit Receiver(std::vector<std::string>* l) : log(l) {}
  void ApplyDamage(float amount) { log->push_back(name() + ":damage " + engine::str(amount)); }
  void Die() { log->push_back(name() + ":die"); }
  void Named(const std::string& text) { log->push_back(name() + ":" + text); }
  // Messages are looked up by these strings, so a method left out here could not be reached by
  // sendMessage.
  static void describe(engine::Methods<Receiver>& m) {
    m.message("ApplyDamage", &Receiver::ApplyDamage);
    m.message("Die", &Receiver::Die);
    m.message("Named", &Receiver::Named);
  }
};

struct Tree {
  // Members are built in this order and destroyed in reverse: the log outlives the engine whose
  // components point to it, and each parent exists before its child is created.
  std::vector<std::string> log;
  Engine e;
  GameObject* root = e.createObject("root");
  GameObject* mid = e.createObject("mid", root);
  GameObject* leaf = e.createObject("leaf", mid);
  Tree() {
    for (GameObject* go : {root, mid, leaf}) go->addComponent<Receiver>(&log);
  }
};

}  // namespace

TEST(Messages, SendReachesEveryComponentOfTheObject) {
  Tree t;
  t.mid->addComponent<Receiver>(&t.log)->setEnabled(false);  // disabled ones receive too
  t.mid->sendMessage("ApplyDamage", 2.5f);
  EXPECT_EQ(t.log, (std::vector<std::string>{"mid:damage 2.5", "mid:damage 2.5"}));
}

TEST(Messages, UpwardsAndBroadcastWalkTheTree) {
  Tree t;
  t.leaf->sendMessageUpwards("Die");
  EXPECT_EQ(t.log, (std::vector<std::string>{"leaf:die", "mid:die", "root:die"}));
  t.log.clear();
  t.root->broadcastMessage("Named", Value("hi"));
  EXPECT_EQ(t.log, (std::vector<std::string>{"root:hi", "mid:hi", "leaf:hi"}));
}

TEST(Messages, InactiveObjectsReceiveNothing) {
  Tree t;
  t.mid->setActive(false);
  test::LogCapture logs;
  t.root->broadcastMessage("Die");
  // The leaf was not switched off itself, but its inactive parent silences it as well.
  EXPECT_EQ(t.log, (std::vector<std::string>{"root:die"}));
  t.leaf->sendMessage("Die", {}, SendMessageOptions::DontRequireReceiver);
  EXPECT_EQ(logs.errors, 0);
}

TEST(Messages, MissingReceiverLogsOnlyWhenRequired) {
  struct Cases {
    SendMessageOptions options;
    int errors;
  };
  for (Cases c : {Cases{SendMessageOptions::RequireReceiver, 1},
                  Cases{SendMessageOptions::DontRequireReceiver, 0}}) {
    Tree t;
    test::LogCapture logs;
    t.leaf->sendMessage("NoSuchMethod", 1, c.options);
    EXPECT_EQ(logs.errors, c.errors);
    EXPECT_TRUE(t.log.empty());
  }
}

TEST(Messages, ArgumentsConvertBetweenNumbers) {
  Tree t;
  t.leaf->sendMessage("ApplyDamage", 3);  // an int reaches a float parameter
  t.leaf->sendMessage("ApplyDamage");     // none reads as zero
  EXPECT_EQ(t.log, (std::vector<std::string>{"leaf:damage 3", "leaf:damage 0"}));
}

TEST(Messages, ReceiverDestroyedInTheSameFrameStillAnswers) {
  Tree t;
  t.e.destroy(t.leaf);
  t.leaf->sendMessage("Die");
  EXPECT_EQ(t.log, (std::vector<std::string>{"leaf:die"}));
  // A handle made after destroy was asked for still turns null once the frame has ended.
  engine::Ref<GameObject> ref(t.leaf);
  t.e.step();
  EXPECT_EQ(ref.get(), nullptr);
}
