// A record of every ad operation the game asked the ad manager for, in order, so runs and
// tests can check them (what the plugin then did is in its own record).
#pragma once

#include <string>
#include <vector>

namespace sdk {

// Entries read like "ShowInsertAd 121", "ShowBanner 1", "CloseBanner", "ShowAVideo 50".
std::vector<std::string>& adCallLog();
void recordAdCall(std::string entry);

}  // namespace sdk
