/*
 * Works from trigger callbacks. Each physics step onTriggerStay hands the contact to EnterWater,
 * which compares the player's body top and the camera with the surface height. holdBreathState is
 * the latch between the two looks: dive() runs when the head goes under, surface() when it comes
 * up or the player leaves. awake() has to capture the render settings before the first dive,
 * because surface() writes them back. In between, each step moves either the underwater particles
 * or the ripples and wake, while entering adds the splash.
 */
#include "world/water_zone.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/particle_emitter.h"
#include "player/footsteps.h"
#include "player/fps_rigid_body_walker.h"
#include "player/player_weapons.h"
#include "world/emitter_burst.h"
#include "world/prop_sound.h"

using engine::RenderSettings;
using engine::Vec3;

namespace {

constexpr float kUnderwaterVolume = 0.8f;
constexpr float kSurfaceLift = 0.0005f;  // ripples and wake just above the surface
constexpr float kSplashLift = 0.01f;
constexpr float kFastSplashLift = -0.15f;

bool splashingProp(const engine::GameObject& object) {
  for (const char* tag : {"Usable", "Metal", "Wood", "Glass"}) {
    if (object.compareTag(tag)) return true;
  }
  return object.name() == "Chest";
}

}  // namespace

void WaterZone::awake() {
  // The result is ignored here, since EnterWater and splash() resolve the player again when they
  // need it.
  player_.tryResolve();
  auto* source = gameObject().addComponent<engine::AudioSource>();
  source->clip = underwaterSound;
  source->loop = true;
  source->volume = kUnderwaterVolume;
  // The loop has to stay silent until dive() plays it.
  source->playOnAwake = false;
  audioSource = source;
  capture();
  if (engine::ParticleEmitter* ripple = rippleEffect.get()) ripple->emitting = false;
}

// Runs once, from awake(). Fog, ambient light or sun colour changed later in the level is
// therefore replaced by these values at the next surfacing.
void WaterZone::capture() {
  orig.fog = RenderSettings::fog;
  orig.fogColor = RenderSettings::fogColor;
  orig.density = RenderSettings::fogDensity;
  orig.mode = RenderSettings::fogMode;
  orig.start = RenderSettings::fogStartDistance;
  orig.end = RenderSettings::fogEndDistance;
  orig.light = RenderSettings::ambientLight;
  if (const engine::Light* sun = SunlightObj.get()) orig.sun = sun->color;
}

// Read afresh by each callback, so a volume that moves or is resized keeps a correct surface.
// Without a collider the object's own height serves.
float WaterZone::surfaceHeight() const {
  const auto* volume = getComponent<engine::Collider>();
  return volume ? volume->bounds().max().y : transform().position().y;
}

// Switches the component as well as its emission; the ripple emitter, by contrast, only has
// `emitting` toggled and stays enabled.
void WaterZone::setEmitter(engine::ParticleEmitter* emitter, bool on) {
  if (!emitter) return;
  emitter->emitting = on;
  emitter->setEnabled(on);
}

// ---------------------------------------------------------------- the player state test

void WaterZone::onTriggerStay(engine::Collider& other) {
  EnterWater(other);
}

// The body test comes before the camera test, so without a main camera the walker still gets its
// wading and swimming flags while the head state stays as it was.
void WaterZone::EnterWater(engine::Collider& other) {
  if (!other.compareTag("Player") || !player_.resolve("WaterZone")) return;
  FPSRigidBodyWalker* walker = player_.walker();
  engine::Transform* cam = PlayerLink::mainCamera();
  if (!walker) return;
  const float surfaceY = surfaceHeight();
  walker->inWater = true;
  swimState(*walker, other.bounds().max().y, surfaceY);
  if (!cam) return;
  // With the surface at 10 the head counts as under from 9.98 down. The latch makes dive() run
  // once per submersion, while the particles are moved on every step.
  if (cam->position().y + kHeadMargin <= surfaceY) {
    if (!holdBreathState) dive(*walker);
    underwaterParticles(*cam, surfaceY);
  } else {
    if (holdBreathState) {
      // surface() does not touch the walker, so its callers clear this flag themselves.
      walker->holdingBreath = false;
      surface();
    }
    surfaceEffects(*walker, surfaceY);
  }
}

