/*
 * Test rig that sends AreaFix requests through the real sending and journal code into a scratch
 * *.MSG directory or JAM base, and then inspects what landed there. Send stores one request and
 * journals it; Start builds a journal by reading back the stored requests; Requests,
 * OtherNetmailNames and PasswordsLeftAside examine the store and the directory afterwards. For
 * crash tests, Fork runs a body in a child process, SendAndKillAt kills that child at a chosen
 * journal step, and StepLine lets the parent walk a child through the steps one at a time over two
 * pipes.
 */
#include "tests/areafix/sending_world.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <set>

#include "areafix/areafix_line.h"
#include "areafix/journal_sending.h"
#include "areafix/request_reading.h"
#include "common/session.h"
#include "netmail/message_id.h"
#include "netmail/message_numbers.h"
#include "netmail/open_netmail_store.h"
#include "netmail/stored_message_reader.h"

namespace zorblin::testing {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string.
std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The configured hub password is the same kPassword that Send puts in the subject and that
// PasswordsLeftAside searches for.
SendingWorld::SendingWorld() {
  fs::create_directory(pc_.directory.Path() / "netmail");
  pc_.clock.SetNow(kNow);
  SetConfigDefaults(config_);
  config_.sysopName = "Demo Sysop";
  config_.netmailDir = ".\\NETMAIL\\";
  config_.ownAddress = kOwn;
  config_.hubs[0] = {kHub, "AreaFix", std::string(kPassword)};
  config_.hubCount = 1;
}

// Call this before any Send, Start or Requests, because all of them read netmail_; the base is
// named "netmail" inside the netmail directory.
void SendingWorld::UseJam() { netmail_ = {NetmailFormat::Jam, (Directory() / "netmail" / "netmail").string()}; }

NetmailOutcome SendingWorld::Send(RequestJournal& journal, const std::vector<std::string>& tags) {
  std::vector<std::string> lines;
  for (const std::string& tag : tags) lines.push_back(AreaFixLine(tag));
  SendingStore sending = OpenNetmailSending(pc_.files, config_, netmail_);
  const NetmailAddressing addressing{
      .toName = "AreaFix", .to = kHub, .subject = std::string(kPassword), .from = {}, .crash = true};
  // The body and the journal memory are built from the same lines, so the journalled text matches
  // the stored text line for line.
  return SendAndRemember(journal, pc_.machine, config_, sending, NetmailBody::Lines(lines, true), addressing,
                         AreaFixRequestMemory(pc_.clock.Now(), kHub, kOwn, lines));
}

RequestJournal SendingWorld::Start() {
  RequestJournal journal;
  ReadRequests(journal, pc_.files, config_, pc_.clock.Now(), nullptr, netmail_);
  return journal;
}

namespace {

// The messages of the JAM base or the *.MSG directory, by number.
std::map<std::uint32_t, StoredMessage> StoredMessages(const SendingWorld& world) {
  std::map<std::uint32_t, StoredMessage> messages;
  // Lists every message from number 0; a message that cannot be read is skipped, not reported.
  if (world.Netmail().format == NetmailFormat::Jam) {
    const auto store = OpenNetmailStore(world.Files(), world.Config(), world.Netmail());
    for (const ListedMessage& listed : store->ListSince(nullptr, 0).messages) {
      auto read = store->Read(listed);
      if (!read) continue;
      StoredMessage message;
      message.msgid = read->msgid;
      message.lines = read->lines;
      messages[listed.number] = std::move(message);
    }
    return messages;
  }
  // Files whose names give no message number, or whose bytes do not decode, are skipped.
  for (const auto& entry : fs::directory_iterator(world.Directory() / "netmail")) {
    const auto number = MessageFileNumber(entry.path().filename().string());
    if (!number) continue;
    auto message = DecodeStoredMessage(Contents(entry.path()));
    if (message) messages[*number] = std::move(*message);
  }
  return messages;
}

bool IsJamFile(const std::string& name) {
  return name.ends_with(".jhr") || name.ends_with(".jdt") || name.ends_with(".jdx") || name.ends_with(".jlr");
}

}  // namespace

std::map<std::uint32_t, StoredRequest> SendingWorld::Requests() const {
  std::map<std::uint32_t, StoredRequest> requests;
  for (const auto& [number, message] : StoredMessages(*this)) {
    // The serial is the word after the last blank of the MSGID; a MSGID with no blank, or with a
    // word that does not parse as a serial, marks a message that is not one of our requests.
    const std::size_t blank = message.msgid.rfind(' ');
    const auto serial = blank == std::string::npos ? std::nullopt : ParseSerial(message.msgid.substr(blank + 1));
    if (!serial) continue;
    StoredRequest request{number, *serial, {}};
    for (const std::string& line : message.lines) {
      // Only the lines before the tear line count as the request's lines.
      if (line == "---") break;
      request.lines.push_back(line);
    }
    requests[number] = request;
  }
  return requests;
}

std::vector<std::string> SendingWorld::OtherNetmailNames() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Directory() / "netmail")) {
    const std::string name = entry.path().filename().string();
    // Collects anything in the netmail directory that is neither a numbered message nor, in JAM
    // mode, a file of the base.
    if (!MessageFileNumber(name) && !(netmail_.format == NetmailFormat::Jam && IsJamFile(name))) names.push_back(name);
  }
  return names;
}

