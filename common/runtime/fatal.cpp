#include "common/runtime/fatal.h"

#include "common/runtime/exit_codes.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

void FatalNotFound(Session& session, std::string_view name) { FatalHostFileNotFound(session, UpperText(name)); }

void FatalHostFileNotFound(Session& session, std::string_view hostPath) {
  using enum platform::PcColour;
  auto& console = session.console;
  console.SetTextBackground(kBlack);
  console.ClearScreen();
  console.LeaveFullScreen();
  console.SetTextColor(kWhite);
  console.Write(hostPath);
  console.SetTextColor(kLightGrey);
  console.WriteLine(" NOT FOUND!");
  throw platform::ProgramExit(kExitFileNotFound);
}

void ShowSpinner(Session& session, std::uint16_t counter) {
  static constexpr char kMarks[4] = {'|', '\\', '-', '/'};
  session.console.StepSpinner(static_cast<std::uint8_t>(kMarks[counter % 4]));
}

void ClearAndReport(Session& session, std::string_view line) {
  session.console.ClearScreen();
  session.console.LeaveFullScreen();
  session.console.WriteLine(line);
}

}  // namespace zorblin
