// The about panel: the publisher's user agreement ("yhxy") and privacy policy ("yszc"), read
// from text files under a base folder (or an https address) named by the publisher's code.
#pragma once

#include <string>

#include "adplacements/company_name.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class RectTransform;
class Transform;
class UIText;
}  // namespace engine

class AboutCompanyName : public engine::Component {
 public:
  static bool isOpen;  // the about panel is open (process-wide)

  engine::Ref<engine::UIText> company;  // the publisher's name
  engine::Ref<engine::UIText> yh;       // the user agreement
  engine::Ref<engine::UIText> ys;       // the privacy policy
  engine::Ref<engine::GameObject> iphon;
  CompanyName companyName = CompanyName::None;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<engine::RectTransform> _ysRect;  // scroll contents of the two texts
  engine::Ref<engine::RectTransform> _yhRect;
  std::string textFolder;  // set: the texts of companyName are loaded from it when first shown

  // Fetches base + publisher + "/yhxy.txt" and ".../yszc.txt". The publisher must be a plain
  // folder name (letters, digits, "_", "-"), so the files stay inside the base folder.
  void Load(const std::string& path, const std::string& publisher);
  void OpenBool() { isOpen = true; }
  void HideBool();
  void FF() { isOpen = false; }
  void OnMoreBtnClick();
  engine::Routine ChangeSize();
  engine::Routine GetPhotos(std::string base, std::string name);

  void start() override;

  static bool isPlainFolderName(const std::string& name);
  // Where an address is read from: an https address as it is, anything else under the asset
  // folder (relative) or as given (absolute).
  static std::string localPathOf(const std::string& address);

  static void describe(engine::Methods<AboutCompanyName>& m) {
    m.message("OpenBool", &AboutCompanyName::OpenBool);
    m.message("HideBool", &AboutCompanyName::HideBool);
    m.message("FF", &AboutCompanyName::FF);
    m.message("OnMoreBtnClick", &AboutCompanyName::OnMoreBtnClick);
    m.routine("ChangeSize", &AboutCompanyName::ChangeSize);
  }
};
