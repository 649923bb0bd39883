#pragma once

#include <memory>

#include "netmail/netmail_store.h"

namespace zorblin {

struct ConfigRecord;

namespace platform {
class FileSystem;
}

// The store the configuration names for the sysop's netmail: the *.MSG
// directory NetmailDir. The one place that chooses a kind of base.
std::unique_ptr<NetmailStore> OpenNetmailStore(const platform::FileSystem& files, const ConfigRecord& config);

}  // namespace zorblin
