/*
 * Runs each request or file read on a thread of its own and passes the result back through a
 * shared HttpTransfer. HttpClient hands a job to the one Workers object, whose thread runs it,
 * stores the response with finish and then counts itself out. Callers poll done() or wait in a
 * coroutine with waitFor. The mutex guards the list of workers and the running count.
 */
#include "platform/net/http_client.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <list>
#include <thread>

#include "platform/net/curl_fetch.h"

namespace engine::net {

const HttpResponse HttpTransfer::kPending{};

// Until the transfer is done callers see an empty response, never one that is still being written.
const HttpResponse& HttpTransfer::response() const {
  return done() ? response_ : kPending;
}

void HttpTransfer::finish(HttpResponse response) {
  response_ = std::move(response);
  // The flag is set after the response is stored, with release order, so a thread that sees it
  // through an acquiring load sees the whole response too.
  done_.store(true, std::memory_order_release);
}

namespace {

// The workers of the process. A finished worker is joined by the next send() or at exit.
class Workers {
 public:
  ~Workers() { shutdown(); }

  template <class Job>
  void start(HttpTransferPtr transfer, Job job) {
    // Held until the thread is stored in its entry, so shutdown can't meet an entry whose thread
    // is still to come. The worker needs the same lock to count itself out.
    std::lock_guard lock(mutex_);
    reapLocked();
    ++running_;
    entries_.push_back({transfer, {}});
    auto& entry = entries_.back();
    entry.thread = std::thread([this, transfer, job = std::move(job)]() mutable {
      // The result is stored before the count drops, so when waitIdle returns true the responses
      // are ready.
      transfer->finish(job(*transfer));
      std::lock_guard inner(mutex_);
      --running_;
      idle_.notify_all();
    });
  }

  bool waitIdle(double seconds) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this] { return running_ == 0; });
  }

  std::size_t running() {
    std::lock_guard lock(mutex_);
    return running_;
  }

  void shutdown() {
    std::list<Entry> all;
    {
      std::lock_guard lock(mutex_);
      for (Entry& e : entries_) e.transfer->cancel();
      // Entries move to a local list so that joining happens without the lock, which the workers
      // still need. A second call finds nothing left to do.
      all.splice(all.end(), entries_);
    }
    for (Entry& e : all) {
      if (e.thread.joinable()) e.thread.join();
    }
  }

 private:
  struct Entry {
    HttpTransferPtr transfer;
    std::thread thread;
  };

  // Joins the workers whose transfer is done (they are about to return, or have).
  void reapLocked() {
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->transfer->done()) {
        // The worker may still need the lock to count itself out: join outside it.
        std::thread t = std::move(it->thread);
        it = entries_.erase(it);
        mutex_.unlock();
        t.join();
        mutex_.lock();
      } else {
        ++it;
      }
    }
  }

  std::mutex mutex_;
  std::condition_variable idle_;
  std::list<Entry> entries_;
  std::size_t running_ = 0;
};

Workers& workers() {
  static Workers w;
  return w;
}

// No worker is involved: the transfer is done when the caller gets it and never counts as in
// flight.
HttpTransferPtr failedAtOnce(std::string why) {
  auto transfer = std::make_shared<HttpTransfer>();
  HttpResponse r;
  r.error = std::move(why);
  transfer->finish(std::move(r));
  return transfer;
}

HttpResponse readWholeFile(const std::string& path, std::size_t maxBytes) {
  HttpResponse r;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    r.error = "no file " + path;
    return r;
  }
  std::string text;
  char buffer[8192];
  // The last read usually comes up short and fails, but gcount keeps its bytes: 10000 bytes arrive
  // as 8192 and then 1808.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      r.error = "the file is longer than " + std::to_string(maxBytes) + " bytes";
      return r;
    }
  }
  r.completed = true;
  // Lets callers treat a file like a successful web answer.
  r.status = 200;
  r.body = std::move(text);
  return r;
}

}  // namespace

HttpTransferPtr HttpClient::send(HttpRequest request) {
  if (std::string why = requestProblem(request); !why.empty()) return failedAtOnce(why);
  auto transfer = std::make_shared<HttpTransfer>();
  workers().start(transfer, [request = std::move(request)](const HttpTransfer& t) {
    return runCurl(request, t);
  });
  return transfer;
}

HttpTransferPtr HttpClient::readFile(std::string path, std::size_t maxBytes) {
  auto transfer = std::make_shared<HttpTransfer>();
  // The job ignores its transfer, so a cancel doesn't cut the read short and shutdown waits for
  // it.
  workers().start(transfer, [path = std::move(path), maxBytes](const HttpTransfer&) {
    return readWholeFile(path, maxBytes);
  });
  return transfer;
}

bool HttpClient::waitIdle(double seconds) {
  return workers().waitIdle(seconds);
}

std::size_t HttpClient::inFlight() {
  return workers().running();
}

void HttpClient::shutdown() {
  workers().shutdown();
}

// Checks once a frame and ends at once for a null transfer. Taking the pointer by value keeps the
// transfer alive while the routine waits.
Routine waitFor(HttpTransferPtr transfer) {
  while (transfer && !transfer->done()) co_await nextFrame();
}

}  // namespace engine::net
