#include "common/runtime/program_info.h"

#include <cstddef>
#include <iostream>

#include "common/banner/banner.h"

namespace zorblin {

namespace {

constexpr std::string_view kBrowserUsage =
    "Usage: zorblin [TAG [-DISPLAY]]\n"
    "       zorblin --requests\n"
    "       zorblin --node ADDRESS[@NETWORK]\n"
    "       zorblin --query-hubs [--list] [HUB...]\n"
    "       zorblin --report [--days N] [--mail]\n"
    "       zorblin -h | --help | -V | --version\n"
    "\n"
    "The echo-list browser: browse FIDONET.NA or ZORBLIN.SDB, tag echos and send\n"
    "an AreaFix request to a hub. Run it in the directory that holds ZORBLIN.CFG.\n"
    "\n"
    "  TAG            extract the echo's EList entry to a .NFO file and exit\n"
    "                 (5 extracted, 10 no entry, 2 no ELIST???.TXT)\n"
    "  TAG -DISPLAY   write the entry to standard output instead\n"
    "  --requests     read the hubs' AreaFix answers and print the request\n"
    "                 journal, one line per line sent (2: no ZORBLIN.CFG or\n"
    "                 netmail directory)\n"
    "  --node ADDRESS[@NETWORK]\n"
    "                 print the system's entry in its network's nodelist (3: not\n"
    "                 listed, 4: no nodelist, 2: no such address or network)\n"
    "  --query-hubs [--list] [HUB...]\n"
    "                 send %QUERY (and %LIST) to the hubs named, or all (20: a\n"
    "                 hub's request not written, 22: no such hub)\n"
    "  --report [--days N] [--mail]\n"
    "                 print what drifted between the hubs, the tosser and the\n"
    "                 journal; with --mail also as a netmail (1: something\n"
    "                 reported, 21: not mailed, 2: no ZORBLIN.CFG or netmail)\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "See zorblin(1).\n";

constexpr std::string_view kSetupUsage =
    "Usage: zrbsetup\n"
    "       zrbsetup -h | --help | -V | --version\n"
    "\n"
    "The configuration editor: edits ZORBLIN.CFG in the current directory\n"
    "(sysop name, own address, hubs and AreaFix passwords, directories, index\n"
    "format, text editor).\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "See zrbsetup(1).\n";

constexpr std::string_view kCompilerUsage =
    "Usage: zrbcomp\n"
    "       zrbcomp -h | --help | -V | --version\n"
    "\n"
    "The summary compiler: compiles ELIST???.SUM from the configured EList path\n"
    "into ZORBLIN.SDB in the current directory.\n"
    "\n"
    "  -h, --help     show this text and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "See zrbcomp(1).\n";

}  // namespace

std::string_view UsageText(ProgramKind program) {
  switch (program) {
    case ProgramKind::Browser:
      return kBrowserUsage;
    case ProgramKind::Setup:
      return kSetupUsage;
    case ProgramKind::Compiler:
      return kCompilerUsage;
  }
  return kBrowserUsage;
}

std::optional<int> AnswerInfoRequest(ProgramKind program, std::span<char* const> arguments, std::ostream& out) {
  if (arguments.size() < 2 || arguments[1] == nullptr) return std::nullopt;
  const std::string_view first = arguments[1];
  // No echo tag starts with "-", so the short forms cannot hide a tag.
  if (first == "--help" || first == "-h") {
    out << UsageText(program);
  } else if (first == "--version" || first == "-V") {
    out << kProgramName << '\n';
  } else {
    return std::nullopt;
  }
  out.flush();
  return out ? 0 : 1;
}

std::optional<int> AnswerInfoRequest(ProgramKind program, int argc, char** argv) {
  if (argc < 0 || argv == nullptr) return std::nullopt;
  return AnswerInfoRequest(program, std::span<char* const>(argv, static_cast<std::size_t>(argc)), std::cout);
}

}  // namespace zorblin
