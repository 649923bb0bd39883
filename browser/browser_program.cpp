#include "browser/browser_program.h"

#include "browser/areafix_flow.h"
#include "browser/browser_context.h"
#include "browser/browser_screen.h"
#include "browser/child_launch.h"
#include "browser/closing_words.h"
#include "browser/echo_list.h"
#include "browser/fidonet_na_loading.h"
#include "browser/hub_addresses.h"
#include "browser/network_panes.h"
#include "browser/request_status.h"
#include "browser/start_notices.h"
#include "browser/summary_loading.h"
#include "common/banner/banner.h"
#include "common/keyboard/key_input.h"
#include "common/screen/notice_window.h"
#include "common/session.h"
#include "index/elist/command_line_mode.h"
#include "platform/host/host_system.h"

namespace zorblin {

namespace {

void StartUp(BrowserContext& context, const std::vector<std::string>& arguments, const BrowserOptions& options) {
  Session& session = context.session;
  // With the entry going to standard output, every console line goes to
  // standard error, the banner included.
  if (CommandLineWantsStandardOutput(arguments)) session.machine.terminal.SendLineOutputToStandardError();
  session.host = DetectEnvironment(platform::QueryHostSystem());
  DetectDesqview(session.host);
  context.Shown().tagged.Clear();
  StartKeyboardUnit(session);
  session.windows.Init();
  session.windows.SetExplodeStepDelay(options.explodeStepMs);
  session.machine.exitSteps.Add([] { ReleaseSwap(); });
  PrepareSwap("Zorblin.$wp");
  context.programDirectory = options.programDirectory;
  // Said once the list shows: a sysop who expected his own settings must
  // know that these are not his.
  if (!session.machine.files.FileExists(kConfigFileName)) {
    KeepStartNotice(context, MissingConfigNotice(session.machine.files.CurrentDirectory().string()));
  }
  ReadConfig(session.machine.files, session.config);
  ShowBanner(session, true);
}

void LoadEchoIndex(BrowserContext& context) {
  if (context.session.config.indexFormat == kIndexFidonetNa) {
    LoadFidonetListOnScreen(context);
  } else {
    LoadSummaryOnScreen(context.session, context.Shown().echos);
    NoteUnusedFidonetList(context);
  }
  context.Shown().tagged.SetCount(0);
}

// The sysop's own area configuration marks the echos carried here. A file
// that cannot be used is named once, in the line output on a line of its
// own and in a notice over the list, and the browser goes on as without one.
void ReadAreaConfiguration(BrowserContext& context) {
  platform::Machine& machine = context.session.machine;
  context.areas = FindAreaConfiguration(machine.environment, machine.files);
}

void TellAreaConfiguration(BrowserContext& context) {
  auto& console = context.session.console;
  if (const std::string notice = context.areas.Notice(); !notice.empty()) {
    if (console.WhereX() > 1) console.WriteLine();
    WriteNoticeText(context.session, notice);
    KeepStartNotice(context, {notice});
  }
}

}  // namespace

void RunBrowser(platform::Machine& machine, const std::vector<std::string>& arguments,
                const BrowserOptions& options) {
  Session session(machine);
  BrowserContext context(session);
  StartUp(context, arguments, options);
  if (!arguments.empty()) RunCommandLineMode(session, arguments);
  // The journal and the hubs' answers are read beside the lists, on a
  // thread of their own: what that reading needs of the configuration is
  // read first, and told where it always was, after the list's own lines.
  ReadAreaConfiguration(context);
  std::vector<std::string> hubNotices = TakeHubAddresses(context, true);
  RequestJournalReading journal(context);
  LoadEchoIndex(context);
  TellAreaConfiguration(context);
  TellHubNotices(context, std::move(hubNotices));
  LoadNetworkLists(context);
  journal.Finish();
  // A request that could not be stored brings the list back, tags and all.
  for (;;) {
    RunEchoList(context);
    // After a child program the hub's answers may have come in.
    while (context.restartList) {
      ReadRequestJournal(context, false);
      RunEchoList(context);
    }
    if (TagCountOfAllNetworks(context) == 0) break;
    QuitWithAreaFix(context);
  }
  EndRun(context);
}

}  // namespace zorblin
