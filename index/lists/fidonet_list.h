#pragma once

#include <string>

#include "index/table/comma_echo_list.h"

namespace zorblin {

struct ConfigRecord;
struct Network;

namespace platform {
class FileSystem;
}

// Which file FidoNet's echo list is and how it is read: FIDONET.NA, or the
// list "[network fidonet] list =" names in its directory (any letter case).
struct FidonetListFile {
  std::string name;  // as the configuration names it: "FIDONET.NA", "echo5020.lst"
  std::string path;  // the DOS path to open it by
  // FIDONET.NA's own lines: the tag up to the first blank, entry i being
  // line i, descriptions read again from the file when shown.
  bool backbone = true;
  // Otherwise the list is read whole, as an othernet's: a comma list (by its
  // name, or for FIDONET.NA by its content) or *.NA lines (None).
  CommaListFormat format = CommaListFormat::None;
  // A FIDONET.NA (or the list named in its place) whose lines are a RAID
  // file-echo list's: refused, never read as echos.
  bool fileEchos = false;
};

// FidoNet's list for the configuration and `fidonet`, its network entry. A
// FIDONET.NA holding a comma list is known by its first lines, and so is a
// list holding file echos. Looks at the
// file only when it exists; whether it does is the caller's to ask.
FidonetListFile ChooseFidonetList(const platform::FileSystem& files, const ConfigRecord& config,
                                  const Network& fidonet);

}  // namespace zorblin
