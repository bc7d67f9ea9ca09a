#include "core/app/remote_settings.h"

#include "core/app/session.h"
#include "core/settings/settings_file.h"

namespace wall {

RemoteSettings readRemoteSettings(SettingsFile& file) {
  RemoteSettings r;
  r.enabled = file.readInt(kRemoteSection, "Enable", 0) != 0;
  r.http = file.readString(kRemoteSection, "Http", r.http);
  r.tcp = file.readString(kRemoteSection, "Tcp", r.tcp);
  return r;
}

void saveRemoteSettings(Session& session, const RemoteSettings& settings) {
  SettingsFile& file = session.file();
  {
    SettingsFile::Batch batch(file);
    file.writeInt(kRemoteSection, "Enable", settings.enabled ? 1 : 0);
    file.writeString(kRemoteSection, "Http", settings.http);
    file.writeString(kRemoteSection, "Tcp", settings.tcp);
  }
  session.notify(Change::system);
}

}  // namespace wall
