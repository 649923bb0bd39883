#pragma once

namespace zorblin {

struct NetmailOutcome;
struct Session;

// When a netmail's sender could not be opened at all (CreateNetmail's
// `unopened`), its words are the run's last (ClearAndReport) and the run
// ends with exit code 3; else nothing. Both ways of writing netmail from the
// list (an AreaFix request, a moderator netmail) end so.
void EndIfUnopened(Session& session, const NetmailOutcome& outcome);

}  // namespace zorblin
