// The compliance panel, the about panel with the publishers' texts, and the text scroll area.
#include <gtest/gtest.h>

#include <fstream>

#include "adplacements/about_company_name.h"
#include "adplacements/company_name.h"
#include "adplacements/compliance_panels.h"
#include "adplacements/scroll_text.h"
#include "adplacements/set_default.h"
#include "platform/bridge/plugin_registry.h"
#include "platform/core/assets.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_text.h"
#include "platform/gui/ui_toggle.h"
#include "sdk/ad_call_log.h"
#include "sdk/zentri_call_sdk.h"
#include "tests/sdk_config/sdk_config_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

// Opens the scene that buildComplianceScene makes and presses its buttons by object name. Plugin
// answers have to be set before open(), since the panel has already run a frame when it returns.
class CompliancePanel : public SdkConfigTest {
 protected:
  CompliancePanel() { e.registerScene("Compliance", placements::buildComplianceScene); }
  void open() {
    e.loadSceneNow("Compliance");
    e.step();
    panel_ = e.find("CompliancePanel");
    ASSERT_TRUE(panel_);
  }
  engine::GameObject* panel() { return panel_; }
  setDefault* ctl() { return panel()->getComponent<setDefault>(); }
  void press(const char* name) {
    engine::GameObject* go = e.find(name);
    ASSERT_TRUE(go) << name;
    go->getComponent<engine::UIButton>()->onClick.invoke();
  }
  // Keeps only the two age notice codes, in order, so other requests of the panel do not disturb
  // the comparison.
  std::vector<std::string> ageRequests() const {
    std::vector<std::string> out;
    for (const std::string& r : plugin->requests) {
      if (r == "904" || r == "905") out.push_back(r);
    }
    return out;
  }

 private:
  engine::GameObject* panel_ = nullptr;
};

// Code 904 goes out when the panel shows and 905 when it hides. Opening gives 904 and the delayed
// refresh another 904; the first round adds 905 and 904, and the second only 905, because the
// panel then stays hidden.
TEST_F(CompliancePanel, TheAgeNoticeFollowsThePanelsVisibility) {
  open();
  stepSeconds(1.1);  // the delayed refresh asks once more
  for (int i = 0; i < 2; ++i) {
    panel()->setActive(false);
    e.step();
    if (i == 0) {
      panel()->setActive(true);
      e.step();
    }
  }
  EXPECT_EQ(ageRequests(), (std::vector<std::string>{"904", "904", "905", "904", "905"}));
}

TEST_F(CompliancePanel, WithoutThePluginTheOptionalPartsStayHidden) {
  engine::PluginRegistry::clear();
  // The bridge keeps this static apart from the registry, so both are emptied, and before open()
  // lets the panel ask.
  ZentriCallSDK::QelPlugin.reset();
  open();
  EXPECT_FALSE(ctl()->m_GDJC->activeSelf());
  EXPECT_FALSE(ctl()->m_curToggle->gameObject().activeSelf());
  EXPECT_TRUE(ctl()->m_btnYSXYwithTip->activeSelf());
  EXPECT_EQ(ctl()->m_JkggText->text, "著作权人:\n软著登记号:");  // the build's own settings
}

// Both optional parts show once the plugin answers "1" to 400 and 902. The press ticks the box and
// sends 911 at once; the button with the reminder is gone after one more frame.
TEST_F(CompliancePanel, ThePrivacyButtonTicksTheBoxAndOpensThePolicy) {
  plugin->states = {{"400", "1"}, {"902", "1"}};
  open();
  EXPECT_TRUE(ctl()->m_GDJC->activeSelf());
  ASSERT_TRUE(ctl()->m_curToggle->gameObject().activeSelf());
  EXPECT_FALSE(ctl()->m_curToggle->isOn());
  EXPECT_TRUE(ctl()->m_btnYSXYwithTip->activeSelf());
  press("Privacy");
  EXPECT_TRUE(ctl()->m_curToggle->isOn());
  EXPECT_EQ(plugin->requests.back(), "911");
  e.step();
  EXPECT_FALSE(ctl()->m_btnYSXYwithTip->activeSelf());
}

// Checked on both sides of the limit: still up at 1.9 s, gone at 2.1 s.
TEST_F(CompliancePanel, TheReminderShowsForTwoSeconds) {
  open();
  press("EnterWithTip");
  EXPECT_TRUE(ctl()->m_tipYSXY->activeSelf());
  stepSeconds(1.9);
  EXPECT_TRUE(ctl()->m_tipYSXY->activeSelf());
  stepSeconds(0.2);
  EXPECT_FALSE(ctl()->m_tipYSXY->activeSelf());
}

