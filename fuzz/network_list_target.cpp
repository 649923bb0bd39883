// An othernet's echo list as the browser reads it and as the shell's
// completion lists its tags. The input's first byte chooses the list's name,
// and so its layout: a *.NA list, or one of the comma lists of the Russian
// region (echolist.txt, echo5020.lst, echo50.lst); the rest is the file.

#include <set>
#include <string>

#include "common/config/networks.h"
#include "common/text/text_helpers.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "index/lists/network_list.h"
#include "index/lists/network_list_tags.h"
#include "index/table/comma_echo_list.h"
#include "index/table/index_tags.h"
#include "platform/exit/program_exit.h"

namespace zorblin::fuzz {

namespace {

constexpr std::string_view kName = "network_list";
constexpr std::string_view kListNames[] = {"TQWNET.NA", "echolist.txt", "echo5020.lst", "echo50.lst"};

bool HoldsBlank(std::string_view tag) { return tag.find_first_of(" \t\r\n") != std::string_view::npos; }

// Every line of the listing one shell word, each once, and every tag of the
// list that is a word among them.
void CheckListing(std::string_view lines, const EchoTagList& tags) {
  Require(lines.empty() || lines.back() == '\n', kName, "the listing ends with a line end");
  std::set<std::string, std::less<>> listed;
  for (std::string_view rest = lines; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    const std::string_view word = rest.substr(0, end);
    Require(!word.empty() && CompletionWord(word) == word, kName, "each listed tag is one shell word");
    Require(listed.emplace(word).second, kName, "each tag is listed once");
    rest.remove_prefix(end + 1);
  }
  for (int i = 0; i < tags.Count(); ++i) {
    const std::string_view word = CompletionWord(tags.Tag(i));
    Require(word.empty() || listed.contains(word), kName, "every tag of the list that is a word is listed");
  }
}

}  // namespace

void FuzzNetworkList(std::span<const std::uint8_t> input) {
  if (input.empty()) return;
  const std::string_view listName = kListNames[input[0] % std::size(kListNames)];
  const CommaListFormat format = CommaListFormatOfName(listName);
  FuzzRun run;
  run.machine.directory.Write(std::string(listName), AsText(input.subspan(1)));
  const Network network{"tqwnet", "tqwnet", {1337}, std::string(listName), platform::TextCharset::Auto};

  NetworkList list;
  std::string listing;
  try {
    list = ReadNetworkList(run.machine.files, listName, network);
    listing = NetworkListTags(run.machine.files, {network, std::string(listName)}, "");
  } catch (const platform::DosError&) {
    RuleBroken(kName, "a list that is there is read");
  } catch (const platform::ProgramExit&) {
    RuleBroken(kName, "reading a list never ends the program");
  }
  Require(list.descriptions.Count() == static_cast<std::size_t>(list.tags.Count()), kName,
          "each tag has its description");
  for (int i = 0; i < list.tags.Count(); ++i) {
    const std::string_view tag = list.tags.Tag(i);
    Require(!tag.empty() && !HoldsBlank(tag), kName, "a tag is a word without blanks");
    if (format == CommaListFormat::None) {
      Require(tag.front() != ';' && tag.front() != '#', kName, "a comment line gives no tag");
      Require(UpperText(tag) != "NETMAIL", kName, "the netmail area is no echo of the list");
    } else {
      Require(tag.find('"') == std::string_view::npos, kName, "a comma list's tag holds no quote");
    }
  }
  CheckListing(listing, list.tags);
}

}  // namespace zorblin::fuzz
