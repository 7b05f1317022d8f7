#include "sdk/sdk_services.h"

#include "platform/core/log.h"

std::function<void(const std::string&)> SdkServices::showDialog;
std::function<void(const AppConfig&, int, int, PictureArrived, PictureArrived)>
    SdkServices::startChannelInfo;
std::function<void()> SdkServices::repeatReportData;
std::function<void()> SdkServices::startRepeatReportData;

void SdkServices::ShowDialog(const std::string& text) {
  if (showDialog) {
    showDialog(text);
  } else {
    engine::log("提示：" + text);
  }
}

void SdkServices::resetStatics() {
  showDialog = nullptr;
  startChannelInfo = nullptr;
  repeatReportData = nullptr;
  startRepeatReportData = nullptr;
}