// The interstitial is logged at the press, but its plugin request is looked for only 2.1 s later.
// A check on requests right after the press would depend on that delay.
TEST_F(CompliancePanel, MoreGamesAndTheGunScreenInterstitial) {
  plugin->states = {{"902", "1"}, {"118", "1"}};
  open();
  press("MoreGames");
  EXPECT_EQ(plugin->requests.back(), "902");
  press("Guns");
  EXPECT_EQ(sdk::adCallLog().back(), "ShowInsertAd 118");
  stepSeconds(2.1);
  EXPECT_EQ(plugin->requests.back(), "118");
}

// ZZQR and RZDJNum in the plugin's JSON take the place of the build's empty values. The panel uses
// the two-line form of the text.
TEST_F(CompliancePanel, TheCopyrightComesFromTheChannelSettings) {
  plugin->channelJson =
      R"({"APPID":"1","CPID":"2","OAID":"3","ZZQR":"某公司","RZDJNum":"2023SR1"})";
  open();
  EXPECT_EQ(ctl()->m_JkggText->text, "著作权人:某公司\n软著登记号:2023SR1");
}

TEST_F(CompliancePanel, TheAboutButtonOpensThePublishersTexts) {
  const std::string previous = engine::assetRoot();
  // Asset paths are relative to the root, so the root is the folder that holds the texts folder.
  // The setting is shared by the whole process, hence the restore at the end.
  engine::setAssetRoot(std::filesystem::path(FPS_BUILD_TEXTS_DIR).parent_path().string());
  open();
  press("About");
  // finishTransfers() waits first and steps afterwards, so the panel gets a frame to ask for its
  // texts before the wait.
  e.step();
  finishTransfers();
  auto* about = e.findObjectOfType<AboutCompanyName>();
  ASSERT_TRUE(about);
  EXPECT_TRUE(AboutCompanyName::isOpen);
  EXPECT_EQ(about->company->text, companyInfo(about->companyName)->displayName);
  // rfind with position 0 can match only at the start, so this is a prefix check.
  EXPECT_EQ(about->yh->text.rfind("用户协议", 0), 0u) << about->yh->text.substr(0, 40);
  EXPECT_EQ(about->ys->text.rfind("隐私政策", 0), 0u);
  press("Close");
  // The panel closes with a delay, so isOpen is read 1.1 s after the press.
  stepSeconds(1.1);
  EXPECT_FALSE(AboutCompanyName::isOpen);
  engine::setAssetRoot(previous);
}

// Builds the about component with just its two labels and points the asset root at the test's own
// folder. Both labels start as "keep", which tells a label nobody touched from one that a failed
// load emptied.
class AboutTexts : public SdkConfigTest {
 protected:
  AboutTexts() {
    engine::GameObject* go = e.createObject("About");
    about = go->addComponent<AboutCompanyName>();
    // Each pair carries the address of a label field, so one loop can create both labels and fill
    // both fields.
    for (auto [name, ref] : {std::pair{"Yh", &about->yh}, std::pair{"Ys", &about->ys}}) {
      auto* label = e.createObject(name, go)->addComponent<engine::UIText>();
      label->text = "keep";
      *ref = label;
    }
    previousRoot = engine::assetRoot();
    engine::setAssetRoot(tempDir().string());
  }
  // Runs before the base destructor, which deletes the folder the root points to.
  ~AboutTexts() override { engine::setAssetRoot(previousRoot); }
  // The path is relative to the asset root, and folders on the way are created because ofstream
  // does not make them.
  void write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = tempDir() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  AboutCompanyName* about = nullptr;
  std::string previousRoot;
};

TEST_F(AboutTexts, LoadReadsBothTextsFromThePublishersFolder) {
  write("texts/P/yhxy.txt", "用户协议\n第一条");
  write("texts/P/yszc.txt", "隐私政策\n第一条");
  LogCapture logs;
  about->Load("texts/", "P");
  finishTransfers();
  EXPECT_TRUE(logs.contains("info==texts/P/yhxy.txt"));
  EXPECT_TRUE(logs.contains("info==texts/P/yszc.txt"));
  EXPECT_EQ(about->yh->text, "用户协议\n第一条");
  EXPECT_EQ(about->ys->text, "隐私政策\n第一条");
}

// The file outside the texts folder really exists, so "../secret" would load it if the code were
// simply joined to the path. Every refused code must stop before the read: no "info==" line, and
// the label keeps its text.
TEST_F(AboutTexts, APublisherCodeCannotLeaveItsFolder) {
  write("secret/yhxy.txt", "not an agreement");
  LogCapture logs;
  for (const char* code : {"../secret", "P/../../secret", "", "..", "/secret", "a b", "P\\x"}) {
    about->Load("texts/", code);
  }
  finishTransfers();
  EXPECT_FALSE(logs.contains("info=="));
  EXPECT_EQ(about->yh->text, "keep");
}

