/*
 * Checks a request and then carries it out with libcurl, blocking the calling thread until it
 * ends. requestProblem is a separate step that runCurl does not repeat, so callers must run it
 * first. During the transfer libcurl calls back into writeBody, which collects the answer up to a
 * limit, and progress, which watches for a cancel. Failures come back as text in the response, not
 * as exceptions.
 */
#include "platform/net/curl_fetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/net/net_settings.h"
#include "platform/net/url_text.h"

namespace engine::net {
namespace {

struct Sink {
  std::string* body;
  std::size_t maxBytes;
  bool tooLarge = false;
};

std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const std::size_t n = size * count;
  // The limit is tested before appending, so body never grows past it: with a limit of 10 and 8
  // bytes held, a chunk of 3 is refused and a chunk of 2 fits.
  if (sink->body->size() + n > sink->maxBytes) {
    sink->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  sink->body->append(data, n);
  return n;
}

// Any answer but 0 makes libcurl abort the transfer.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const HttpTransfer*>(user)->cancelled() ? 1 : 0;
}

bool hasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // Without the cast, UTF-8 bytes would be negative where char is signed and would count as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// Several workers may get here at once, and the library must be set up once before the first
// handle is made.
void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Frees the handle and the header list however the transfer ends.
struct Easy {
  CURL* handle = curl_easy_init();
  curl_slist* headers = nullptr;
  ~Easy() {
    curl_slist_free_all(headers);
    if (handle) curl_easy_cleanup(handle);
  }
};

}  // namespace

std::string requestProblem(const HttpRequest& request) {
  if (hasControl(request.url) || request.url.find(' ') != std::string::npos) {
    return "the address has spaces or control characters";
  }
  if (!isHttpsUrl(request.url) && !isHttpUrl(request.url)) return "only http and https are fetched";
  if (request.httpsOnly && !isHttpsUrl(request.url)) return "only an https address is fetched";
  for (const auto& [name, value] : request.headers) {
    // A colon would end the name early, and a line break in a name or value would start another
    // header line.
    const bool badName =
        name.empty() || hasControl(name) || name.find_first_of(": ") != std::string::npos;
    if (badName || hasControl(value)) return "a header has a bad name or control characters";
  }
  return {};
}

HttpResponse runCurl(const HttpRequest& request, const HttpTransfer& transfer) {
  globalInit();
  HttpResponse response;
  Easy easy;
  if (!easy.handle) {
    response.error = "libcurl could not start a transfer";
    return response;
  }
  CURL* h = easy.handle;
  // libcurl writes into this buffer and into sink during the transfer, so both must live until
  // curl_easy_perform returns.
  char errorText[CURL_ERROR_SIZE] = {};
  const int timeout = request.timeoutMs > 0 ? request.timeoutMs : NetSettings::timeoutMs();
  const std::string caFile = request.caFile.empty() ? NetSettings::caFile() : request.caFile;
  Sink sink{&response.body, request.maxBodyBytes};

  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, request.httpsOnly ? "https" : "http,https");
  // A redirect is not followed: its 3xx status comes back as the answer.
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals: we are on a worker
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout));
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.empty()) curl_easy_setopt(h, CURLOPT_CAINFO, caFile.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &writeBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
  // libcurl calls the progress function only when this is 0, so cancelling depends on it.
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &progress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &transfer);
  if (request.method == HttpMethod::Post) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the bytes, so request.body must stay unchanged
    // until the transfer ends. The explicit size lets the body contain zero bytes.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
  }
  for (const auto& [name, value] : request.headers) {
    easy.headers = curl_slist_append(easy.headers, (name + ": " + value).c_str());
  }
  easy.headers = curl_slist_append(easy.headers, "Expect:");  // no 100-continue round trip
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, easy.headers);

  const CURLcode code = curl_easy_perform(h);
  if (code != CURLE_OK) {
    // Part of an answer may have arrived already; a failed response carries none of it.
    response.body.clear();
    // Cancelling and the size limit both reach libcurl as an aborted transfer, so they are tested
    // first to give the real reason.
    if (transfer.cancelled()) {
      response.error = "cancelled";
    } else if (sink.tooLarge) {
      response.error =
          "the answer is longer than " + std::to_string(request.maxBodyBytes) + " bytes";
    } else {
      response.error = curl_easy_strerror(code);
      if (errorText[0] != '\0') response.error += std::string(": ") + errorText;
    }
    return response;
  }
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
  // Completed means that an answer arrived, whatever its status: a 404 gets here too.
  response.completed = true;
  return response;
}

}  // namespace engine::net
