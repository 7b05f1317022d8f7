// `configserver`: the SDK configuration server on this machine, for `fps --ad-config-url`.
//
//   configserver --config ads.json --cert-out /tmp/ca.pem [--port 8443] [--host 127.0.0.1]
//
// Prints the address to give the game and serves until interrupted.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/configserver/config_server.h"

namespace {

volatile std::sig_atomic_t gStop = 0;

void onSignal(int) {
  gStop = 1;
}

int usage(const std::string& why) {
  std::fprintf(stderr,
               "%s\nusage: configserver --config FILE --cert-out FILE [--port N] [--host ADDR]\n",
               why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string configPath, certPath, host = "127.0.0.1";
  int port = 8443;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return usage(arg + " needs a value");
    const std::string value = argv[++i];
    if (arg == "--config") {
      configPath = value;
    } else if (arg == "--cert-out") {
      certPath = value;
    } else if (arg == "--host") {
      host = value;
    } else if (arg == "--port") {
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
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
  if (server.start(host, port, &error) == 0) return usage(error);
  if (!server.writeCertificate(certPath)) return usage("can't write " + certPath);
  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);
  std::printf("configserver: https://%s:%d/sdk/yyds (certificate in %s)\n", host.c_str(),
              server.port(), certPath.c_str());
  std::fflush(stdout);
  while (!gStop) pause();
  server.stop();
  return 0;
}
