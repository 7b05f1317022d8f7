// The ad manager's configuration download: the request, the POST and the answer.
#include "platform/core/log.h"
#include "platform/net/http_client.h"
#include "sdk/ad_config_download.h"
#include "sdk/ad_config_reader.h"
#include "sdk/ad_config_request.h"
#include "sdk/app_config.h"
#include "sdk/my_ads_manager.h"
#include "sdk/sdk_base64.h"
#include "sdk/zentri_call_sdk.h"

// InitAdConfig puts these ids into its request, so they must be filled in first, here or by
// InitAPPConfig. Unreadable settings leave the previous ids in place.
void MyAdsManager::TakeChannelIds() {
  std::optional<AppConfig> config = readAppConfig(ZentriCallSDK::QelCallIOSBackAppIdCpId());
  if (!config) return;
  m_AppID = config->APPID;
  m_CPID = config->CPID;
  m_OAID = config->OAID;
}

void MyAdsManager::InitAdConfig() {
  if (m_adcfUrl.empty()) {
    engine::log("广告配置服务器地址为空，不下载");
    return;
  }
  // The request names the device: it is encoded and sent, never logged.
  startRoutine(
      PostAdUrl(MySDKCLL::Base64::base64encode(sdk::adConfigRequestText(m_CPID, m_AppID, m_OAID))));
}

// The text is taken by value because a coroutine keeps its own copy of such a parameter; a
// reference to the caller's temporary could dangle once the routine runs later.
engine::Routine MyAdsManager::PostAdUrl(std::string encodedRequest) {
  engine::net::HttpRequest request;
  request.method = engine::net::HttpMethod::Post;
  request.url = m_adcfUrl;
  request.httpsOnly = true;
  request.body = std::move(encodedRequest);
  request.headers = {{sdk::kAdConfigEncodingHeader, sdk::kAdConfigEncoding}};
  request.timeoutMs = AdConfigDownload::timeoutMs();
  // Caps the answer at 1048576 bytes, so a faulty server cannot make the game buffer an endless
  // body.
  request.maxBodyBytes = 1u << 20;
  engine::net::HttpTransferPtr transfer = engine::net::HttpClient::send(std::move(request));
  // The routine is suspended here without blocking the frame; the response is read only after the
  // transfer has ended.
  co_await engine::net::waitFor(transfer);
  ApplyAdConfigAnswer(transfer->response());
}

void MyAdsManager::ApplyAdConfigAnswer(const engine::net::HttpResponse& answer) {
  // A transfer that never completed has an error text to log, a completed one has a status, so the
  // two cases are told apart below.
  if (!answer.completed || answer.status != 200) {
    engine::logError("---------请求错误");
    engine::log(answer.completed ? "广告配置服务器回答状态 " + std::to_string(answer.status)
                                 : "广告配置下载失败：" + answer.error);
    return;
  }
  std::string error;
  std::optional<std::string> json = sdk::decodeAdConfigAnswer(answer.body, &error);
  if (!json) {
    engine::logError(error);
    return;
  }
  std::optional<AdConfig> config = sdk::readAdConfig(*json, &error);
  if (!config) {
    engine::logError("广告配置不是有效的 JSON：" + error);
    return;
  }
  // Assigned last, once decoding and reading have both succeeded. States that GetAdState has
  // already cached are not refreshed by it.
  m_CurAdCfg = std::move(*config);
  engine::log("广告配置已更新：" + std::to_string(m_CurAdCfg->ADList.size()) + " 个广告位");
}
