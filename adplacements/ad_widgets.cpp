/*
 * Each call here just records its own method name as an ad call and changes no widget state.
 */
#include "adplacements/native_ad_ctl.h"
#include "adplacements/set_kong_tou.h"
#include "sdk/ad_call_log.h"

void NativeAdCtl::showNative() {
  sdk::recordAdCall("showNative");
}
void NativeAdCtl::CloseNative() {
  sdk::recordAdCall("CloseNative");
}

void setKongTou::setHaoPingPanle() {
  sdk::recordAdCall("setHaoPingPanle");
}