void WaterZone::swimState(FPSRigidBodyWalker& walker, float bodyTop, float surfaceY) {
  if (bodyTop - kSwimDepth > surfaceY) {
    walker.swimming = false;
    return;
  }
  walker.swimming = true;
  // Only leaving the volume clears swimTimeState, so rising to wade and sinking again keeps the
  // first swimStartTime.
  if (!swimTimeState) {
    walker.swimStartTime = engine::Time::time();
    swimTimeState = true;
  }
  walker.belowWater = bodyTop - kBelowDepth <= surfaceY;
}

void WaterZone::dive(FPSRigidBodyWalker& walker) {
  walker.holdingBreath = true;
  walker.diveStartTime = engine::Time::time();
  if (engine::AudioSource* loop = audioSource.get()) loop->play();
  // The list holds the sources of this dive alone; surface() resumes exactly these.
  pausedAmbient.clear();
  for (const auto& ref : aboveWaterAudioSources) {
    engine::AudioSource* source = ref.get();
    // Only what is sounding is paused, so surfacing never starts a source that was silent.
    if (!source || !source->isPlaying()) continue;
    source->pause();
    pausedAmbient.push_back(ref);
  }
  setEmitter(particlesEffect.get(), true);
  if (engine::ParticleEmitter* ripple = rippleEffect.get()) ripple->emitting = false;
  if (PlayerWeapons* weapons = player_.inventory()) {
    // Only red, green and blue are copied, so the flash keeps its own alpha.
    engine::Color& flash = weapons->waterMuzzleFlashColor;
    flash.r = underwaterFogColor.r;
    flash.g = underwaterFogColor.g;
    flash.b = underwaterFogColor.b;
  }
  // These settings are static, not per zone: the whole scene keeps the underwater look until
  // surface() writes `orig` back.
  RenderSettings::fog = underwaterFogEnabled;
  RenderSettings::fogColor = underwaterFogColor;
  RenderSettings::fogDensity = underwaterFogDensity;
  RenderSettings::fogMode = underwaterFogMode;
  RenderSettings::fogStartDistance = underwaterLinearFogStart;
  RenderSettings::fogEndDistance = underwaterLinearFogEnd;
  RenderSettings::ambientLight = underwaterLightColor;
  if (engine::Light* sun = SunlightObj.get()) sun->color = underwaterSunightColor;
  flipSurface(true);
  holdBreathState = true;
}

void WaterZone::surface() {
  if (engine::AudioSource* loop = audioSource.get()) loop->pause();
  for (const auto& ref : pausedAmbient) {
    if (engine::AudioSource* source = ref.get()) source->unPause();
  }
  pausedAmbient.clear();
  setEmitter(particlesEffect.get(), false);
  RenderSettings::fog = orig.fog;
  RenderSettings::fogColor = orig.fogColor;
  RenderSettings::fogDensity = orig.density;
  RenderSettings::fogMode = orig.mode;
  RenderSettings::fogStartDistance = orig.start;
  RenderSettings::fogEndDistance = orig.end;
  RenderSettings::ambientLight = orig.light;
  if (engine::Light* sun = SunlightObj.get()) sun->color = orig.sun;
  flipSurface(false);
  holdBreathState = false;
}

// Only z is replaced, x and y are read back from the plane. Surfacing sets z to 0 rather than to
// an earlier value, so the plane has to lie at z 0 when seen from above.
void WaterZone::flipSurface(bool under) {
  engine::GameObject* plane = waterPlane.get();
  if (!plane || !flipWaterPlane) return;
  waterPlaneRot = plane->transform().eulerAngles();
  waterPlaneRot.z = under ? 180.0f : 0.0f;
  plane->transform().setEulerAngles(waterPlaneRot);
}

void WaterZone::underwaterParticles(const engine::Transform& cam, float surfaceY) {
  engine::ParticleEmitter* particles = particlesEffect.get();
  if (!particles) return;
  const Vec3 c = cam.position();
  // With the surface at 10, `top` is 7.96. A camera at 9 gets the emitter straight below it at
  // 7.96; a camera at 5 gets it 3.25 ahead along its view.
  const float top = surfaceY - kParticleDepth;
  particles->transform().setPosition(c.y >= top ? Vec3(c.x, top, c.z)
                                                : c + cam.forward() * kParticleAhead);
}

