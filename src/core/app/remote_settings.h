#pragma once
// Whether the desktop program serves the remote control API while it runs,
// and where: section [Remote], keys Enable (0/1), Http and Tcp
// ("ADDRESS:PORT"), and TlsCert and TlsKey (PEM files; with both, HTTPS and
// WSS). `wallctl serve` takes its addresses from its options.

#include <string>

namespace wall {

class Session;
class SettingsFile;

inline constexpr const char* kRemoteSection = "Remote";

struct RemoteSettings {
  bool enabled = false;
  std::string http = "127.0.0.1:8470";
  std::string tcp = "127.0.0.1:8471";
  std::string tlsCert;
  std::string tlsKey;
  bool operator==(const RemoteSettings&) const = default;
};

RemoteSettings readRemoteSettings(SettingsFile& file);
// The keys in one batch, then a system notice (the service follows). False
// when the file did not take them (a file name with a line break ...).
bool saveRemoteSettings(Session& session, const RemoteSettings& settings);

}  // namespace wall
