/*
 * Writes the browser's last output and ends the run. WriteClosingWords shows the closing banner,
 * the closing lines, then notices taken from the journal and any nodelists; EndRun writes them and
 * throws ProgramExit.
 */
#include "browser/closing_words.h"

#include <string>

#include "browser/browser_context.h"
#include "browser/browser_screen.h"
#include "common/runtime/exit_codes.h"
#include "common/screen/notice_window.h"
#include "common/session.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

void WriteClosingWords(BrowserContext& context) {
  Session& session = context.session;
  ShowClosingBanner(session);
  for (const std::string& line : context.closingLines) session.console.WriteLine(line);
  for (const std::string& notice : context.journal.TakeNotices()) WriteNoticeText(session, notice);
  if (context.nodelists) {
    for (const std::string& notice : context.nodelists->TakeNotices()) WriteNoticeText(session, notice);
  }
}

void EndRun(BrowserContext& context) {
  WriteClosingWords(context);
  // Any closing line means a request was written, giving kExitRequestWritten; none gives 0.
  throw platform::ProgramExit(context.closingLines.empty() ? 0 : kExitRequestWritten);
}

}  // namespace zorblin
