// A record of every ad request the game made, in order, so runs and tests can check them.
#pragma once

#include <string>
#include <vector>

namespace sdk {

// Entries read like "ShowInsertAd 121", "CloseBanner", "CloseNative", "setHaoPingPanle".
std::vector<std::string>& adCallLog();
void recordAdCall(std::string entry);

}  // namespace sdk
