// The blocking libcurl transfer a worker runs; nothing else in the game touches libcurl.
#pragma once

#include "platform/net/http_client.h"

namespace engine::net {

// A refusal before any byte is sent: a scheme other than http(s), control characters in the
// address or a header, https asked for and not given. Empty when the request may go.
std::string requestProblem(const HttpRequest& request);

// Runs the request to its end (answer, error, timeout or the transfer's cancel).
HttpResponse runCurl(const HttpRequest& request, const HttpTransfer& transfer);

}  // namespace engine::net
