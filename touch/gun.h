// One rifle of the scoped-rifle rig: its fire, bolt, reload and zoom cycle, the bullets and
// shells it spawns, its sway, and the crosshair or scope overlay it draws.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/render/texture.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class GUITexture;
}  // namespace engine

namespace touch {

class FPSController;

class Gun : public engine::Component {
 public:
  // gunState values.
  static constexpr int kReady = 0;
  static constexpr int kCooling = 1;  // after a shot, before the bolt
  static constexpr int kBolt = 2;
  static constexpr int kReloadAsked = 3;
  static constexpr int kReloading = 4;

  float originalWidth = 1024;  // reference canvas of the scope overlay
  float originalHeight = 768;
  engine::Vec3 scale{1.0f};  // screen size over the reference canvas
  bool Active = true;        // the selected rifle
  engine::Prefab Bullets;    // spawned per shot; its own components decide what it hits
  float LifeTimeBullet = 5;  // seconds
  engine::Prefab Shell;
  engine::Ref<engine::GameObject> ShellSpawn;
  engine::Ref<engine::GameObject> NormalCamera;  // the view camera: field of view and overlay
  float FireRate = 0.2f;                         // seconds between shots at least
  float KickPower = 10;                          // degrees of recoil pitch
  std::vector<float> ZoomFOVLists;               // fields of view of the zoom steps, degrees
  int IndexZoom = 0;
  float CooldownTime = 0.8f;  // seconds after a shot before the bolt is worked
  float BoltTime = 0.35f;     // normalised time of the bolt clip at which the shell flies out
  engine::TexturePtr CrosshairImg;
  engine::TexturePtr CrosshairZoom;
  bool HideGunWhileZooming = true;
  engine::AudioClip* SoundGunFire = nullptr;
  engine::AudioClip* SoundBoltEnd = nullptr;
  engine::AudioClip* SoundBoltStart = nullptr;
  engine::AudioClip* SoundReloadStart = nullptr;
  engine::AudioClip* SoundReloadEnd = nullptr;
  engine::AudioClip* bgSound = nullptr;       // kept for scene data
  engine::AudioClip* Button_Audio = nullptr;  // kept for scene data
  float MouseSensitive = 1;                   // look sensitivity at the hip
  bool Zooming = false;
  bool SemiAuto = false;     // chambers at once after a shot, no bolt
  bool InfinityAmmo = true;  // reloads take nothing from AmmoPack
  int BulletNum = 1;
  int Clip = 30;  // cartridges in the magazine
  int ClipSize = 30;
  int AmmoIn = 1;  // cartridges chambered, ready to fire
  int AmmoPack = 90;
  int AmmoPackMax = 90;
  float MouseSensitiveZoom = 0.5f;
  bool boltout = false;  // this bolt cycle's shell is out
  float timefire = 0;
  float cooldowntime = 0;
  int gunState = kReady;
  engine::Ref<engine::AudioSource> audiosource;
  float fovTemp = 60;                     // the hip field of view
  engine::Quat rotationTemp{1, 0, 0, 0};  // rest pose
  engine::Vec3 positionTemp{0.0f};
  std::string IdlePose = "Idle";
  std::string ShootPose = "Shoot";
  std::string ReloadPose = "Reload";
  std::string BoltPose = "Bolt";
  engine::Ref<FPSController> FPSmotor;

  static void describe(engine::Methods<Gun>& m);

  void SetActive(bool active);
  void Shoot();
  void Zoom() { Zooming = !Zooming; }
  void ZoomDelta(bool plus);
  void Reload() { gunState = kReloadAsked; }

  // Cartridges one working of the bolt chambers for a stored "Gun" (1 for unknown values).
  static int cartridgesPerBolt(int gun);
  // The zoom step in use, within the list (0 for an empty list).
  int zoomStep() const;
  // How far the named clip has played, 0..1; 1 once it has ended or when there is none, so a
  // cycle never waits for a clip that cannot finish.
  float clipProgress(const std::string& clip) const;
  engine::Camera* viewCamera() const;
  // Whether the scope's picture is up now.
  bool scopeShown() const;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onGUI() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void runCycle();
  void ready();
  void bolt();
  void reloadAsked();
  void reloading();
  void followZoom();
  void spawnBullets();
  void ejectShell();
  void play(engine::AudioClip* clip);
  void crossFade(const std::string& clip, float seconds);
  void restart(const std::string& clip);
  engine::Animation* animation() const;
  // The scope's picture and the dark sides beside it are screen pictures under the touch
  // controls, so the fire and zoom buttons stay in sight through the scope.
  void makeScope();
  void showScope(bool shown);

  engine::Ref<engine::GUITexture> scopeLens_, scopeSideA_, scopeSideB_;
  mutable bool warnedClip_ = false;
};

}  // namespace touch
