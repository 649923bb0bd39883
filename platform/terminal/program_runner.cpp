/*
 * Runs a program body on a machine built over the real terminal and turns how the body ended into
 * an exit code. RunProgram first installs the signal handling and reads the key settings, then
 * builds RealMachine with the charsets chosen from the environment. A failure while building is
 * reported on standard error alone, because no presenter exists yet. After the body, the exit
 * steps run and the presenter shuts down, whatever the outcome.
 */
#include "platform/terminal/program_runner.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/clock/system_clock.h"
#include "platform/keyboard/key_decoder.h"
#include "platform/keyboard/terminal_keyboard.h"
#include "platform/process/posix_child_runner.h"
#include "platform/terminal/output_charset.h"
#include "platform/terminal/terminfo_keys.h"
#include "platform/terminal/terminal_presenter.h"
#include "platform/terminal/terminal_signals.h"
#include "platform/terminal/tty_modes.h"

namespace zorblin::platform {

namespace {

// The exit code and error number given to any failure that is not a DosError or a ProgramExit.
constexpr int kUnhandledErrorNumber = 217;

std::optional<std::string_view> EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string_view(value);
}

// The output charset and the codeset of the locale, chosen once at start.
struct Charsets {
  OutputCharset output = OutputCharset::Utf8;
  std::string localeCodeset;
};

// A non-empty value that names no charset gets a warning but is still passed on, and
// ChooseOutputCharset then falls back to TERM and the locale; an empty value draws no warning.
Charsets ChooseCharsets() {
  Charsets charsets;
  charsets.localeCodeset = LocaleCodeset();
  const auto setting = EnvironmentValue("ZORBLIN_CHARSET");
  if (setting && !setting->empty() && !CharsetOfName(*setting)) {
    const std::string warning = "ZORBLIN_CHARSET=\"" + std::string(*setting) +
                                "\" is not utf-8, cp437 or ascii; chosen by TERM and the locale instead.\n";
    // Written straight to descriptor 2, because nothing else is set up yet; a failed write is
    // ignored.
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, warning.data(), warning.size());
  }
  charsets.output = ChooseOutputCharset(setting, EnvironmentValue("TERM").value_or(""), charsets.localeCodeset);
  return charsets;
}

KeyDecoder MakeKeyDecoder(const KeyDecoderSettings& settings, bool terminalInput, const Charsets& charsets) {
  KeyDecoder decoder(settings);
  // What is typed comes in the terminal's encoding: code page 437 from the
  // BBS terminals, the locale's codeset where ASCII is sent to it.
  if (charsets.output == OutputCharset::Cp437) {
    decoder.SetInputBytes(CodePage437InputBytes());
    for (auto& [sequence, key] : BbsKeySequences()) decoder.AddSequence(std::move(sequence), key);
  } else if (charsets.output == OutputCharset::Ascii) {
    decoder.SetInputBytes(LocaleInputBytes(charsets.localeCodeset));
  }
  // Terminfo key sequences are added only when standard input is a terminal; from a file or pipe
  // the bytes are taken as they come.
  if (terminalInput) {
    const auto term = EnvironmentValue("TERM");
    for (auto& [sequence, key] : TerminfoKeySequences(std::string(term.value_or("")))) {
      decoder.AddSequence(std::move(sequence), key);
    }
  }
  return decoder;
}

// Everything the run owns, built in the order the services depend on each
// other and torn down in reverse.
struct RealMachine {
  // Members are built in declaration order, not in the order of this list. presenter needs console
  // and tty, and files and children need environment, so these must stay declared before their
  // users.
  RealMachine(const KeyDecoderSettings& keySettings, const Charsets& charsets)
      : tty(STDIN_FILENO),
        presenter(console, tty,
                  PresenterSettings{keySettings.escapeDelayMs, keySettings.dialect, true, charsets.output,
                                    ColourEnvironment{std::string(EnvironmentValue("COLORTERM").value_or("")),
                                                      std::string(EnvironmentValue("ZORBLIN_COLORS").value_or("")),
                                                      std::string(EnvironmentValue("TERM").value_or(""))}}),
        keyboard(tty, MakeKeyDecoder(keySettings, tty.IsTerminal(), charsets), presenter),
        clock(presenter),
        speaker(presenter),
        files(std::filesystem::current_path(), environment),
        children(environment, &presenter),
        machine{console, keyboard, clock, speaker, environment, files, children, exitSteps, presenter} {
    // The destructor clears this again, because presenter is destroyed before console and the
    // console must not call into it afterwards.
    console.SetListener(&presenter);
  }
  ~RealMachine() { console.SetListener(nullptr); }
  // Members hold references to one another, so a copy would point into the original.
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
  // A null or empty message is reported as "unknown error".
  return RuntimeErrorReport(DosError(kUnhandledErrorNumber, what != nullptr && *what != '\0' ? what : "unknown error", ""));
}

void WriteToStandardError(const std::string& line) {
  // One write for the line and its newline, so the two stay together.
  const std::string text = line + "\n";
  [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, text.data(), text.size());
}

}  // namespace

int RunProgram(const std::function<void(Machine&)>& body) {
  // Built before the machine and destroyed after it, so signal handling covers the whole run,
  // teardown included.
  const TerminalSignals signals;
  const KeyDecoderSettings keySettings =
      KeyDecoderSettingsFor(EnvironmentValue("TERM").value_or(""), EnvironmentValue("ESCDELAY"));

  // Held in an optional so that a failure while it is built can be caught here and the run ended
  // with the unhandled error code.
  std::optional<RealMachine> real;
  try {
    real.emplace(keySettings, ChooseCharsets());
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
    // A DosError keeps its own number as the exit code; anything else becomes the unhandled error
    // code.
    real->presenter.ReportLine(RuntimeErrorReport(error));
    code = error.Number();
  } catch (const std::exception& error) {
    real->presenter.ReportLine(UnhandledErrorReport(error.what()));
    code = kUnhandledErrorNumber;
  } catch (...) {
    real->presenter.ReportLine(UnhandledErrorReport(nullptr));
    code = kUnhandledErrorNumber;
  }
  // Runs for every outcome, error or not, and before Shutdown.
  real->exitSteps.RunAll();
  real->presenter.Shutdown();
  // real is destroyed on return, after Shutdown, and signals after it.
  return code;
}

}  // namespace zorblin::platform
