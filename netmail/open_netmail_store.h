#pragma once

#include <memory>

#include "common/config/netmail_place.h"
#include "netmail/netmail_store.h"

namespace zorblin {

struct ConfigRecord;

namespace platform {
class FileSystem;
}

// The store where the sysop's netmail lives (ChooseNetmailPlace): a JAM
// base, or a *.MSG directory (NetmailDir when the place names none). The
// one place that chooses a kind of base.
std::unique_ptr<NetmailStore> OpenNetmailStore(const platform::FileSystem& files, const ConfigRecord& config,
                                               const NetmailPlace& place = {});

}  // namespace zorblin
