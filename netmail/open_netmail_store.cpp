#include "netmail/open_netmail_store.h"

#include "common/config/config_record.h"
#include "netmail/msg_directory_store.h"

namespace zorblin {

std::unique_ptr<NetmailStore> OpenNetmailStore(const platform::FileSystem& files, const ConfigRecord& config) {
  return std::make_unique<MsgDirectoryStore>(files, config.netmailDir);
}

}  // namespace zorblin
