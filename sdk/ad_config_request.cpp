/*
 * Builds the query text of a configuration request and turns the server's answer back into JSON
 * text. decodeAdConfigAnswer runs its steps in a fixed order: Base64 codec, URL unescape, UTF-8
 * repair, then trimDecodedConfig for the tail, logging clipped copies on the way.
 */
#include "sdk/ad_config_request.h"

#include "platform/core/log.h"
#include "platform/net/url_text.h"
#include "platform/net/utf8_text.h"
#include "sdk/sdk_base64.h"

namespace sdk {
namespace {

constexpr const char* kDecodedLine = "result---转码后--";

}  // namespace

std::string adConfigRequestText(std::string_view channelId, std::string_view appId,
                                std::string_view deviceId) {
  std::string text = "cp=";
  text.append(channelId);
  text += "&ap=";
  text.append(appId);
  text += "&av=3018&mi=";
  text.append(deviceId);
  text += "&ve=0&vp=0&api=adconf";
  return text;
}

std::string clippedForLog(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[end] is the first byte left out; while it is a UTF-8 continuation byte the cut moves
  // back. Two three-byte characters clipped at 4 bytes give end = 3, one whole character.
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "…(共" + std::to_string(text.size()) + "字节)";
}

std::string trimDecodedConfig(std::string text) {
  if (!text.empty() && text.back() == '}') return text;
  if (!text.empty() && text.back() == '?') {
    // "{}xy?" loses "y?" here and "x" in the next step, leaving "{}".
    engine::net::dropLastCodePoints(text, 2);
    engine::log(kDecodedLine + clippedForLog(text));
  }
  if (!text.empty() && text.back() != '}') {
    engine::net::dropLastCodePoints(text, 1);
    engine::log(kDecodedLine + clippedForLog(text));
  }
  return text;
}

std::optional<std::string> decodeAdConfigAnswer(std::string_view body, std::string* error) {
  engine::log("text-----" + clippedForLog(body));
  std::optional<std::string> decoded = MySDKCLL::Base64::base64decode(body, error);
  if (!decoded) return std::nullopt;
  engine::log("result---转码前--" + clippedForLog(*decoded));
  // Escapes may spell bytes that are not UTF-8; the reader gets valid text either way.
  std::string text = engine::net::toValidUtf8(engine::net::urlUnescape(*decoded));
  engine::log(kDecodedLine + clippedForLog(text));
  return trimDecodedConfig(std::move(text));
}

}  // namespace sdk
