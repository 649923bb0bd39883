#include "index/elist/command_line_mode.h"

#include "common/config/ini_file.h"
#include "common/config/networks.h"
#include "common/runtime/exit_codes.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "index/elist/elist_rules.h"
#include "index/elist/elist_scan.h"
#include "index/elist/nfo_output.h"
#include "platform/console/pc_colours.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr std::size_t kCommandLineTagLength = 25;

struct Request {
  std::string tag;
  bool display = false;
};

Request ParseArguments(const std::vector<std::string>& arguments) {
  Request request;
  if (!arguments.empty()) request.tag = Cut(UpperText(arguments[0]), kCommandLineTagLength);
  if (arguments.size() >= 2) {
    const std::string option = UpperText(arguments[1]);
    request.display = option == "-DISPLAY" || option == "/DISPLAY";
  }
  return request;
}

void ShowIntroduction(platform::TextConsole& console, std::string_view tag) {
  console.WriteLine();
  console.WriteLine("Running in command line mode....");
  console.Write("Extracting Elist Info for echo ");
  console.SetTextColor(kYellow);
  console.Write(tag);
  console.SetTextColor(kLightGrey);
  console.WriteLine();
  console.WriteLine();
  console.WriteLine("(Press <ESC> to abort scan at any time)");
}

// Copies the entry that follows the header, whole lines, up to and including
// its "LAST CHANGED" line (or to the end of the text).
void CopyEntry(platform::TextReader& elist, NfoOutput& output) {
  for (;;) {
    const std::string_view line = elist.ReadLine(kEListLineLimit);
    output.Line(line);
    if (EndsEntry(line) || elist.AtEnd()) return;
  }
}

// Standard output carries the entry alone: the progress lines go aside
// before the first of them is written. On a terminal the entry is shown in
// the charset the network names.
void SendEntryToStandardOutput(Session& session) {
  session.machine.terminal.SendLineOutputToStandardError();
  std::vector<std::string> notices;  // the browser's own start tells them
  const NetworkTable networks = ReadNetworks(ReadIni(session.machine.files).ini, notices);
  if (const Network* fidonet = networks.Named(kFidonetName)) {
    session.machine.terminal.SetStandardOutputCharset(fidonet->charset);
  }
}

// Ends the run when the scan stopped before a header: ESC, or no entry.
void EndUnlessFound(Session& session, platform::TextReader& elist, ScanResult result) {
  auto& console = session.console;
  if (result == ScanResult::Aborted) {
    elist.Close();
    console.WriteLine();
    console.SetTextColor(kLightGreen);
    console.WriteLine("Aborted.");
    throw platform::ProgramExit(0);
  }
  if (result == ScanResult::NotFound) {
    console.WriteLine();
    console.WriteLine("No EList info found!");
    console.WriteLine("Exiting with errorlevel 10...");
    elist.Close();
    throw platform::ProgramExit(kExitNoEntry);
  }
}

// The entry after its header, to "<name>.NFO" or standard output.
void WriteEntry(Session& session, const Request& request, platform::TextReader& elist, const std::string& nfoName) {
  try {
    NfoOutput output = request.display
                           ? NfoOutput::StandardOutput(session.machine.terminal)
                           : NfoOutput::CreateFile(session.machine.files, NfoFileName(nfoName));
    output.Line("");
    output.Line(NfoHeadingLine(request.tag));
    output.Line(kSeparatorLine);
    CopyEntry(elist, output);
    elist.Close();
    output.Line(kSeparatorLine);
    if (!request.display) output.Line(NfoProgramLine(nfoName));
    output.Close();
  } catch (const NfoWriteError& error) {
    // The run-time error's number could be 5 (access denied), which a batch
    // file would read as "extracted": the report stays, the code is our own.
    session.console.WriteLine();
    session.console.WriteLine(platform::RuntimeErrorReport(error));
    throw platform::ProgramExit(kExitNfoNotWritten);
  }
}

}  // namespace

bool CommandLineWantsStandardOutput(const std::vector<std::string>& arguments) {
  return ParseArguments(arguments).display;
}

void RunCommandLineMode(Session& session, const std::vector<std::string>& arguments) {
  const Request request = ParseArguments(arguments);
  if (request.display) SendEntryToStandardOutput(session);
  ShowIntroduction(session.console, request.tag);

  platform::TextReader elist = OpenEListText(session);
  session.console.Write("Scanning EList... ");
  std::string header;
  EndUnlessFound(session, elist, ScanForHeader(session, elist, request.tag, header));
  const std::string nfoName = NfoNameOf(header);
  WriteEntry(session, request, elist, nfoName);

  auto& console = session.console;
  console.WriteLine();
  if (!request.display) {
    console.WriteLine("EList Information for " + request.tag + " extracted to file " + NfoFileName(nfoName));
  }
  console.WriteLine("Exiting with errorlevel 5...");
  throw platform::ProgramExit(kExitEntryExtracted);
}

}  // namespace zorblin
