// FIDONET.NA as the browser loads it into the echo table, and as the
// shell's completion lists its tags.

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/tag_listing_checks.h"
#include "index/table/echo_tag_list.h"
#include "index/table/fidonet_na.h"
#include "index/table/index_tags.h"
#include "platform/exit/program_exit.h"

namespace zorblin::fuzz {

void FuzzFidonetNa(std::span<const std::uint8_t> input) {
  constexpr std::string_view kName = "fidonet_na";
  FuzzRun run;
  run.machine.directory.Write(std::string(kFidonetNaName), AsText(input));
  auto echos = std::make_unique<EchoTagList>();
  try {
    LoadFidonetNa(run.session, *echos);
  } catch (const platform::ProgramExit& exit) {
    RuleBroken(kName, "a FIDONET.NA that exists never ends the program");
  }
  Require(echos->Count() >= 0 && echos->Count() <= EchoTagList::kCapacity, kName,
          "the list holds at most 1200 echos");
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
