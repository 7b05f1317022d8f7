// `configserver`: the SDK configuration server on this machine, for `fps --ad-config-url`.
//
//   configserver --config ads.json --cert-out /tmp/ca.pem [--port 8443] [--host 127.0.0.1]
//                [--page /age.json=age.json ...]
//
// Prints the address to give the game and serves until interrupted; each --page is answered to
// GET as it is (an age-rating document for the channel settings' AGEURL).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/configserver/config_server.h"

namespace {

// Set by the signal handler and read by main's loop. sig_atomic_t lets a handler write it in one
// piece, and volatile makes the loop read it again on each pass.
volatile std::sig_atomic_t gStop = 0;

void onSignal(int) {
  gStop = 1;
}

// Prints the reason and the synopsis to stderr and returns 2, so main can leave with `return
// usage(...)` on bad options and on failed files or start-up alike.
int usage(const std::string& why) {
  std::fprintf(stderr,
               "%s\nusage: configserver --config FILE --cert-out FILE [--port N] [--host ADDR]"
               " [--page PATH=FILE ...]\n",
               why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string configPath, certPath, host = "127.0.0.1";
  std::vector<std::pair<std::string, std::string>> pages;
  int port = 8443;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Options come in pairs with a value, so a last argument standing alone is refused before
    // argv[++i] could step past the end.
    if (i + 1 >= argc) return usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--config") {
      configPath = value;
    } else if (arg == "--cert-out") {
      certPath = value;
    } else if (arg == "--host") {
      host = value;
    } else if (arg == "--page") {
      // The first '=' splits the value: "/a=b=c" serves file "b=c" at "/a", so the file name may
      // hold '=' but the path may not.
      const std::size_t eq = value.find('=');
      if (eq == std::string::npos || value.empty() || value[0] != '/') {
        return usage("--page needs /PATH=FILE");
      }
      std::ifstream in(value.substr(eq + 1), std::ios::binary);
      if (!in) return usage("can't read " + value.substr(eq + 1));
      std::stringstream text;
      text << in.rdbuf();
      pages.emplace_back(value.substr(0, eq), text.str());
    } else if (arg == "--port") {
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      // Trailing characters make "80x" fail, while 0 passes and lets start() take any free port.
      if (*end != '\0' || n < 0 || n > 65535) return usage("--port needs 0..65535");
      port = static_cast<int>(n);
    } else {
      return usage("unknown option " + arg);
    }
  }
  if (configPath.empty() || certPath.empty()) return usage("--config and --cert-out are needed");
  std::string error;
  std::optional<std::string> config = configserver::ConfigServer::loadConfig(configPath, &error);
  if (!config) return usage(error);
  configserver::ConfigServer server(*config);
  // Pages have to be registered before start().
  for (auto& [path, body] : pages) server.addPage(path, body);
  if (server.start(host, port, &error) == 0) return usage(error);
  // start() makes the certificate, so it can only be written out afterwards.
  if (!server.writeCertificate(certPath)) return usage("can't write " + certPath);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("configserver: https://%s:%d/sdk/yyds (certificate in %s)\n", host.c_str(),
              server.port(), certPath.c_str());
  // Output to a pipe or file is buffered, so without the flush a script waiting for the address
  // would not see it while the loop waits.
  std::fflush(stdout);
  while (!gStop) pause();
  server.stop();
  return 0;
}