std::vector<std::string> SendingWorld::PasswordsLeftAside() const {
  std::vector<std::string> names;
  // Searches every regular file under the directory, the journal included, except the message
  // stores, where the password belongs as the subject.
  for (const auto& entry : fs::recursive_directory_iterator(Directory())) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || MessageFileNumber(name) || (netmail_.format == NetmailFormat::Jam && IsJamFile(name))) {
      continue;
    }
    if (Contents(entry.path()).find(kPassword) != std::string::npos) names.push_back(entry.path().string());
  }
  return names;
}

std::string SendingWorld::JournalText() const { return Contents(Directory() / std::string(kJournalFileName)); }

void ExpectRequestsRememberedOnce(SendingWorld& world, std::size_t count, const std::string& context) {
  const auto stored = world.Requests();
  ASSERT_EQ(stored.size(), count) << context;
  // The journal is rebuilt from disk here, so the checks cover what was persisted, not any state
  // held in memory.
  RequestJournal journal = world.Start();
  EXPECT_TRUE(journal.TakeNotices().empty()) << context;
  EXPECT_TRUE(journal.Pending().empty()) << context;
  ASSERT_EQ(journal.Requests().size(), count) << context << "\n" << world.JournalText();
  std::set<std::uint32_t> serials;
  for (const auto& [number, message] : stored) {
    serials.insert(message.serial);
    const JournalRequest* request = journal.FindRequest(message.serial);
    ASSERT_NE(request, nullptr) << context << ": serial " << SerialText(message.serial);
    EXPECT_EQ(request->message, number) << context;
    ASSERT_EQ(request->lines.size(), message.lines.size()) << context;
    for (std::size_t i = 0; i < message.lines.size(); ++i) EXPECT_EQ(request->lines[i].text, message.lines[i]);
  }
  EXPECT_EQ(serials.size(), count) << context << ": every MSGID serial its own";
  EXPECT_TRUE(world.OtherNetmailNames().empty()) << context;
}

// Records the order of the journal steps during one send; when stored is not null, it also
// receives whether the message was stored.
std::vector<JournalStep> SendingWorld::StepsOfOneSending(const std::vector<std::string>& tags, bool* stored) {
  RequestJournal journal = Start();
  std::vector<JournalStep> steps;
  journal.SetStepHook([&](JournalStep step) { steps.push_back(step); });
  const bool sent = Send(journal, tags).stored;
  if (stored != nullptr) *stored = sent;
  return steps;
}

int SendingWorld::SendAndKillAt(const std::vector<std::string>& tags, std::size_t kill) {
  const pid_t child = Fork([&] {
    RequestJournal journal = Start();
    std::size_t seen = 0;
    // Kills the child at the zero-based step number kill: with kill 0, it dies at the very first
    // step.
    journal.SetStepHook([&](JournalStep /*step*/) {
      if (seen++ == kill) ::raise(SIGKILL);
    });
    return Send(journal, tags).stored;
  });
  // Returns 137 (128 + SIGKILL) when the kill happened; otherwise 0 if the send stored the message
  // and 1 if it did not.
  return Reap(child);
}

std::size_t FirstAt(const std::vector<JournalStep>& steps, JournalStep step) {
  // Returns steps.size() when the step never occurs.
  return static_cast<std::size_t>(std::ranges::find(steps, step) - steps.begin());
}

pid_t Fork(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    bool done = false;
    try {
      // An exception in the child counts as failure, so it cannot unwind into the parent's test
      // code.
      done = body();
    } catch (...) {
      done = false;
    }
    // Straight out: the parent's test objects are the parent's to end.
    ::_exit(done ? 0 : 1);
  }
  return child;
}

int Reap(pid_t child) {
  int status = 0;
  // Retries when a signal interrupts the wait; any other error gives -1.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A signal death is reported shell-style: SIGKILL gives 128 + 9 = 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

StepLine::StepLine() {
  // reports_ carries step bytes from the child to the parent, and leave_ carries the go-ahead from
  // the parent back to the child.
  if (::pipe(reports_) != 0 || ::pipe(leave_) != 0) throw std::runtime_error("no pipe");
}

void StepLine::Forget() {
  // Marks each end -1 after closing it, so a second call closes nothing twice.
  for (int* fd : {&reports_[0], &reports_[1], &leave_[0], &leave_[1]}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

JournalStepHook StepLine::Hook() {
  return [this](JournalStep step) {
    const auto byte = static_cast<char>(step);
    // Each step sends its value as one byte, then blocks until the parent calls Go; if either pipe
    // fails, the child ends at once with status 3.
    if (::write(reports_[1], &byte, 1) != 1) ::_exit(3);
    char go = 0;
    if (::read(leave_[0], &go, 1) != 1) ::_exit(3);
  };
}

// After fork, the child must call this and the parent ParentSide; if the parent still held the
// write end of reports_, NextReport would never see end-of-file once the child died.
void StepLine::ChildSide() {
  ::close(reports_[0]);
  ::close(leave_[1]);
  reports_[0] = leave_[1] = -1;
}

void StepLine::ParentSide() {
  ::close(reports_[1]);
  ::close(leave_[0]);
  reports_[1] = leave_[0] = -1;
}

std::optional<JournalStep> StepLine::NextReport() {
  char byte = 0;
  ssize_t got = 0;
  do {
    got = ::read(reports_[0], &byte, 1);
  } while (got < 0 && errno == EINTR);
  // End-of-file means the child has closed its end or died; the caller gets nullopt rather than a
  // step.
  if (got != 1) return std::nullopt;
  return static_cast<JournalStep>(byte);
}

void StepLine::Go() {
  const char go = 1;
  // Releases the child from the step it is waiting at; a write failure means the child has already
  // ended.
  if (::write(leave_[1], &go, 1) != 1) throw std::runtime_error("the child is gone");
}

}  // namespace zorblin::testing
