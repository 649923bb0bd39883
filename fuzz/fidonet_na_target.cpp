// FIDONET.NA as the browser loads it into the echo table, and as the
// shell's completion lists its tags.

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/tag_listing_checks.h"
#include "index/table/echo_tag_list.h"
#include "index/table/fidonet_na.h"
#include "index/table/index_tags.h"

namespace zorblin::fuzz {

namespace {
// The lines of a DOS text: up to the first Ctrl-Z, each ended by LF, and a
// last one without.
int LinesOfText(std::string_view text) {
  text = text.substr(0, text.find('\x1A'));
  int lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  if (!text.empty() && text.back() != '\n') ++lines;
  return lines;
}
}  // namespace

void FuzzFidonetNa(std::span<const std::uint8_t> input) {
  constexpr std::string_view kName = "fidonet_na";
  FuzzRun run;
  run.machine.directory.Write(std::string(kFidonetNaName), AsText(input));
  auto echos = std::make_unique<EchoTagList>();
  Require(LoadFidonetNa(run.session.machine.files, FidonetNaPath(run.session.config), *echos, {}) == FidonetNaLoad::Loaded,
          kName, "a FIDONET.NA that exists is read");
  Require(echos->Count() == LinesOfText(AsText(input)), kName, "every line of the list is an entry");
  for (int i = 0; i < echos->Count(); ++i) {
    Require(echos->Tag(i).size() <= EchoTagList::kTagLength, kName, "a tag holds at most 24 characters");
  }
  // Every listed line can be fetched again by its number.
  if (echos->Count() > 0) {
    const int last = echos->LastIndex();
    const FetchedFidonetNaLine line = FetchFidonetNaLine(run.session, last);
    Require(FidonetNaTag(line.Line()) == echos->Tag(last), kName,
            "the line fetched again by its number gives the listed tag");
  }
  // The same list as the shell's completion reads it.
  CheckTagListing(kName, ListIndexTags(run.machine.files, run.session.config, ""), *echos);
}

}  // namespace zorblin::fuzz
