/*
 * Builds the real terminal-backed machine and runs a program body on it, turning each way the body
 * can end into an exit code. ChooseProfile reads the environment and locale once. RealMachine owns
 * every service and wires them to each other. RunProgram then runs the body, reports its errors
 * through the presenter, runs the exit steps and shuts the presenter down.
 */
#include "platform/runner/program_runner.h"

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "platform/clock/system_clock.h"
#include "platform/keyboard/key_decoder.h"
#include "platform/keyboard/terminal_keyboard.h"
#include "platform/process/posix_child_runner.h"
#include "platform/terminal/terminal_presenter.h"
#include "platform/terminal/terminal_profile.h"
#include "platform/terminal/terminfo_keys.h"
#include "platform/tty/terminal_signals.h"
#include "platform/tty/tty_modes.h"

namespace zorblin::platform {

namespace {

constexpr int kUnhandledErrorNumber = 217;

// The terminal's profile, chosen once at start from the process environment.
TerminalProfile ChooseProfile() {
  TerminalProfile profile = ChooseTerminalProfile(ProcessEnvironment(), LocaleCodeset());
  // A rejected ZORBLIN_CHARSET value comes back here; the warning is written straight to standard
  // error because nothing has taken the terminal yet.
  if (!profile.ignoredCharsetSetting.empty()) {
    const std::string warning = "ZORBLIN_CHARSET=\"" + profile.ignoredCharsetSetting +
                                "\" is not utf-8, cp437 or ascii; chosen by TERM and the locale instead.\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, warning.data(), warning.size());
  }
  return profile;
}

KeyDecoder MakeKeyDecoder(const TerminalProfile& profile, bool terminalInput) {
  KeyDecoder decoder(profile.keys);
  switch (profile.input) {
    case InputEncoding::CodePage437:
      decoder.SetInputBytes(CodePage437InputBytes());
      for (auto& [sequence, key] : BbsKeySequences()) decoder.AddSequence(std::move(sequence), key);
      break;
    case InputEncoding::LocaleCodeset: decoder.SetInputBytes(LocaleInputBytes(profile.localeCodeset)); break;
    case InputEncoding::Utf8: break;
  }
  // Terminfo sequences are added only when standard input is a terminal, so piped input gets only
  // the encoding's own sequences.
  if (terminalInput) {
    for (auto& [sequence, key] : TerminfoKeySequences(profile.term)) decoder.AddSequence(std::move(sequence), key);
  }
  return decoder;
}

// Everything the run owns, built in the order the services depend on each
// other and torn down in reverse.
struct RealMachine {
  // Members are built in declaration order, not the order of this list, so each field must stay
  // declared after every field its constructor is handed.
  explicit RealMachine(const TerminalProfile& profile)
      : tty(STDIN_FILENO),
        presenter(console, tty, profile),
        keyboard(tty, MakeKeyDecoder(profile, tty.IsTerminal()), presenter),
        clock(presenter),
        speaker(presenter),
        files(std::filesystem::current_path(), environment),
        children(environment, &presenter),
        machine{console, keyboard, clock, speaker, environment, files, children, exitSteps, presenter} {
    console.SetListener(&presenter);
  }
  // This body runs before any member is destroyed; presenter dies before console, so the listener
  // is cleared first to leave console no dangling pointer.
  ~RealMachine() { console.SetListener(nullptr); }
  RealMachine(const RealMachine&) = delete;
  RealMachine& operator=(const RealMachine&) = delete;

  TtyModes tty;
  TextConsole console;
  TerminalPresenter presenter;
  TerminalKeyboard keyboard;
  SystemClock clock;
  SystemSpeaker speaker;
  ProcessEnvironment environment;
  FileSystem files;
  PosixChildRunner children;
  ExitSteps exitSteps;
  Machine machine;
};

std::string UnhandledErrorReport(const char* what) {
  return RuntimeErrorReport(DosError(kUnhandledErrorNumber, what != nullptr && *what != '\0' ? what : "unknown error", ""));
}

void WriteToStandardError(const std::string& line) {
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

int RunProgram(const std::function<void(Machine&)>& body) {
  // Declared before real, so it is destroyed after it: the handlers stay installed while the
  // machine is torn down.
  const TerminalSignals signals;

  std::optional<RealMachine> real;
  try {
    // Built inside its own try because a service constructor may throw
    // (std::filesystem::current_path can); no exit steps run then, and the code is 217.
    real.emplace(ChooseProfile());
  } catch (const std::exception& error) {
    // Nothing to show it on yet but standard error.
    WriteToStandardError(UnhandledErrorReport(error.what()));
    return kUnhandledErrorNumber;
  }

  int code = 0;
  try {
    body(real->machine);
  } catch (const ProgramExit& exit) {
    code = exit.Code();
  } catch (const DosError& error) {
    real->presenter.ReportLine(RuntimeErrorReport(error));
    code = error.Number();
  } catch (const std::exception& error) {
    real->presenter.ReportLine(UnhandledErrorReport(error.what()));
    code = kUnhandledErrorNumber;
  } catch (...) {
    real->presenter.ReportLine(UnhandledErrorReport(nullptr));
    code = kUnhandledErrorNumber;
  }
  // Reached after a normal return and after each catch, so the exit steps run for every outcome
  // the catches handle, and only then is the presenter shut down.
  real->exitSteps.RunAll();
  real->presenter.Shutdown();
  return code;
}

}  // namespace zorblin::platform
