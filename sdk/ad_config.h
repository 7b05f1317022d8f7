// The downloaded ad configuration: placements with availability, interval and banner geometry.
#pragma once

#include <string>
#include <vector>

// One id entry of a placement; kept, not read.
struct IDSItem {
  std::string ID, AP, EF, FR, BV;
};

// One placement. Every field is text as the server sends it.
struct ADItem {
  std::string ID;   // placement id, a decimal number
  std::string AD;   // availability ("1"/"3" show)
  std::string TI;   // refresh interval, seconds
  std::string BSP;  // banner edge offset, pixels
  std::string BWP;  // banner width, percent of the screen width ("0": 60)
  std::string BHP;  // banner height, percent of the screen height ("0": 15)
  std::string FS, PB, SP, BW, NT, ACL, ALSF, ECCT, ECL, EBH, EBW, DF, TCT, RDI, IND, SOS, SOT,
      SOSXS, SWAPXS, FAKEXS, REALXS, FAKEXP;
  std::vector<IDSItem> IDS;
};

// The switches of the whole configuration; kept, not read.
struct AdConfigSwitches {
  std::string AD, FAKEX, FAKEXN, FAKEXSS, InOneSS, ISBE, LCP, RDILD, REALX, SOSX, SWAPX;
};

struct AdConfig {
  AdConfigSwitches CONF;
  std::vector<ADItem> ADList;  // server order; a lookup takes the first match
};
