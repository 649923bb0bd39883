/*
 * Ends the run when a netmail's sender could not be opened. ProgramExit carries kExitAreaUnopened
 * out through every caller.
 */
#include "browser/netmail_unopened.h"

#include "common/runtime/exit_codes.h"
#include "common/runtime/fatal.h"
#include "common/session.h"
#include "netmail/create_netmail.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

void EndIfUnopened(Session& session, const NetmailOutcome& outcome) {
  if (outcome.unopened.empty()) return;
  ClearAndReport(session, outcome.unopened);
  throw platform::ProgramExit(kExitAreaUnopened);
}

}  // namespace zorblin
