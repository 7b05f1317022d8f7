#include "sdk/channel_manager.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/net/base64.h"
#include "platform/net/http_client.h"
#include "platform/net/picture_bytes.h"
#include "platform/net/url_text.h"
#include "sdk/age_sprites.h"
#include "sdk/zentri_call_sdk.h"

std::optional<AppConfig> ChannelManager::m_CurChannelCfg;
ChannelManager* ChannelManager::instance_ = nullptr;

ChannelManager* ChannelManager::Get() {
  if (instance_) return instance_;
  if (!engine::Engine::current()) return nullptr;
  engine::GameObject* go = engine::createObject(kObjectName);
  go->addComponent<ChannelManager>();
  // awake sets instance_, so the result relies on it having run within addComponent.
  return instance_;
}

void ChannelManager::awake() {
  if (!instance_) instance_ = this;
  engine::dontDestroyOnLoad(&gameObject());
}

void ChannelManager::onDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void ChannelManager::resetStatics() {
  instance_ = nullptr;
  m_CurChannelCfg.reset();
}

void ChannelManager::Init(std::optional<AppConfig> settings, int logoHeight, int logoWidth,
                          PictureArrived onLogo, PictureArrived onAgePicture) {
  m_CurChannelCfg = std::move(settings);
  ChannelManager* self = Get();
  if (!self) return;
  self->m_LogoHeight = logoHeight;
  self->m_LogoWidth = logoWidth;
  // The callbacks go in before LoadLogo, which may call the logo one before it returns.
  self->m_OnLogoCome = std::move(onLogo);
  self->m_OnAgeTexCome = std::move(onAgePicture);
  self->LoadLogo();
  if (m_CurChannelCfg) self->startRoutine(self->LoadAgeConfig(m_CurChannelCfg->AGEURL));
}

void ChannelManager::LoadLogo() {
  if (!m_CurChannelCfg) return;
  std::string text;
  for (const std::string& piece : ZentriCallSDK::QelCallIOSBackAppIdCpIdArray()) {
    // Tested before joining, so text never grows past kMaxLogoText; one piece too many drops the
    // whole logo.
    if (text.size() + piece.size() > kMaxLogoText) {
      engine::log("游戏图标的 Base64 文本过长，不加载");
      return;
    }
    text += piece;
  }
  if (text.empty()) return;
  // The logo is the publisher's data: a line says it came and how long it is, not what it is.
  engine::log("----Base64码如下：(共" + std::to_string(text.size()) + "字符)");
  std::optional<std::vector<std::uint8_t>> bytes = engine::net::decodeBase64(text);
  if (!bytes) {
    engine::log("游戏图标不是有效的 Base64 文本，不加载");
    return;
  }
  std::string why;
  engine::TexturePtr logo = engine::net::decodePicture(*bytes, &why);
  if (!logo) {
    engine::log("游戏图标不是图片，不加载：" + why);
    return;
  }
  logo->name = "GameLogo";
  m_GameLogo = logo;
  if (m_OnLogoCome) m_OnLogoCome(m_GameLogo);
}

// url is taken by value: the coroutine keeps its own copy across the wait, so a later Init that
// replaces the settings cannot leave it dangling.
engine::Routine ChannelManager::LoadAgeConfig(std::string url) {
  if (url.empty()) co_return;
  // The notice is shown to players: only a document whose server proved who it is.
  if (!engine::net::isHttpsUrl(url)) {
    engine::log("适龄提示的地址不是 https，不下载");
    co_return;
  }
  engine::net::HttpRequest request;
  request.url = url;
  request.httpsOnly = true;
  request.maxBodyBytes = 64u << 10;
  engine::net::HttpTransferPtr transfer = engine::net::HttpClient::send(std::move(request));
  co_await engine::net::waitFor(transfer);
  const engine::net::HttpResponse& answer = transfer->response();
  if (!answer.completed) {
    engine::log("适龄提示下载失败：" + answer.error);
    co_return;
  }
  std::string why;
  std::optional<AgeConfig> config = readAgeConfig(answer.body, &why);
  if (!config) {
    engine::log("适龄提示不是有效的 JSON：" + why);
    co_return;
  }
  // Must be set before GetAgeTex, which returns null without it.
  m_CurAgeCfg = std::move(*config);
  engine::TexturePtr picture = GetAgeTex();
  // picture is null for an age without a sprite, and the callback gets it all the same.
  if (m_OnAgeTexCome) m_OnAgeTexCome(picture);
}

engine::TexturePtr ChannelManager::GetAgeTex() {
  ChannelManager* self = instance_;
  if (!self || !self->m_CurAgeCfg) return nullptr;
  // The sprite is kept after the first load; a failed one stays null, so the next call tries again
  // and logs again.
  if (!self->m_AgeSprite) {
    const std::string path = sdk::ageSpritePath(self->m_CurAgeCfg->data.age);
    self->m_AgeSprite = sdk::loadAgeSprite(path);
    if (!self->m_AgeSprite) engine::logError("图片加载失败，请检查路径-----" + path);
  }
  return self->m_AgeSprite;
}

std::string ChannelManager::GetAgeInfo() {
  ChannelManager* self = instance_;
  return self && self->m_CurAgeCfg ? self->m_CurAgeCfg->data.info : std::string();
}

std::string ChannelManager::GetGameName() {
  return m_CurChannelCfg ? m_CurChannelCfg->GAMENAME : std::string();
}

engine::TexturePtr ChannelManager::GetGameLoGo() {
  return instance_ ? instance_->m_GameLogo : nullptr;
}

std::string ChannelManager::GetCopyright(bool oneLine) {
  if (!m_CurChannelCfg) {
    engine::logError("当前渠道配置为空--------");
    return {};
  }
  const AppConfig& c = *m_CurChannelCfg;
  std::string text;
  // A filled CBWH selects the long form, and oneLine is then ignored.
  if (!c.CBWH.empty()) {
    text = "著作权人:{0}  软著登记号:{1}\n出版单位名称:{2}  审批文号:{3}\n出版物号:{4}";
  } else if (oneLine) {
    text = "著作权人:{0}  软著登记号:{1}";
  } else {
    text = "著作权人:{0}\n软著登记号:{1}";
  }
  // One pass per placeholder in order, so a value that itself reads "{1}" stays as it is.
  std::string out;
  // The order is the placeholder numbering: {0} is ZZQR and {4} is CBWH.
  const std::string* values[] = {&c.ZZQR, &c.RZDJNum, &c.CBDW, &c.SPWH, &c.CBWH};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
        text[i + 1] <= '4') {
      out += *values[text[i + 1] - '0'];
      // With the loop's ++i this passes all three characters of a placeholder such as "{1}".
      i += 2;
    } else {
      out += text[i];
    }
  }
  // Get may create the manager here; the text is returned even when there is none to store it.
  if (ChannelManager* self = Get()) self->m_Copyright = out;
  return out;
}
