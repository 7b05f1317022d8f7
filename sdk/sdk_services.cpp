/*
 * Routes dialogs and channel start-up to a hook when one is set, and otherwise to the real
 * managers. The hooks are static, so one assignment affects every caller until resetStatics clears
 * it.
 */
#include "sdk/sdk_services.h"

#include "platform/core/log.h"
#include "sdk/channel_manager.h"
#include "sdk/dialog_mgr.h"
#include "sdk/usage_reports.h"

std::function<void(const std::string&)> SdkServices::showDialog;
std::function<void(const AppConfig&, int, int, PictureArrived, PictureArrived)>
    SdkServices::startChannelInfo;

// Falls through in order: hook, then the dialog manager if one exists, then the log, so the text
// is not lost when there is no dialog to show it.
void SdkServices::ShowDialog(const std::string& text) {
  if (showDialog) {
    showDialog(text);
  } else if (DialogMgr* dialog = DialogMgr::Get()) {
    dialog->ShowDialog(text);
  } else {
    engine::log("提示：" + text);
  }
}

void SdkServices::StartChannelInfo(const AppConfig& settings, int logoHeight, int logoWidth,
                                   PictureArrived onLogo, PictureArrived onAgePicture) {
  if (startChannelInfo) {
    startChannelInfo(settings, logoHeight, logoWidth, std::move(onLogo), std::move(onAgePicture));
  } else {
    ChannelManager::Init(settings, logoHeight, logoWidth, std::move(onLogo),
                         std::move(onAgePicture));
  }
}

// Also resets the classes behind the fallbacks and the usage reports, so one call covers this
// layer.
void SdkServices::resetStatics() {
  showDialog = nullptr;
  startChannelInfo = nullptr;
  DialogMgr::resetStatics();
  ChannelManager::resetStatics();
  UsageReports::resetStatics();
}
