/*
 * Keeps the publishers in one constant table and looks them up by enum member, as a computed
 * index, or by display name, as an ordered search. The pointers handed out lead into that static
 * table, so callers never free them.
 */
#include "adplacements/company_name.h"

namespace {

// Rows must follow the enum without gaps: companyInfo goes by position, so a swapped row would
// yield another publisher's code and name.
const std::array<CompanyInfo, 12> kCompanies{{
    {CompanyName::Qingciwan, "qcw", "青瓷湾", "青瓷湾互动娱乐有限公司"},
    {CompanyName::Yunduanshu, "yds", "云端树", "云端树网络科技有限公司"},
    {CompanyName::Beichenguang, "bcg", "北辰光", "北辰光数字娱乐有限公司"},
    {CompanyName::Linhaiyu, "lhy", "林海屿", "林海屿游戏开发有限公司"},
    {CompanyName::Xinghuoqiao, "xhq", "星火桥", "星火桥信息技术有限公司"},
    {CompanyName::Songfengge, "sfg", "松风阁", "松风阁文化传播有限公司"},
    {CompanyName::Danqingshan, "dqs", "丹青山", "丹青山互娱科技有限公司"},
    {CompanyName::Yuelutai, "ylt", "月露台", "月露台网络有限公司"},
    {CompanyName::Chuanyunjian, "cyj", "穿云箭", "穿云箭游戏科技有限公司"},
    {CompanyName::Mingshatang, "mst", "鸣沙塘", "鸣沙塘数字科技有限公司"},
    {CompanyName::Jinghongyi, "jhy", "惊鸿翼", "惊鸿翼互动网络有限公司"},
    {CompanyName::Hanguangzhu, "hgz", "寒光烛", "寒光烛软件开发有限公司"},
}};

}  // namespace

const std::array<CompanyInfo, 12>& companies() {
  return kCompanies;
}

const CompanyInfo* companyInfo(CompanyName member) {
  // Members count from 1: None gives -1 and is refused, 1 reads slot 0 and 12 reads slot 11.
  const int index = static_cast<int>(member) - 1;
  if (index < 0 || index >= static_cast<int>(kCompanies.size())) return nullptr;
  return &kCompanies[static_cast<std::size_t>(index)];
}

CompanyName companyFromDisplayName(std::string_view displayName) {
  if (displayName.empty()) return CompanyName::None;
  for (const CompanyInfo& c : kCompanies) {
    if (displayName.find(c.shortName) != std::string_view::npos) return c.member;
  }
  return CompanyName::None;
}
