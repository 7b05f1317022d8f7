// The store pages the menu opens (deployment settings): the game's own page, for a rating, and
// the maker's page of other games.
#pragma once

#include <string>

namespace store_pages {

// The app store's page of this app's identifier.
std::string rateUrl();
// FPS_MORE_GAMES_URL of the build.
std::string moreGamesUrl();

}  // namespace store_pages
