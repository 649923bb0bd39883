/*
 * Loads the summary database into the echo table behind a progress line whose spinner steps once a
 * record. When the load reports corruption, the program stops with a beep, two message lines and
 * the corrupt-database exit code.
 */
#include "browser/summary_loading.h"

#include "common/keyboard/key_input.h"
#include "common/runtime/exit_codes.h"
#include "common/runtime/fatal.h"
#include "common/session.h"
#include "index/summary/summary_loader.h"
#include "platform/console/pc_colours.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

[[noreturn]] void CorruptDatabaseStop(Session& session) {
  auto& console = session.console;
  console.WriteLine();
  console.SetTextColor(kLightGrey);
  Beep(session, 500, 50);
  console.WriteLine(kSummaryCorruptLine);
  console.WriteLine(kSummaryCorruptAdviceLine);
  // The exit is thrown, so the stack unwinds to whoever catches ProgramExit rather than the
  // process ending here.
  throw platform::ProgramExit(kExitCorruptDatabase);
}

}  // namespace

void LoadSummaryOnScreen(Session& session, EchoTagList& echos) {
  auto& console = session.console;
  console.SetTextColor(kLightGrey);
  console.SetTextBackground(kBlack);
  console.WriteLine();
  console.Write(kSummaryProgressText);
  const SummaryLoad loaded = LoadSummaryDatabase(session.machine.files, echos, [&](std::uint64_t record) {
    // The record number is narrowed to 16 bits, so past 65535 it wraps.
    ShowSpinner(session, static_cast<std::uint16_t>(record));
  });
  if (loaded == SummaryLoad::Corrupt) CorruptDatabaseStop(session);
}

}  // namespace zorblin
