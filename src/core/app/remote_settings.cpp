/*
 * Reads the Remote section into RemoteSettings, falling back to the struct's default addresses,
 * and writes all five keys back in one batch followed by a system notice.
 */
#include "core/app/remote_settings.h"

#include "core/app/session.h"
#include "core/settings/settings_file.h"

namespace wall {

RemoteSettings readRemoteSettings(SettingsFile& file) {
  RemoteSettings r;
  // Any nonzero Enable counts as on.
  r.enabled = file.readInt(kRemoteSection, "Enable", 0) != 0;
  r.http = file.readString(kRemoteSection, "Http", r.http);
  r.tcp = file.readString(kRemoteSection, "Tcp", r.tcp);
  r.tlsCert = file.readString(kRemoteSection, "TlsCert", "");
  r.tlsKey = file.readString(kRemoteSection, "TlsKey", "");
  return r;
}

bool saveRemoteSettings(Session& session, const RemoteSettings& settings) {
  SettingsFile& file = session.file();
  bool taken = true;
  {
    SettingsFile::Batch batch(file);
    // The && chain stops at the first write that fails and leaves the later keys unwritten. The
    // batch closes before the notice, and the notice is sent even after a failed write.
    taken = file.writeInt(kRemoteSection, "Enable", settings.enabled ? 1 : 0) &&
            file.writeString(kRemoteSection, "Http", settings.http) &&
            file.writeString(kRemoteSection, "Tcp", settings.tcp) &&
            file.writeString(kRemoteSection, "TlsCert", settings.tlsCert) &&
            file.writeString(kRemoteSection, "TlsKey", settings.tlsKey);
  }
  session.notify(Change::system);
  return taken;
}

}  // namespace wall
