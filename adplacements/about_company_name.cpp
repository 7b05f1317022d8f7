/*
 * Fills the about panel with the publisher's name and two agreement texts. At start, the
 * publisher's table row supplies the name and the folder code; Load checks that code and starts
 * one GetPhotos routine per text, which reads it, puts it in its label and starts ChangeSize to
 * fit the scroll boxes. The open flag is static, so all instances share it; it is set at once but
 * cleared after a delay.
 */
#include "adplacements/about_company_name.h"

#include <algorithm>

#include "platform/core/assets.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_text.h"
#include "platform/net/http_client.h"
#include "platform/net/url_text.h"
#include "platform/net/utf8_text.h"

bool AboutCompanyName::isOpen = false;

namespace {

constexpr std::size_t kMaxAgreementBytes = 256u << 10;
constexpr std::size_t kLoggedBytes = 200;  // of an agreement, in its log line
constexpr float kContentMargin = 20;

std::string clipped(const std::string& text) {
  if (text.size() <= kLoggedBytes) return text;
  // A cut inside a character moves back to its start: if a three-byte one begins at byte 199, end
  // drops from 200 to 199.
  std::size_t end = kLoggedBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "…";
}

// Relies on GetPhotos to turn away other schemes first, as anything that is not https is read here
// as a local path.
engine::net::HttpTransferPtr fetch(const std::string& address) {
  if (engine::net::isHttpsUrl(address)) {
    engine::net::HttpRequest request;
    request.url = address;
    request.httpsOnly = true;
    request.maxBodyBytes = kMaxAgreementBytes;
    return engine::net::HttpClient::send(std::move(request));
  }
  return engine::net::HttpClient::readFile(AboutCompanyName::localPathOf(address),
                                           kMaxAgreementBytes);
}

void setHeight(engine::RectTransform* box, float height) {
  if (!box) return;
  box->setSizeWithCurrentAnchors(engine::RectAxis::Vertical, height);
}

}  // namespace

bool AboutCompanyName::isPlainFolderName(const std::string& name) {
  if (name.empty() || name.size() > 32 || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

std::string AboutCompanyName::localPathOf(const std::string& address) {
  if (!address.empty() && address.front() == '/') return address;
  return engine::assetPath(address);
}

void AboutCompanyName::start() {
  const CompanyInfo* info = companyInfo(companyName);
  if (engine::UIText* label = company.get()) {
    label->text = info ? std::string(info->displayName) : std::string();
  }
  if (info && !textFolder.empty()) Load(textFolder, std::string(info->code));
}

void AboutCompanyName::Load(const std::string& path, const std::string& publisher) {
  // The code becomes part of a path: anything that could climb out of the folder is refused.
  if (!isPlainFolderName(publisher)) {
    engine::log("协议文本的发行商代码不是单纯的文件夹名，不加载");
    return;
  }
  // Joined with no separator, so path must end in its own: "texts/" and "qcw" give "texts/qcw".
  const std::string base = path + publisher;
  startRoutine(GetPhotos(base, "yhxy"));
  startRoutine(GetPhotos(base, "yszc"));
}

// Takes its strings by value because the coroutine outlives the caller's temporaries.
engine::Routine AboutCompanyName::GetPhotos(std::string base, std::string name) {
  const std::string address = base + "/" + name + ".txt";
  engine::log("info==" + address);
  engine::net::HttpTransferPtr transfer;
  if (address.find("://") != std::string::npos && !engine::net::isHttpsUrl(address)) {
    engine::log("协议文本只从 https 地址或本地文件读取");
  } else {
    transfer = fetch(address);
    co_await engine::net::waitFor(transfer);
  }
  std::string text;
  // A refused address, a failed read or another status leaves text empty, and the label is then
  // blanked.
  if (transfer && transfer->response().completed && transfer->response().status == 200) {
    text = engine::net::toValidUtf8(transfer->response().body);
  }
  engine::log("w==" + clipped(text));
  engine::UIText* label = name == "yhxy" ? yh.get() : name == "yszc" ? ys.get() : nullptr;
  if (label) label->text = text;
  startRoutine(ChangeSize());
}

engine::Routine AboutCompanyName::ChangeSize() {
  // Waits so that the labels are measured after the frame that set their text; each text's routine
  // starts this, so the later one is fitted too.
  co_await engine::waitEndOfFrame();
  if (engine::UIText* label = ys.get()) {
    setHeight(_ysRect.get(), label->rectTransform().rect().height + kContentMargin);
  }
  if (engine::UIText* label = yh.get()) {
    setHeight(_yhRect.get(), label->rectTransform().rect().height + kContentMargin);
  }
}

void AboutCompanyName::HideBool() {
  // isOpen stays true until FF runs, after the delay.
  invoke("FF", 1.0f);
}

void AboutCompanyName::OnMoreBtnClick() {
  engine::log("发送902");
}
