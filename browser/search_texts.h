#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "browser/list_charset.h"
#include "browser/search_field.h"
#include "common/text/byte_case_finder.h"
#include "common/text/case_folding.h"
#include "index/summary/summary_reader.h"
#include "platform/files/text_reader.h"

namespace zorblin {

struct BrowserContext;

// Whether the list shown has moderators to search: only FidoNet's summary
// database does.
bool ShownListHasModerators(const BrowserContext& context);

// The texts one ALT-S walk compares with the search text, entry by entry
// from the first: tags as they stand; descriptions and moderators without
// regard to letter case (Latin-1 and Cyrillic too), read in the list's
// charset. Descriptions come from wherever the list keeps them: an
// othernet's list and a hub's offered echos in memory, FIDONET.NA read
// line by line beside the walk, the database record by record. A file gone
// since start-up, or a database cut short, is a run-time error.
class SearchedTexts {
 public:
  SearchedTexts(BrowserContext& context, SearchField field);

  // The last entry the walk takes (-1: none).
  int LastIndex() const { return last_; }
  // Whether entry `index` holds the search text; asked with rising indexes.
  bool Matches(int index);
  // Closes the files the walk read.
  void Close();

 private:
  CaseFreeFinder& Finder();
  bool HoldsWanted(std::string_view carried);
  bool DescriptionHolds(int index);
  bool FidonetNaLineHolds(int index);
  bool RecordHolds(int index, SummaryText field);
  std::string_view RecordText(int index, SummaryText field);

  BrowserContext& context_;
  SearchField field_;
  int last_ = -1;
  int databaseLast_ = -1;  // the database's own records end here
  std::optional<CaseFreeFinder> finder_;
  std::optional<SummaryDatabaseReader> database_;
  std::vector<std::uint8_t> block_;
  int blockFirst_ = 0;
  int blockCount_ = 0;
  SummaryTextReader summaryText_;
  std::optional<platform::TextReader> fidonetNa_;
  // FIDONET.NA, or descriptions held, in a single-byte charset are searched
  // on their bytes.
  std::optional<ByteCaseFinder> byteFinder_;
  int fidonetNaLines_ = 0;  // lines of it read so far
};

}  // namespace zorblin
