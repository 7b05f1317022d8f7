/*
 * Builds the addresses afresh on each call, the rating one from the running app's identifier.
 */
#include "frontend/store_pages.h"

#include "platform/app/application.h"

namespace store_pages {

std::string rateUrl() {
  return "market://details?id=" + engine::Application::identifier();
}

std::string moreGamesUrl() {
  return FPS_MORE_GAMES_URL;
}

}  // namespace store_pages
