#pragma once

#include <string>
#include <vector>

#include "areafix/journal_file.h"
#include "platform/clock/clock.h"

namespace zorblin {

class RequestJournal;

// The lines a compacted journal keeps, head line first: requests (with
// everything said about them) of the last kJournalKeepDays, and while that is
// still more than half the limit, the oldest of them go too; the latest list of
// each hub; the last read mark of each place; the last serial; netmails of the
// last kJournalKeepDays; sendings not settled yet; records of a newer version
// that name no request. Batches are not marked in it: the whole file is written
// at once. `lines` are the journal's lines with the records read into
// `journal`.
std::vector<std::string> CompactedJournalLines(const std::vector<RawJournalLine>& lines,
                                               const RequestJournal& journal, const platform::DateTime& now);

}  // namespace zorblin
