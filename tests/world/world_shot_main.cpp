// Manual look at the world's props in the battle level (not a test): the battle scene, with the
// player put at a spot and a view, and optionally a prop damaged a few frames before the end.
//   xvfb-run -a -s '-screen 0 1280x720x24' world_shot --scene WorldShot --frames 120 --dt 0.0166
//       --at X,Y,Z --look YAW,PITCH [--hit NAME:FRAME] [--calm] --screenshot OUT.png
#include <cstdio>
#include <sstream>
#include <string>

#include "platform/app/app_runner.h"
#include "platform/app/extra_options.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "player/smooth_mouse_look.h"
#include "scenes/game_scenes.h"

namespace {

struct Shot {
  engine::Vec3 at{0, 1.2f, 0};
  float yaw = 0, pitch = 0;
  std::string hit;  // object sent "ApplyDamage" 500
  int hitFrame = -1;
  bool calm = false;  // no soldiers: nobody shoots the player while the picture is taken
};

Shot& shot() {
  static Shot s;
  return s;
}

bool floats(const std::string& text, float* out, int count) {
  std::stringstream in(text);
  for (int i = 0; i < count; ++i) {
    if (!(in >> out[i])) return false;
    if (i + 1 < count && in.get() != ',') return false;
  }
  return true;
}

// Holds the player at the spot (the mission controller places the player in the level's first
// second) and turns the look there; damages the named prop at its frame.
class ShotDirector : public engine::Component {
 public:
  void update() override {
    const int frame = engine::Time::frameCount();
    if (frame < 90) place();
    if (shot().calm) {
      for (engine::GameObject* soldier : engine::findGameObjectsWithTag("Flesh")) {
        soldier->setActive(false);
      }
    }
    if (frame == shot().hitFrame) {
      if (engine::GameObject* target = engine::find(shot().hit)) {
        target->sendMessage("ApplyDamage", 500.0f);
      } else {
        std::fprintf(stderr, "world_shot: no object \"%s\"\n", shot().hit.c_str());
      }
    }
  }

 private:
  void place() {
    if (engine::GameObject* body = engine::find("Player")) {
      body->transform().setPosition(shot().at);
      if (auto* rb = body->getComponent<engine::Rigidbody>()) rb->setVelocity({0, 0, 0});
    }
    if (engine::GameObject* look = engine::find("CameraObj")) {
      if (auto* mouse = look->getComponent<SmoothMouseLook>()) {
        mouse->rotationX = shot().yaw;
        mouse->rotationY = shot().pitch;
      }
    }
  }
};

void addOptions() {
  engine::addExtraOption(
      {"--at", "X,Y,Z", "where the player's body is held", [](const std::string& v) {
         float p[3];
         if (!floats(v, p, 3)) return std::string("--at needs X,Y,Z");
         shot().at = {p[0], p[1], p[2]};
         return std::string();
       }});
  engine::addExtraOption({"--look", "YAW,PITCH", "the view, degrees", [](const std::string& v) {
                            float a[2];
                            if (!floats(v, a, 2)) return std::string("--look needs YAW,PITCH");
                            shot().yaw = a[0];
                            shot().pitch = a[1];
                            return std::string();
                          }});
  engine::addExtraOption(
      {"--hit", "NAME:FRAME", "damage a prop at a frame", [](const std::string& v) {
         const auto colon = v.rfind(':');
         if (colon == std::string::npos) return std::string("--hit needs NAME:FRAME");
         shot().hit = v.substr(0, colon);
         shot().hitFrame = std::stoi(v.substr(colon + 1));
         return std::string();
       }});
  engine::addExtraOption({"--calm", "", "take the soldiers away", [](const std::string&) {
                            shot().calm = true;
                            return std::string();
                          }});
}

}  // namespace

int main(int argc, char** argv) {
  addOptions();
  engine::GameDefinition game;
  game.appName = "fps";
  game.startScene = "WorldShot";
  game.registerScenes = [](engine::Engine& engine) {
    scenes::registerGameScenes(engine);
    engine.registerScene("WorldShot", [](engine::Scene& s) {
      scenes::buildBattleScene(s);
      s.createObject("ShotDirector")->addComponent<ShotDirector>();
    });
  };
  return engine::runMain(argc, argv, game);
}