// One text that fails does not hold back the other. The failed label goes from "keep" to empty,
// unlike a refused code, which leaves it alone.
TEST_F(AboutTexts, AFileThatCannotBeReadLeavesTheLabelEmpty) {
  write("texts/P/yhxy.txt", "用户协议");
  about->Load("texts/", "P");
  finishTransfers();
  EXPECT_EQ(about->yh->text, "用户协议");
  EXPECT_EQ(about->ys->text, "");
}

// Base address, code and name are joined as for local files, giving /P/yhxy.txt. The second load
// goes to plain http on the same port and must clear the label, so the text loaded before does not
// stay.
TEST_F(AboutTexts, TextsAtAnHttpsAddressComeOverVerifiedTls) {
  server = std::make_unique<configserver::ConfigServer>("{}");
  server->addPage("/P/yhxy.txt", "网上的用户协议");
  server->addPage("/P/yszc.txt", "网上的隐私政策");
  startServer();
  about->Load("https://127.0.0.1:" + std::to_string(server->port()) + "/", "P");
  finishTransfers();
  EXPECT_EQ(about->yh->text, "网上的用户协议");
  EXPECT_EQ(about->ys->text, "网上的隐私政策");
  about->Load("http://127.0.0.1:" + std::to_string(server->port()) + "/", "P");
  finishTransfers();
  EXPECT_EQ(about->yh->text, "");  // a plain http address is not read
}

// Checks the shipped texts against the table: each must open and contain its publisher's display
// name. The code must also pass the folder name check, or Load would refuse it.
TEST(CompanyNames, EveryPublisherHasBothTextsInTheBuild) {
  for (const CompanyInfo& c : companies()) {
    for (const char* name : {"yhxy", "yszc"}) {
      const std::filesystem::path path =
          std::filesystem::path(FPS_BUILD_TEXTS_DIR) / c.code / (std::string(name) + ".txt");
      std::ifstream in(path);
      ASSERT_TRUE(in) << path;
      // Stream buffer iterators keep spaces and line breaks, which reading with >> would skip.
      const std::string text((std::istreambuf_iterator<char>(in)), {});
      EXPECT_NE(text.find(c.displayName), std::string::npos) << path;
    }
    EXPECT_TRUE(AboutCompanyName::isPlainFolderName(std::string(c.code))) << c.code;
  }
}

// Part of a text is enough for a match. The third text names two publishers, and the one earlier
// in the enum wins. An unknown or empty text gives None, and companyInfo gives nullptr for None
// and for a number without an entry.
TEST(CompanyNames, LookupByDisplayNameTakesTheFirstInMemberOrder) {
  EXPECT_EQ(companyFromDisplayName("北京青瓷湾互动娱乐有限公司"), CompanyName::Qingciwan);
  EXPECT_EQ(companyFromDisplayName("寒光烛"), CompanyName::Hanguangzhu);
  EXPECT_EQ(companyFromDisplayName("云端树与北辰光联合发行"), CompanyName::Yunduanshu);
  EXPECT_EQ(companyFromDisplayName("别家公司"), CompanyName::None);
  EXPECT_EQ(companyFromDisplayName(""), CompanyName::None);
  EXPECT_EQ(companyInfo(CompanyName::None), nullptr);
  EXPECT_EQ(companyInfo(static_cast<CompanyName>(13)), nullptr);
}

using Scrolling = SdkConfigTest;

// The first visible paragraph goes 0, 1, then 2, because 1 + 5 is held at the last of three, and
// back to 1. Replacing the label's text from outside starts again at 0, where ScrollUp has no
// further to go.
TEST_F(Scrolling, MovesByParagraphsWithinTheText) {
  engine::GameObject* go = e.createObject("Text");
  auto* label = go->addComponent<engine::UIText>();
  auto* scroll = go->addComponent<ScrollText>();
  scroll->label = label;
  label->text = "一\n二\n三";
  e.step();
  scroll->ScrollDown();
  EXPECT_EQ(label->text, "二\n三");
  scroll->scrollBy(5);
  EXPECT_EQ(label->text, "三");
  scroll->ScrollUp();
  EXPECT_EQ(label->text, "二\n三");
  label->text = "新的文本\n第二段";  // a new text starts from its top
  scroll->ScrollUp();
  EXPECT_EQ(label->text, "新的文本\n第二段");
  EXPECT_EQ(scroll->first(), 0);
}

}  // namespace
}  // namespace test
