#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/fido/fido_address.h"
#include "nodelist/list_editions.h"
#include "nodelist/node_scan.h"

namespace zorblin {

// What one reading of a list (with diffs laid over it) gave.
struct ListPass {
  std::vector<std::optional<NodeEntry>> found;
  std::string date;             // of the list read, as its first line gives it
  int failedDiff = -1;          // the first diff of the chain that does not fit
  std::string diffProblem;
  std::vector<std::string> notices;
};

// Reads `list` with `diffs` laid over it in order (each fits the list the
// ones before it make), keeping the first entry of each wanted address.
ListPass ReadListPass(const platform::FileSystem& files, const ListEdition& list, const std::string& base,
                      const std::vector<ListEdition>& diffs, const std::string& diffBase,
                      const std::vector<FidoAddress>& wanted, std::uint16_t defaultZone);

}  // namespace zorblin
