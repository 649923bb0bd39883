#pragma once

// A sysop's directory for sending AreaFix requests from several programs at
// once: a configuration, a netmail directory, the request journal, and
// child processes (fork) that send through the same code the browser uses.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "areafix/journal_lock.h"
#include "areafix/request_journal.h"
#include "common/config/config_record.h"
#include "common/config/netmail_place.h"
#include "netmail/create_netmail.h"
#include "platform/doubles/test_machine.h"

namespace zorblin::testing {

inline constexpr FidoAddress kOwn{1, 234, 56, 0};
inline constexpr FidoAddress kHub{1, 234, 5, 0};
inline constexpr std::string_view kPassword = "SECRETPW";
// Every program reads the same second off the clock.
inline const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};

// A message in the netmail directory that carries one of our MSGIDs.
struct StoredRequest {
  std::uint32_t number = 0;
  std::uint32_t serial = 0;
  std::vector<std::string> lines;  // the body up to the tear line
};

class SendingWorld {
 public:
  SendingWorld();

  // Where the netmail lives: the *.MSG directory NETMAIL, or after UseJam
  // the JAM base netmail/netmail.
  void UseJam();
  const NetmailPlace& Netmail() const { return netmail_; }

  platform::TestMachine& Machine() { return pc_; }
  const platform::FileSystem& Files() const { return pc_.files; }
  const ConfigRecord& Config() const { return config_; }
  const std::filesystem::path& Directory() const { return pc_.directory.Path(); }

  // Sends one AreaFix request of `tags` ("+TAG" lines) to the hub in this
  // process, as the browser does; `journal` as a browser holds it.
  NetmailOutcome Send(RequestJournal& journal, const std::vector<std::string>& tags);
  // A fresh start: the journal read as the browser reads it at start, with
  // what a crash left settled.
  RequestJournal Start();

  // The steps of one sending of `tags` in this process, as the journal's
  // hook sees them; `stored`, when given, says whether it was stored.
  std::vector<JournalStep> StepsOfOneSending(const std::vector<std::string>& tags, bool* stored = nullptr);
  // One sending of `tags` after a fresh start, in a child killed just after
  // its step number `kill` (from 0; past the last step it is not killed);
  // the child's end, as Reap gives it.
  int SendAndKillAt(const std::vector<std::string>& tags, std::size_t kill);

  // The netmail: our requests by their number, and every other name found
  // in its directory (for a JAM base, other than the base's files).
  std::map<std::uint32_t, StoredRequest> Requests() const;
  std::vector<std::string> OtherNetmailNames() const;
  // Names of files under the directory (the journal's and the netmail's)
  // that hold the AreaFix password, other than stored messages.
  std::vector<std::string> PasswordsLeftAside() const;
  std::string JournalText() const;

 private:
  platform::TestMachine pc_;
  ConfigRecord config_;
  NetmailPlace netmail_;
};

// Every request in the netmail directory is in the journal a fresh start
// reads, once, under its serial and number and with its lines; there is no
// other request, nothing waits, nothing else lies in the netmail directory,
// and the start has nothing to tell.
void ExpectRequestsRememberedOnce(SendingWorld& world, std::size_t count, const std::string& context);

// Where a step first comes among the steps of a sending (their count when
// it never does).
std::size_t FirstAt(const std::vector<JournalStep>& steps, JournalStep step);

// A child process running `body` in a copy of this one; its exit status is
// the body's result (0 for true). The child never returns into the test.
pid_t Fork(const std::function<bool()>& body);
// Waits for a child: its exit code, or 128 + the signal that ended it.
int Reap(pid_t child);

// A step hook that stops its process at every step: it reports the step on
// one pipe and waits on another for leave to go on. Made in the parent
// before the fork.
class StepLine {
 public:
  StepLine();
  ~StepLine() { Forget(); }
  StepLine(const StepLine&) = delete;
  StepLine& operator=(const StepLine&) = delete;

  // In the child: the hook, and the end of its reports.
  JournalStepHook Hook();
  void ChildSide();
  // In a child of another line: none of its ends stays open there, so the
  // parent sees this line's child end.
  void Forget();
  // In the parent: the next report (none when the child has ended), and
  // leave to take one more step.
  std::optional<JournalStep> NextReport();
  void Go();
  void ParentSide();

 private:
  int reports_[2];
  int leave_[2];
};

}  // namespace zorblin::testing
