#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

class IniFile;

namespace platform {
class FileSystem;
}

// "[files]" of ZORBLIN.INI (kFilesSection, ini_file.h): "inbound = DIR",
// the directory where the mailer puts the files of file echos and their
// tickets.
inline constexpr std::string_view kFilesInboundKey = "inbound";

// Where the tickets of file echos arrive, as host paths, each once.
struct TicketInbounds {
  std::vector<std::filesystem::path> directories;
  // A binkd configuration that cannot be read, or whose inbound depends on
  // where binkd runs.
  std::vector<std::string> notices;
};

// "inbound = DIR" of "[files]" when given (a relative path is taken from
// the current directory, beside ZORBLIN.CFG); else the "inbound" and
// "inbound-nonsecure" of every binkd configuration a hub names with
// "binkd = FILE". None when neither is given.
TicketInbounds ChooseTicketInbounds(const platform::FileSystem& files, const IniFile& ini, int hubCount);

}  // namespace zorblin