void WaterZone::surfaceEffects(const FPSRigidBodyWalker& walker, float surfaceY) {
  const engine::GameObject* body = player_.player();
  if (!body) return;
  const Vec3 at = body->transform().position();
  engine::ParticleEmitter* ripple = rippleEffect.get();
  // Standing still is judged by input, not by speed: a player carried along without pressing
  // anything gets ripples, not a wake.
  if (walker.inputX == 0 && walker.inputY == 0) {
    if (ripple) {
      ripple->emitting = true;
      ripple->transform().setPosition({at.x, surfaceY + kSurfaceLift, at.z});
    }
    return;
  }
  if (ripple) ripple->emitting = false;
  const float now = engine::Time::time();
  // Limits the bursts whatever the physics rate: after one at 2.0 s the next waits until past
  // 2.075 s.
  if (now - splashTrailTime > kWakeInterval) {
    wake(at, surfaceY);
    splashTrailTime = now;
  }
}

void WaterZone::wake(const Vec3& at, float surfaceY) {
  engine::GameObject* holder = splashTrail.get();
  if (!holder) return;
  EmitterBurst burst{
      {at.x, surfaceY, at.z}, {}, 0, kSurfaceLift, EmitterBurst::alongUp(holder->transform())};
  burst.fire(&holder->transform());
}

// ---------------------------------------------------------------- entering and leaving

bool WaterZone::splashes(const engine::Collider& other, float surfaceY) const {
  const engine::GameObject& object = other.gameObject();
  if (object.compareTag("Player")) {
    const FPSRigidBodyWalker* walker = object.getComponent<FPSRigidBodyWalker>();
    // Walking in from a shore, grounded and not jumping, makes no splash.
    return walker && (walker->jumping || !walker->grounded);
  }
  // With the surface at 10 the prop's origin must be above 9.7, so one that touches the volume
  // from deeper down stays quiet.
  return splashingProp(object) && object.transform().position().y > surfaceY - kDropSplashDepth;
}

void WaterZone::onTriggerEnter(engine::Collider& other) {
  const float surfaceY = surfaceHeight();
  if (!splashes(other, surfaceY)) return;
  // A splashing player gets the water state in this same step; one who walks in gets it from
  // onTriggerStay.
  if (other.compareTag("Player")) EnterWater(other);
  splash(other.gameObject(), surfaceY);
}

void WaterZone::splash(const engine::GameObject& object, float surfaceY) {
  const Vec3 at = object.transform().position();
  // A prop may fall in before the player has been resolved. The landing clip belongs to the
  // player's footsteps, so without them the splash is seen but not heard.
  player_.tryResolve();
  if (const Footsteps* steps = player_.footsteps()) prop_sound::playAt(steps->waterLand, at, 1);
  engine::GameObject* holder = waterSplash.get();
  if (!holder) return;
  EmitterBurst burst{{at.x, surfaceY, at.z},
                     "FastSplash",
                     kFastSplashLift,
                     kSplashLift,
                     EmitterBurst::alongUp(holder->transform())};
  burst.fire(&holder->transform());
}

void WaterZone::onTriggerExit(engine::Collider& other) {
  if (!other.compareTag("Player")) return;
  // The next swim then records a new swimStartTime.
  swimTimeState = false;
  if (engine::ParticleEmitter* ripple = rippleEffect.get()) ripple->emitting = false;
  setEmitter(particlesEffect.get(), false);
  // Leaving the volume with the head under (a fast dive through the bottom, a shift of the
  // world) must not keep the underwater look and sound above water.
  if (holdBreathState) surface();
  FPSRigidBodyWalker* walker = player_.walker();
  // The effects, sound and render settings are put back above this check, so they recover even
  // when there is no walker to update.
  if (!walker) return;
  walker->inWater = false;
  walker->swimming = false;
  walker->belowWater = false;
  walker->holdingBreath = false;
  walker->canWaterJump = true;
}
