/*
 * Opens the netmail base a place names: a JAM store when its format is JAM, otherwise a *.MSG
 * directory store in the place's path, or in the configured netmail directory when that path is
 * empty.
 */
#include "netmail/open_netmail_store.h"

#include "common/config/config_record.h"
#include "netmail/jam/jam_store.h"
#include "netmail/msg_directory_store.h"

namespace zorblin {

std::unique_ptr<NetmailStore> OpenNetmailStore(const platform::FileSystem& files, const ConfigRecord& config,
                                               const NetmailPlace& place) {
  if (place.format == NetmailFormat::Jam) return std::make_unique<JamStore>(files, place.path);
  return std::make_unique<MsgDirectoryStore>(files, place.path.empty() ? config.netmailDir : place.path);
}

}  // namespace zorblin
