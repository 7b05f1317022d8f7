#include "adplacements/initialize_sdk.h"

#include "platform/core/engine.h"

void InitializeSDK::start() {
  invoke("ShowLoading", 1.0f);
}

void InitializeSDK::update() {
  // An interstitial may have stopped game time while the notice was up.
  if (engine::Time::timeScale() == 0.0f) engine::Time::setTimeScale(1.0f);
}

void InitializeSDK::ShowLoading() {
  if (engine::GameObject* notice = Notice.get()) notice->setActive(false);
  if (engine::GameObject* loading = Loading.get()) loading->setActive(true);
  engine::loadScene("mainmenu");
}
