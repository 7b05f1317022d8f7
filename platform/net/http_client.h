// Starts HTTP(S) requests and local file reads on worker threads, so a slow server never stalls
// a frame; the main thread looks at the answer once the transfer is done.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "platform/core/routine.h"
#include "platform/net/http_request.h"

namespace engine::net {

// One transfer, shared by the main thread and its worker.
class HttpTransfer {
 public:
  bool done() const { return done_.load(std::memory_order_acquire); }
  // The answer; empty until done().
  const HttpResponse& response() const;
  // Asks the worker to give up; the transfer then ends with the error "cancelled".
  void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
  bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

  // The worker's side.
  void finish(HttpResponse response);

 private:
  std::atomic<bool> done_{false};
  std::atomic<bool> cancelled_{false};
  HttpResponse response_;
  static const HttpResponse kPending;
};

using HttpTransferPtr = std::shared_ptr<HttpTransfer>;

class HttpClient {
 public:
  // Starts the request at once on a worker; a bad address or header ends it at once with an
  // error instead.
  static HttpTransferPtr send(HttpRequest request);
  // Reads a local file on a worker (status 200 when read); at most maxBytes.
  static HttpTransferPtr readFile(std::string path,
                                  std::size_t maxBytes = HttpRequest::kDefaultMaxBody);
  // Blocks until every transfer started so far is done, at most `seconds`; true when all are.
  // For tests and shutdown: the game itself never waits.
  static bool waitIdle(double seconds);
  static std::size_t inFlight();
  // Cancels every transfer and waits for the workers (at exit).
  static void shutdown();
};

// Resumes the awaiting routine in the first frame after the transfer is done.
Routine waitFor(HttpTransferPtr transfer);

}  // namespace engine::net
