// The publishers this game may ship under: their short codes (folder names of the agreement
// texts) and display names, and the lookup from a display name.
#pragma once

#include <array>
#include <string_view>

enum class CompanyName {
  None = 0,
  Qingciwan = 1,
  Yunduanshu,
  Beichenguang,
  Linhaiyu,
  Xinghuoqiao,
  Songfengge,
  Danqingshan,
  Yuelutai,
  Chuanyunjian,
  Mingshatang,
  Jinghongyi,
  Hanguangzhu,
};

struct CompanyInfo {
  CompanyName member;
  std::string_view code;         // ASCII letters only: it names a folder
  std::string_view shortName;    // what the lookup finds inside a display name
  std::string_view displayName;  // shown on the about panel
};

// The twelve publishers in member order.
const std::array<CompanyInfo, 12>& companies();
// None for None or a value outside the list.
const CompanyInfo* companyInfo(CompanyName member);
// The first publisher, in member order, whose short name occurs in the display name; None when
// none does (an empty name included).
CompanyName companyFromDisplayName(std::string_view displayName);
