#pragma once

#include <string>
#include <string_view>

namespace zorblin {

struct ConfigRecord;

namespace platform {
class FileSystem;
}

// The tags of the echo index a configuration names, for the shell's
// completion of `zorblin TAG`: FIDONET.NA (at FidonetNaPath) when the index
// format is FIDONET.NA, ZORBLIN.SDB otherwise, with the tags the browser
// lists (a FIDONET.NA line's first word cut to 24 characters; the records of
// the database but its last).
//
// Each tag goes out as one shell word: without its leading and trailing
// blanks, and left out when it is empty, holds a blank or a control byte
// inside, or starts with "-" (which this command line takes for an option).
// Only tags that begin with `prefix`, compared in any letter case, are
// listed; each once, in index order, one a line.
struct IndexTags {
  enum class Outcome {
    Listed,
    IndexMissing,     // the configured index file is not there
    CorruptDatabase,  // ZORBLIN.SDB is not whole records
  };
  Outcome outcome = Outcome::Listed;
  std::string lines;  // "TAG\n" for each tag listed
};

// Reads the whole index as a stream and holds only the matching tags. A
// failure of the file itself raises platform::DosError.
IndexTags ListIndexTags(const platform::FileSystem& files, const ConfigRecord& config, std::string_view prefix);

// The tag as a shell word (see above); empty when it is none.
std::string_view CompletionWord(std::string_view tag);

}  // namespace zorblin
