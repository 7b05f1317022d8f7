// The publisher data of this build turned into what the compliance screens show: the game's
// name and logo, the copyright text and the age rating with its picture.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/render/texture.h"
#include "sdk/age_config.h"
#include "sdk/app_config.h"
#include "sdk/sdk_services.h"

class ChannelManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "ChannelManager";
  static constexpr std::size_t kMaxLogoText = 4u << 20;  // characters of Base64; more is refused

  static std::optional<AppConfig> m_CurChannelCfg;  // none until the plugin's settings came

  engine::TexturePtr m_GameLogo;
  std::string m_Copyright;
  std::optional<AgeConfig> m_CurAgeCfg;
  engine::TexturePtr m_AgeSprite;  // cached once loaded
  PictureArrived m_OnLogoCome;
  PictureArrived m_OnAgeTexCome;
  int m_LogoHeight = 0;
  int m_LogoWidth = 0;

  // Created on first access, on an object named "ChannelManager" that survives scene loads.
  static ChannelManager* Get();

  // Keeps the settings, the logo size and callbacks, loads the logo and, with settings, starts
  // the age-rating download.
  static void Init(std::optional<AppConfig> settings, int logoHeight, int logoWidth,
                   PictureArrived onLogo, PictureArrived onAgePicture);
  // The copyright text: the long three-line form when CBWH is set, else holder and number on
  // one line or two. Empty (with an error line) without settings.
  static std::string GetCopyright(bool oneLine);
  static std::string GetGameName();
  static engine::TexturePtr GetGameLoGo();
  static std::string GetAgeInfo();
  // The picture of the rating's age, loaded once; none without an age document.
  static engine::TexturePtr GetAgeTex();

  void awake() override;
  void onDestroy() override;

  static void resetStatics();

 private:
  void LoadLogo();
  engine::Routine LoadAgeConfig(std::string url);
  static ChannelManager* instance_;
};
