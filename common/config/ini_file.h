#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorblin {

namespace platform {
class FileSystem;
}

inline constexpr std::string_view kIniFileName = "ZORBLIN.INI";

// One "key = value" of ZORBLIN.INI and the line it stands on.
struct IniEntry {
  std::string value;
  int line = 0;
};

// ZORBLIN.INI as text: every line is kept as it was read, so that a save
// changes only the values it sets and keeps comments, blank lines and keys
// this version does not know. Sections are "[hub N]", "[network NAME]",
// "[netmail]", "[requests]" and "[files]", their names compared in any case
// and kept in lower case ("hub 3", "network fsxnet"); keys are compared in any case, and a key of
// several words ("packet password") in any spacing. A ";" or "#" at the
// start of a line makes it a comment; a value is the rest of its line
// (passwords may hold either character). A line that is none of these is
// named in Notices() with its number and skipped, as are the keys of a
// section that is not understood. Of a key given twice, the last counts.
class IniFile {
 public:
  static IniFile Parse(std::string_view text);

  std::optional<IniEntry> Find(std::string_view section, std::string_view key) const;
  // The sections read, in the order met, each once ("hub 1", "network tqwnet").
  std::vector<std::string> Sections() const;
  const std::vector<std::string>& Notices() const { return notices_; }

  // Sets a key: its last line is rewritten in place; a new key goes after
  // the last entry of its section; a new section goes at the end.
  void Set(std::string_view section, std::string_view key, std::string_view value);
  // Drops every line of the key in the section.
  void Remove(std::string_view section, std::string_view key);

  // The file's text, lines ended as the file read ended its first line.
  std::string Text() const;

 private:
  struct Line {
    std::string text;
    std::string section;  // the section it stands in; empty before the first
    std::string key;      // in lower case; empty when not a usable entry
    std::string value;
  };

  std::vector<Line> lines_;
  std::vector<std::string> notices_;
  std::string lineEnd_ = "\n";
};

// "hub 3", "network fsxnet": the name of a section as Find and Set take it.
std::string HubSection(int hub);
std::string NetworkSection(std::string_view name);
inline constexpr std::string_view kNetmailSection = "netmail";
// "[requests]": how long a request may wait for its answer (request_wait.h).
inline constexpr std::string_view kRequestsSection = "requests";
// "[files]": where the tickets of file echos arrive (ticket_inbound.h).
inline constexpr std::string_view kFilesSection = "files";

// What reading ZORBLIN.INI gave; an empty file when there is none.
struct IniRead {
  IniFile ini;
  bool found = false;
  // Bad lines, and once a word that the file can be read by other users.
  std::vector<std::string> notices;
};

// Reads ZORBLIN.INI from the current directory, beside ZORBLIN.CFG. Never
// fails: a file that cannot be read is named in a notice and the programs
// work on without it.
IniRead ReadIni(const platform::FileSystem& files);
// Writes ZORBLIN.INI as ZORBLIN.CFG is written: to a new file first, readable
// by its owner only (it may hold passwords), which then replaces the old.
void WriteIni(const platform::FileSystem& files, const IniFile& ini);

}  // namespace zorblin
