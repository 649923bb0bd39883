#pragma once

#include <cstdint>
#include <functional>

namespace zorblin {

class EchoTagList;

namespace platform {
class FileSystem;
}

// What a load of ZORBLIN.SDB came to.
enum class SummaryLoad : std::uint8_t {
  Loaded,
  Corrupt,  // not whole records, or failed while being read; nothing counts
};

// Told the number of each record as it is read (0 and up, the last record
// too), for a progress mark.
using SummaryProgress = std::function<void(std::uint64_t record)>;

// LoadSummaryDatabase: fills the echo table with the tags of ZORBLIN.SDB in
// the current directory, record i at entry i. The list is records 0 .. n-2
// (the last record is not an echo), so a database of 0 or 1 records gives an
// empty list. The table takes every record, however many. Says nothing on
// the screen: the browser shows the progress and what a corrupt database
// means (browser/summary_loading.h).
//
// A database that is not whole records, or fails while being read, is
// Corrupt, found before any entry counts (the table is left empty). A
// missing database is a run-time error (DosError 2).
//
// The caller empties the tagged list when it loads an index.
SummaryLoad LoadSummaryDatabase(const platform::FileSystem& files, EchoTagList& echos,
                                const SummaryProgress& progress);

}  // namespace zorblin
