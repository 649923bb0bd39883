#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nodelist/line_reader.h"
#include "nodelist/nodelist_crc.h"
#include "platform/files/file_system.h"

namespace zorblin {

// Where the editions of one list are: a DOS folder ("C:\FD\", ".\", or
// empty for the current one) and the base name of their files.
struct ListPlace {
  std::string folder;
  std::string base;
};

// A setting "NODELIST" is found beside FIDONET.NA; one with a path
// ("C:\FD\NL\NODELIST", "/var/spool/ftn/NODELIST") where it says.
ListPlace PlaceOf(std::string_view setting, std::string_view fidonetNaPath);

// How an edition's file holds it: "BASE.220" as text, "BASE.Z20" as ZIP;
// the other archives of the same naming (.Ann ARC, .Jnn ARJ, .Rnn RAR,
// .Lnn LZH) are known by name and not read.
enum class EditionForm { Plain, Zip, Unreadable };

struct ListEdition {
  platform::FoundFile file;
  std::string dosName;  // the folder and the name as found
  EditionForm form = EditionForm::Plain;
  std::string firstLine;
  NodelistHeader header;
};

// The files of the list's editions, each readable one with its first line;
// one that cannot be opened or unpacked is named in `notices` and left out.
// `diffs` also takes "BASE.Dnn" (some networks name their diffs so).
std::vector<ListEdition> FindEditions(const platform::FileSystem& files, const ListPlace& place, bool diffs,
                                      std::vector<std::string>& notices);

// The newest readable edition by the date in its first line (then a plain
// file before an archive, then the newer file); none when none is readable.
std::optional<ListEdition> NewestEdition(const std::vector<ListEdition>& editions);

// Opens an edition for reading from its start.
std::unique_ptr<ByteSource> OpenEdition(const platform::FileSystem& files, const ListEdition& edition,
                                        std::string_view base);

}  // namespace zorblin
