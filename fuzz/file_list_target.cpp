// A network's file-echo list as the browser reads it: the layout judged by
// its lines, the areas, the continuation lines, the junk named once; and
// the judgement of which kind of list it is.

#include <string>

#include "common/config/networks.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "index/lists/file_list.h"
#include "index/lists/list_kind.h"
#include "platform/exit/program_exit.h"

namespace zorblin::fuzz {

namespace {

constexpr std::string_view kName = "file_list";
constexpr std::string_view kListName = "FILEBONE.NA";

// True for a space, tab, CR or LF anywhere in the tag, so a tag passes only as a single word.
bool HoldsBlank(std::string_view tag) { return tag.find_first_of(" \t\r\n") != std::string_view::npos; }

}  // namespace

void FuzzFileList(std::span<const std::uint8_t> input) {
  FuzzRun run;
  run.machine.directory.Write(std::string(kListName), AsText(input));
  // The same network description is passed for every input, so each list is judged against one
  // network.
  const Network network{"fidonet", "fidonet", {1, 2}, "FIDONET.NA", platform::TextCharset::Auto};
  FileEchoList list;
  // Both judgements start false, so after a read that throws they can only be set inside the try.
  bool fileEchos = false;
  bool commaEchos = false;
  // The list was just written, so a DosError from reading it, or a ProgramExit from reading or
  // judging, breaks a rule and aborts.
  try {
    list = ReadFileEchoList(run.machine.files, kListName, network);
    const auto opening = OpeningListLines(run.machine.files, kListName);
    fileEchos = HoldsFileEchoList(opening);
    commaEchos = HoldsCommaEchoList(opening);
  } catch (const platform::DosError&) {
    RuleBroken(kName, "a list that is there is read");
  } catch (const platform::ProgramExit&) {
    RuleBroken(kName, "reading a list never ends the program");
  }
  // The two kinds of list exclude each other, though a list may be neither.
  Require(!(fileEchos && commaEchos), kName, "a list is never judged both a file list and a comma echo list");
  // The cast is there because tags.Count gives an int and descriptions.Count gives a size_t.
  Require(list.areas.descriptions.Count() == static_cast<std::size_t>(list.areas.tags.Count()), kName,
          "each tag has its description");
  for (int i = 0; i < list.areas.tags.Count(); ++i) {
    const std::string_view tag = list.areas.tags.Tag(i);
    Require(!tag.empty() && !HoldsBlank(tag), kName, "a tag is a word without blanks");
    Require(tag.front() != ';' && tag.front() != '%', kName, "a remark gives no tag");
  }
  // firstJunkLine is 0 exactly when there is no junk, so a real first junk line is never numbered
  // 0.
  Require((list.junkLines == 0) == (list.firstJunkLine == 0), kName, "junk is named with its first line");
  const auto notices = FileEchoListNotices(kListName, list);
  // Each kind of fault gives one notice: junk plus lines after the end mark gives 2, junk alone
  // gives 1, and a clean list gives 0.
  const std::size_t expected = (list.junkLines > 0 ? 1U : 0U) + (list.areas.linesAfterEndMark > 0 ? 1U : 0U);
  Require(notices.size() == expected, kName, "junk and lines after the end mark are each named once");
  for (const std::string& notice : notices) {
    // Every notice must begin with "FILEBONE.NA: ".
    Require(notice.starts_with(std::string(kListName) + ": "), kName, "a notice names the file");
  }
}

}  // namespace zorblin::fuzz
