// A water volume (a trigger whose top face is the surface). Marks the player wading, swimming
// and under water for the walker; with the head under it turns the fog, ambient light, sun and
// surface to their underwater look, plays the underwater loop and pauses the ambient sources,
// and restores all of it on surfacing or on leaving the water. Splashes on jumping or dropping
// in, ripples around a player standing still, a wake behind one moving.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/render/render_settings.h"
#include "world/player_link.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Light;
class ParticleEmitter;
class Transform;
}  // namespace engine

class FPSRigidBodyWalker;

class WaterZone : public engine::Component {
 public:
  static constexpr float kSwimDepth = 0.6f;    // m: swimming once the body's top is this close
  static constexpr float kBelowDepth = 0.5f;   // m: belowWater once it is this close
  static constexpr float kHeadMargin = 0.02f;  // m the camera must be under the surface
  static constexpr float kParticleDepth = 2.04f;
  static constexpr float kParticleAhead = 3.25f;
  static constexpr float kWakeInterval = 0.075f;   // s between wake bursts
  static constexpr float kDropSplashDepth = 0.3f;  // m: props entering lower make no splash

  engine::AudioClip* underwaterSound = nullptr;  // loop while the head is under
  std::vector<engine::Ref<engine::AudioSource>> aboveWaterAudioSources;  // paused under water
  bool flipWaterPlane = true;
  engine::Ref<engine::GameObject> waterPlane;  // the visible surface
  engine::Ref<engine::ParticleEmitter> rippleEffect;
  engine::Ref<engine::ParticleEmitter> particlesEffect;  // around the camera under water
  engine::Ref<engine::GameObject> waterSplash;  // holder of splash emitters ("FastSplash" lower)
  engine::Ref<engine::GameObject> splashTrail;  // holder of wake emitters
  engine::Ref<engine::Light> SunlightObj;
  engine::Color underwaterSunightColor{0.15f, 0.32f, 0.4f, 1};
  bool underwaterFogEnabled = false;
  engine::FogMode underwaterFogMode = engine::FogMode::Linear;
  engine::Color underwaterFogColor{0.15f, 0.32f, 0.4f, 1};  // also the muzzle flash under water
  engine::Color underwaterLightColor{0.15f, 0.32f, 0.4f, 1};
  float underwaterFogDensity = 0.15f;
  float underwaterLinearFogStart = 0;
  float underwaterLinearFogEnd = 15;

  void awake() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  // The player state test of one physics step (colliders not tagged "Player" are ignored).
  void EnterWater(engine::Collider& other);

  float surfaceHeight() const;  // world height of the volume's top
  bool headUnder() const { return holdBreathState; }

 private:
  struct AboveWater {
    engine::Color sun{0.15f, 0.32f, 0.4f, 1};
    bool fog = true;
    engine::FogMode mode = engine::FogMode::Linear;
    engine::Color fogColor{0.15f, 0.32f, 0.4f, 1};
    engine::Color light{0.15f, 0.32f, 0.4f, 1};
    float density = 0.15f, start = 15, end = 30;
  };

  void capture();
  void swimState(FPSRigidBodyWalker& walker, float bodyTop, float surface);
  void dive(FPSRigidBodyWalker& walker);
  void surface();
  void underwaterParticles(const engine::Transform& cam, float surface);
  void surfaceEffects(const FPSRigidBodyWalker& walker, float surface);
  void wake(const engine::Vec3& at, float surface);
  bool splashes(const engine::Collider& other, float surface) const;
  void splash(const engine::GameObject& object, float surface);
  void flipSurface(bool under);
  static void setEmitter(engine::ParticleEmitter* emitter, bool on);

  AboveWater orig;  // captured at first activation
  bool swimTimeState = false;
  bool holdBreathState = false;
  engine::Ref<engine::AudioSource> audioSource;                 // the underwater loop
  std::vector<engine::Ref<engine::AudioSource>> pausedAmbient;  // paused by the dive, to resume
  engine::Vec3 waterPlaneRot{0};
  float splashTrailTime = 0;
  PlayerLink player_;
};
