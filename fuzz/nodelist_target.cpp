// A nodelist and a nodediff as the --node lookup and the browser read them:
// the input up to a line "=== diff" is NODELIST.100, the rest NODEDIFF.107.
// Whatever they hold, the read ends, names each fault as a sentence, never
// writes a file, and keeps no entry but under the address asked for.

#include "common/config/networks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "nodelist/node_lines.h"
#include "nodelist/nodelist_read.h"

namespace zorblin::fuzz {

void FuzzNodelist(std::span<const std::uint8_t> input) {
  constexpr std::string_view kName = "nodelist";
  const std::string_view text = AsText(input);
  const std::size_t split = text.find("=== diff\n");
  platform::TestMachine test;
  test.directory.Write("NODELIST.100", text.substr(0, split));
  if (split != std::string_view::npos) test.directory.Write("NODEDIFF.107", text.substr(split + 9));
  const std::set<std::string> before = NamesIn(test.directory.Path());

  Network fidonet = *NetworkTable::BuiltIn().Named("fidonet");
  fidonet.pointlist = "NODELIST.100";  // the same bytes read as a Boss pointlist too
  const std::vector<FidoAddress> wanted = {{2, 2, 0, 0}, {2, 5020, 100, 0}, {1, 1, 1, 0}, {2, 5020, 100, 1}};
  const NodelistRead read = ReadNodelist(test.files, SettingsFor(fidonet, ""), wanted);
  Require(read.listFound, kName, "a list that is there is found");
  Require(read.found.size() == wanted.size(), kName, "an answer for every address asked");
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (!read.found[i]) continue;
    Require(read.found[i]->entry.address == wanted[i], kName, "an entry is kept only under its own address");
    Require(read.found[i]->entry.line > 0, kName, "an entry knows its line");
    Require(NodeLines(*read.found[i], "fidonet").size() == 9, kName, "an entry prints as nine lines");
  }
  for (const std::string& notice : read.notices) {
    Require(!notice.empty() && notice.find('\n') == std::string::npos, kName, "a notice is one line");
  }
  Require(NamesIn(test.directory.Path()) == before, kName, "nothing is written beside the list");
}

}  // namespace zorblin::fuzz
