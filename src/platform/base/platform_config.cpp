/*
 * Loads the test settings lazily from platform.ini under the prefix and keeps them in a
 * process-wide holder until reloadPlatformConfig replaces them. Without a prefix every field keeps
 * its default. With a prefix but no readable ini, the ini path and drive C folder still follow
 * from the prefix. Numbers that fail to parse fall back to per-field defaults.
 */
#include "platform/base/platform_config.h"

#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/base/platform_ini.h"

namespace vl::platform {
namespace {

// A function-local static, so the holder exists on first use whatever the static initialisation
// order.
std::unique_ptr<PlatformConfig>& holder() {
  static std::unique_ptr<PlatformConfig> config;
  return config;
}

int toInt(const std::string& text, int fallback) {
  if (text.empty()) return fallback;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // Only a fully numeric text counts: "60s" or "x" give the fallback, while "-3" is accepted.
  return end && *end == '\0' ? static_cast<int>(v) : fallback;
}

std::unique_ptr<PlatformConfig> load() {
  auto config = std::make_unique<PlatformConfig>();
  auto prefix = detail::prefixFromEnvironment();
  if (!prefix) return config;
  config->prefix = std::filesystem::absolute(*prefix);
  config->iniFile = config->prefix / "platform.ini";
  config->driveC = config->prefix / "drive_c";

  auto ini = detail::openPlatformIni(config->iniFile);
  if (!ini) return config;

  if (std::string c = ini->value("Drives", "C"); !c.empty()) {
    std::filesystem::path p(c);
    // A relative C value is taken under the prefix, e.g. "c" with prefix /p gives /p/c.
    config->driveC = p.is_absolute() ? p : config->prefix / p;
  }
  config->connectTo = parseConnectTo(ini->value("Network", "ConnectTo"));
  config->caFile = ini->value("Network", "CAFile");
  config->receiveTimeoutSeconds = toInt(ini->value("Network", "ReceiveTimeout"), 60);
  if (std::string c = ini->value("Network", "Connected"); !c.empty())
    config->connected = static_cast<unsigned>(toInt(c, 0));
  config->computerName = ini->value("System", "ComputerName");
  if (std::string d = ini->value("System", "DragFullWindows"); !d.empty()) config->dragFullWindows = toInt(d, 0);
  config->clockNow = ini->value("Clock", "Now");
  return config;
}

}  // namespace

const PlatformConfig& platformConfig() {
  // A reference returned before reloadPlatformConfig refers to the object that the reload
  // destroys.
  if (!holder()) holder() = load();
  return *holder();
}

void reloadPlatformConfig() { holder() = load(); }

std::vector<ConnectTo> parseConnectTo(const std::string& text) {
  std::vector<ConnectTo> out;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    std::string part[4];
    std::stringstream fields(item);
    int n = 0;
    while (n < 4 && std::getline(fields, part[n], ':')) ++n;
    // An item needs all four of host:port:targetHost:targetPort; fewer fields skip it, and text
    // after a fourth colon is ignored, e.g. "a:1:b:2:x" keeps port 2.
    if (n != 4) continue;
    ConnectTo c{part[0], toInt(part[1], -1), part[2], toInt(part[3], -1)};
    // Leading blanks after a comma are common when people edit the file by hand.
    c.host.erase(0, c.host.find_first_not_of(' '));
    // The local port may be 0, but the target port must be positive.
    if (c.host.empty() || c.port < 0 || c.targetHost.empty() || c.targetPort <= 0) continue;
    out.push_back(std::move(c));
  }
  return out;
}

}  // namespace vl::platform
