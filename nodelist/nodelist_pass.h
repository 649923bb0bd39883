#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fido/fido_address.h"
#include "nodelist/list_editions.h"
#include "nodelist/node_scan.h"
#include "nodelist/nodelist_crc.h"

namespace zorblin {

// What one reading of a list (with diffs laid over it) gave.
struct ListPass {
  std::vector<std::optional<NodeEntry>> found;
  std::string date;             // of the list read, as its first line gives it
  int failedDiff = -1;          // the first diff of the chain that does not fit
  std::string diffProblem;
  std::vector<std::string> notices;
};

// Every line of `lines` into `scan`; the date the first line gives. Where
// the lines come from a file's own reader, the runs of ordinary nodes of
// nets no one asked for go by in steps, unread.
template <typename Lines>
std::string ScanLines(Lines& lines, NodeScan& scan) {
  std::string date;
  std::string_view line;
  // A list without its comment line at the top starts with an entry.
  if (lines.Next(line)) {
    if (line.starts_with(';')) {
      date = ParseNodelistHeader(line).date;
    } else {
      scan.Take(line, lines.LineNumber());
    }
  }
  for (;;) {
    if constexpr (requires { lines.PassNodeLines(); }) {
      if (scan.PassesNodeLines()) {
        if (const std::string_view last = lines.PassNodeLines(); !last.empty()) scan.Passed(last);
      }
    }
    if (!lines.Next(line)) break;
    scan.Take(line, lines.LineNumber());
  }
  return date;
}

// Reads `list` with `diffs` laid over it in order (each fits the list the
// ones before it make), keeping the first entry of each wanted address.
ListPass ReadListPass(const platform::FileSystem& files, const ListEdition& list, const std::string& base,
                      const std::vector<ListEdition>& diffs, const std::string& diffBase,
                      const std::vector<FidoAddress>& wanted, std::uint16_t defaultZone);

}  // namespace zorblin
