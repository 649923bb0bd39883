// ELIST???.TXT with a tag, through the scan and the command-line mode. The
// input's first line is the tag, the rest is the EList text.

#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "index/elist/command_line_mode.h"
#include "platform/exit/program_exit.h"

namespace zorblin::fuzz {

void FuzzEListCommandLine(std::span<const std::uint8_t> input) {
  constexpr std::string_view kName = "elist_command_line";
  const std::string_view bytes = AsText(input);
  const auto newline = bytes.find('\n');
  const std::string tag(bytes.substr(0, std::min(newline, bytes.size())));
  const std::string_view elist = newline == std::string_view::npos ? std::string_view() : bytes.substr(newline + 1);
  // An empty tag or one with a NUL is nothing a command line can carry.
  if (tag.empty() || tag.find('\0') != std::string::npos) return;

  FuzzRun run;
  run.machine.directory.Write("ELIST412.TXT", elist);
  int code = -1;
  try {
    RunCommandLineMode(run.session, {tag});
  } catch (const platform::ProgramExit& exit) {
    code = exit.Code();
  }
  Require(code == 5 || code == 10, kName, "the mode ends with 5 (extracted) or 10 (no entry)");
  std::set<std::string> names = NamesIn(run.machine.directory.Path());
  names.erase("ELIST412.TXT");
  if (code == 10) {
    Require(names.empty(), kName, "no entry: nothing is written");
    return;
  }
  Require(names.size() == 1, kName, "an entry found: exactly one file is written, no temporary one left");
  const std::string& name = *names.begin();
  Require(name.size() >= 5 && name.size() <= 12 && name.ends_with(".NFO"), kName,
          "the .NFO file has a DOS name of at most eight characters");
  // NamesIn sees the current directory only, so a file found there with no
  // path character in its name lies there.
  Require(name.find_first_of("/\\:") == std::string::npos, kName, "the .NFO file lies in the current directory");
  const std::string nfo = run.machine.directory.Read(name);
  Require(nfo.starts_with("\r\nEList information for: "), kName, "the .NFO begins with its heading");
  Require(nfo.ends_with(name + ": product of Zorblin 1.0.\r\n"), kName, "the .NFO ends with the program line");
}

}  // namespace zorblin::fuzz
