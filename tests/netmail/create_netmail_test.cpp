/*
 * Runs CreateNetmail against a fake machine whose drive C is mapped through ZORBLIN_DRIVE_C onto a
 * scratch directory, then reads the stored .msg back at fixed header offsets. Create opens the
 * sending store for the session's netmail place and passes it, with the body and addressing, to
 * CreateNetmail. The fixture's twelve old messages make 13 the expected next number. The tests
 * cover the header and kludge bytes, names reduced to ASCII, text-file bodies, rescan flags for FD
 * and IM, failures that must leave no work file behind, and message numbers held by things that
 * are not files.
 */
#include "netmail/create_netmail.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <system_error>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "areafix/areafix_line.h"
#include "common/tags/tagged_list.h"
#include "message_bytes.h"
#include "platform/exit/program_exit.h"
#include "tests/support/screen_capture.h"

namespace zorblin {
namespace {

using testing::DosDate;
using testing::DosTime;
using testing::MessageBytes;
using testing::WordAt;
namespace fs = std::filesystem;

// Writes to the netmail base of the session's place, where every netmail
// that is no request to a hub goes.
NetmailOutcome Create(Session& session, const NetmailBody& body, std::string_view toName, std::string_view subject,
                      const FidoAddress& destination, bool crash, std::uint32_t msgidSerial) {
  // The store is chosen from the machine's files, the configuration and the session's netmail
  // setting, so the path mapping and the netmail directory are both resolved here before anything
  // is written.
  SendingStore sending = OpenNetmailSending(session.machine.files, session.config, session.netmail);
  // from is left empty, yet the tests below expect the configured sysop name in the header's first
  // field.
  const NetmailAddressing addressing{.toName = std::string(toName),
                                     .to = destination,
                                     .subject = std::string(subject),
                                     .from = std::nullopt,
                                     .crash = crash};
  return CreateNetmail(session.machine, session.config, sending, body, addressing, msgidSerial);
}

// A typical AreaFix request: Sysop at 1:234/56 sends an AreaFix request for ECHO_A
// and ECHO_B to AreaFix at 1:234/5, crash; C:\MAIL\ holds 1.MSG to 12.MSG;
// the clock reads 1995-03-05 14:07:33.
class CreateNetmailTest : public ::testing::Test {
 public:
  CreateNetmailTest() {
    auto& pc = t.test;
    pc.environment.Set("ZORBLIN_DRIVE_C", pc.directory.Path().string());
    // The old files use upper-case .MSG while the tests read new messages as lower-case "13.msg",
    // so each new name must not collide with an old one.
    for (int n = 1; n <= 12; ++n) pc.directory.Write("mail/" + std::to_string(n) + ".MSG", "old");
    config().sysopName = "Sysop";
    config().netmailDir = "C:\\MAIL\\";
    config().ownAddress = {1, 234, 56, 0};
    tagged.Append("ECHO_A");
    tagged.Append("ECHO_B");
  }

  ConfigRecord& config() { return t.session.config; }
  platform::TestMachine& pc() { return t.test; }

  // The serial 0x12345678 shows up in the MSGID line as the eight hex digits 12345678.
  NetmailOutcome AreaFix(const FidoAddress& hub = {1, 234, 5, 0}, bool crash = true) {
    return Create(t.session, AreaFixBody(tagged), "AreaFix", "PaSsWoRd", hub, crash, 0x12345678);
  }
  // The body comes from the text file ZORBLIN.TMF, and serial 0xabcd is written as 0000abcd,
  // padded to eight digits.
  NetmailOutcome ToModerator(bool crash = false) {
    return Create(t.session, NetmailBody::TextFile(), "Mod Erator", "About the echo", {2, 250, 0, 0}, crash,
                  0x0000abcd);
  }
  std::string Mail(const std::string& name) const { return t.test.directory.Read("mail/" + name); }
  // The work files (*.tmp) in the netmail directory.
  std::vector<std::string> WorkFiles() const {
    // Only .tmp names are collected, and the tests compare the result with an empty vector, so the
    // order of directory_iterator does not matter.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(t.test.directory.Path() / "mail")) {
      if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
    }
    return names;
  }
  // The exit code of a call that must end the program.
  int ExitCodeOf(const std::function<void()>& call) {
    // Returns the code carried by a thrown platform::ProgramExit. If the call returns normally, it
    // records a failure and gives -1.
    try {
      call();
    } catch (const platform::ProgramExit& exit) {
      return exit.Code();
    }
    ADD_FAILURE() << "the program went on";
    return -1;
  }

  // t owns the fake machine and the session. tagged is the tag list that AreaFixBody turns into
  // "+TAG" lines.
  testing::TestSession t;
  TaggedList tagged;
};

TEST_F(CreateNetmailTest, ATypicalAreaFixRequestByteForByte) {
  const NetmailOutcome outcome = AreaFix();

  EXPECT_TRUE(outcome.stored);
  // 13 because 1 to 12 are already taken.
  EXPECT_EQ(outcome.number, 13u);
  EXPECT_TRUE(outcome.flagFailures.empty());
  MessageBytes expected;
  // From and to fill 36-byte fields at 0 and 36, the subject fills 72 bytes at 72, and the date
  // text sits at 144. The node and net words follow, then two date/time word pairs at 176 and 180.
  // The first pair has zero seconds and the second keeps 33. The attribute is at 186 and the text
  // starts at 190. The attribute is 0x0183 here; the next test shows that without crash it drops
  // to 0x0181.
  expected.Text(0, "Sysop")
      .Text(36, "AreaFix")
      .Text(72, "PaSsWoRd")
      .Text(144, "05 Mar 95  14:07:33")
      .Word(166, 5)
      .Word(168, 56)
      .Word(172, 234)
      .Word(174, 234)
      .Word(176, DosTime(14, 7, 0))
      .Word(178, DosDate(1995, 3, 5))
      .Word(180, DosTime(14, 7, 33))
      .Word(182, DosDate(1995, 3, 5))
      .Word(186, 0x0001 | 0x0002 | 0x0080 | 0x0100)
      .Body("\x01INTL 1:234/5 1:234/56\r")
      .Body("\x01MSGID: 1:234/56 12345678\r")
      .Body("\x01PID: Zorblin 1.0\r")
      .Body("+ECHO_A\r+ECHO_B\r---\r");
  EXPECT_EQ(Mail("13.msg"), expected.Bytes());
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(Mail(std::to_string(n) + ".MSG"), "old");
  // A work file left behind would keep the password on disk.
  EXPECT_EQ(WorkFiles(), std::vector<std::string>{}) << "no work file left behind";
}

TEST_F(CreateNetmailTest, TextLinesOfTheMessageForEachCase) {
  using Setup = std::function<void(CreateNetmailTest&)>;
  struct Case {
    const char* name;
    Setup setup;
    FidoAddress hub;
    bool crash;
    std::string text;
    std::uint16_t attribute;
  };
  // The MSGID and PID lines every case shares, placed after any FMPT, TOPT or INTL lines.
  const std::string pid = "\x01MSGID: 1:234/56 12345678\r\x01PID: Zorblin 1.0\r";
  const Case cases[] = {
      {"an own point gives FMPT before INTL and is in the MSGID",
       [](CreateNetmailTest& f) { f.config().ownAddress.point = 7; }, {1, 234, 5, 0}, true,
       std::string("\x01" "FMPT 7\r\x01INTL 1:234/5 1:234/56.7\r\x01MSGID: 1:234/56.7 12345678\r\x01PID: Zorblin 1.0\r+ECHO_A\r+ECHO_B\r---\r"), 0x0183},
      {"without crash", [](CreateNetmailTest&) {}, {1, 234, 5, 0}, false,
       "\x01INTL 1:234/5 1:234/56\r" + pid + "+ECHO_A\r+ECHO_B\r---\r", 0x0181},
      {"a destination in zone 0 gives no INTL", [](CreateNetmailTest&) {}, {0, 234, 5, 0}, true,
       pid + "+ECHO_A\r+ECHO_B\r---\r", 0x0183},
      {"a destination point gives TOPT as the first line", [](CreateNetmailTest&) {}, {1, 234, 5, 5}, true,
       "\x01TOPT 5\r\x01INTL 1:234/5.5 1:234/56\r" + pid + "+ECHO_A\r+ECHO_B\r---\r", 0x0183},
      {"no tags", [](CreateNetmailTest& f) { f.tagged.Clear(); }, {1, 234, 5, 0}, true,
       "\x01INTL 1:234/5 1:234/56\r" + pid + "---\r", 0x0183},
      {"slots are written as they stand, less their trailing blanks",
       [](CreateNetmailTest& f) { f.tagged.SetSlot(2, "ECHO B "); }, {1, 234, 5, 0}, true,
       "\x01INTL 1:234/5 1:234/56\r" + pid + "+ECHO_A\r+ECHO B\r---\r", 0x0183},
  };
  // All cases write into one directory, so the numbers run 13, 14, 15 and so on, one per case.
  std::uint32_t number = 13;
  for (const Case& c : cases) {
    // Setups change the own address and the tags, so both are reset before each case and no case
    // sees the last one's changes.
    config().ownAddress = {1, 234, 56, 0};
    tagged.Clear();
    tagged.Append("ECHO_A");
    tagged.Append("ECHO_B");
    c.setup(*this);
    const NetmailOutcome outcome = AreaFix(c.hub, c.crash);
    ASSERT_EQ(outcome.number, number) << c.name;
    const std::string bytes = Mail(std::to_string(number++) + ".msg");
    // Everything after the 190-byte fixed header is the message text.
    EXPECT_EQ(bytes.substr(190), c.text) << c.name;
    EXPECT_EQ(WordAt(bytes, 186), c.attribute) << c.name;
    // The destination net and node words follow the hub even when its zone is 0 or it has a point.
    EXPECT_EQ(WordAt(bytes, 174), c.hub.net) << c.name;
    EXPECT_EQ(WordAt(bytes, 166), c.hub.node) << c.name;
  }
}

// Names from a list or the configuration reach the header in ASCII; the
// subject of a request is the robot's password and goes as it is.
TEST_F(CreateNetmailTest, TheNamesGoInAsciiAndARequestsPasswordByteForByte) {
  config().sysopName = "Jos\x82 Stra\xE1" "e";  // code page 437: é, ß
  const std::string password = "Gr\x81n\xE1\xD0\x96";
  ASSERT_TRUE(Create(t.session, AreaFixBody(tagged), "Робот Щукин", password, {1, 234, 5, 0}, true, 1).stored);
  const std::string bytes = Mail("13.msg");
  // Each header field is read as a C string, so the comparison stops at the field's first NUL.
  EXPECT_EQ(std::string(bytes.c_str()), "Jose Strasse");
  EXPECT_EQ(std::string(bytes.c_str() + 36), "Robot Shhukin");
  // The subject is compared with the original bytes: a password is never changed into ASCII.
  EXPECT_EQ(std::string(bytes.c_str() + 72), password);

  // A spelling longer than the letters is cut where the field ends.
  std::string longName;
  for (int i = 0; i < 20; ++i) longName += "Щ";
  ASSERT_TRUE(Create(t.session, AreaFixBody(tagged), longName, "PW", {1, 234, 5, 0}, true, 2).stored);
  const std::string cut = Mail("14.msg");
  // The expected text has three characters per letter, so 20 letters would need 60. The 36-byte
  // to-field keeps 35 characters and puts a NUL in its last byte, cutting a letter in the middle.
  EXPECT_EQ(cut.substr(36, 36), std::string("SHHSHHSHHSHHSHHSHHSHHSHHSHHSHHSHHSH") + '\0');
  EXPECT_EQ(std::string(cut.c_str() + 72), "PW");
}

TEST_F(CreateNetmailTest, AHostPathInAnyCaseFindsTheNetmailDirectory) {
  fs::create_directories(pc().directory.Path() / "Net" / "mail");
  // The directory is named by its real host path with mixed case, so the lookup must find it even
  // after the name is upper-cased.
  config().netmailDir = (pc().directory.Path() / "Net" / "mail").string();  // upper-cased on the way
  const NetmailOutcome outcome = AreaFix();
  EXPECT_EQ(outcome.number, 2u);
  EXPECT_EQ(pc().directory.Read("Net/mail/2.msg").substr(0, 5), "Sysop");
}

TEST_F(CreateNetmailTest, TheModeratorMessageCarriesTheTextFileUnchanged) {
  const std::string longLine(300, 'x');
  // The file mixes CRLF with a bare LF and has a 300-character line. The expected text turns each
  // line end into a single CR (so "\r\n\r\n" becomes "\r\r") and cuts the long line to 255
  // characters.
  pc().directory.Write("zorblin.tmf", "Hello,\r\n\r\nabout the echo\n" + longLine + "\r\nBye\r\n");
  const NetmailOutcome outcome = ToModerator();
  ASSERT_TRUE(outcome.stored);
  const std::string bytes = Mail("13.msg");
  // The field holds the name followed by NUL.
  EXPECT_EQ(bytes.substr(36, 11), std::string("Mod Erator\0", 11));
  EXPECT_EQ(bytes.substr(72, 15), std::string("About the echo\0", 15));
  EXPECT_EQ(WordAt(bytes, 186), 0x0181);
  EXPECT_EQ(bytes.substr(190), "\x01INTL 2:250/0 1:234/56\r\x01MSGID: 1:234/56 0000abcd\r\x01PID: Zorblin 1.0\rHello,\r\rabout the echo\r" +
                                   longLine.substr(0, 255) + "\rBye\r");
}

TEST_F(CreateNetmailTest, AnEmptyTextFileGivesTheKludgeLinesOnly) {
  // Upper case here and lower case in the test before: the text file is found under either
  // spelling.
  pc().directory.Write("ZORBLIN.TMF", "");
  // With crash set, the attribute must read 0x0183 rather than 0x0181.
  ASSERT_TRUE(ToModerator(true).stored);
  const std::string bytes = Mail("13.msg");
  EXPECT_EQ(bytes.substr(190), "\x01INTL 2:250/0 1:234/56\r\x01MSGID: 1:234/56 0000abcd\r\x01PID: Zorblin 1.0\r");
  EXPECT_EQ(WordAt(bytes, 186), 0x0183);
}

TEST_F(CreateNetmailTest, WithoutTheTextFileNothingIsStoredButTheFlagsAreMade) {
  fs::create_directories(pc().directory.Path() / "fd");
  pc().environment.Set("FD", "C:\\FD");
  const NetmailOutcome outcome = ToModerator();
  EXPECT_FALSE(outcome.stored);
  // Said by the browser, not here: the outcome tells it.
  EXPECT_TRUE(outcome.noTextFile);
  // NoTextFileLine gives the text the caller shows, while the console itself stays blank.
  EXPECT_EQ(NoTextFileLine(), "OOPS! Cannot Locate File ZORBLIN.TMF!");
  EXPECT_EQ(testing::ScreenText(t.session.console, 1, 1, 1), "");
  // Still only the twelve old files: no message and no work file were added.
  EXPECT_EQ(pc().files.FindFiles("C:\\MAIL\\*.*").size(), 12u);
  // The FD rescan flag is made even though nothing was stored.
  EXPECT_TRUE(pc().directory.Exists("fd/fdrescan.now"));
}

TEST_F(CreateNetmailTest, RescanFlagsForTheMailers) {
  struct Case {
    const char* name;
    const char* fd;  // nullptr: not set
    const char* im;
    bool fdMade;
    bool imMade;
  };
  const Case cases[] = {
      {"FD without a trailing backslash", "C:\\FD", nullptr, true, false},
      {"FD with a trailing backslash", "C:\\FD\\", nullptr, true, false},
      {"an empty FD makes none", "", nullptr, false, false},
      {"both", "C:\\FD", "C:\\IM", true, true},
      {"IM alone", nullptr, "C:\\IM", false, true},
  };
  for (const Case& c : cases) {
    // A fresh session for each case, so FD and IM set in one case never reach the next.
    testing::TestSession session;
    auto& machine = session.test;
    machine.environment.Set("ZORBLIN_DRIVE_C", machine.directory.Path().string());
    // No trailing backslash here, unlike the fixture, so both spellings of the directory must
    // work.
    session.session.config.netmailDir = "C:\\MAIL";
    fs::create_directories(machine.directory.Path() / "mail");
    // The upper-case FDRESCAN.NOW already exists. A made flag must truncate it to empty instead of
    // adding a lower-case fdrescan.now next to it.
    machine.directory.Write("fd/FDRESCAN.NOW", "stale");  // an existing flag is emptied
    fs::create_directories(machine.directory.Path() / "im");
    if (c.fd) machine.environment.Set("FD", c.fd);
    if (c.im) machine.environment.Set("IM", c.im);
    const NetmailOutcome outcome =
        Create(session.session, AreaFixBody(tagged), "AreaFix", "pw", {1, 2, 3, 0}, true, 1);
    EXPECT_TRUE(outcome.stored) << c.name;
    EXPECT_TRUE(outcome.flagFailures.empty()) << c.name;
    // When no flag is made, as with an empty FD, the stale content stays.
    EXPECT_EQ(machine.directory.Read("fd/FDRESCAN.NOW"), c.fdMade ? "" : "stale") << c.name;
    EXPECT_FALSE(machine.directory.Exists("fd/fdrescan.now")) << c.name << ": the existing flag is reused";
    EXPECT_EQ(machine.directory.Exists("im/imrescan.now"), c.imMade) << c.name;
  }
}

TEST_F(CreateNetmailTest, AFlagThatCannotBeMadeIsReportedAfterTheMessageIsStored) {
  pc().environment.Set("FD", "C:\\NOFD");
  pc().environment.Set("IM", "Q:\\IM");  // an unmapped drive
  const NetmailOutcome outcome = AreaFix();
  EXPECT_TRUE(outcome.stored);
  EXPECT_EQ(outcome.number, 13u);
  EXPECT_EQ(Mail("13.msg").substr(0, 5), "Sysop");
  // Both failures are listed in FD-then-IM order, each with the path written and DOS error 3. The
  // message is stored first either way.
  EXPECT_EQ(outcome.flagFailures, (std::vector<std::string>{
                                      "Cannot create rescan flag C:\\NOFD\\fdrescan.now (DOS error 3)",
                                      "Cannot create rescan flag Q:\\IM\\imrescan.now (DOS error 3)",
                                  }));
}

// A netmail directory that refuses new files, even to root: sysfs lets
// nobody create a file, so the test needs neither a mount nor permission bits
// (which root ignores). Run as another user, a directory without write
// permission does the same.
fs::path RefusingDirectory(const fs::path& scratch) {
  if (::geteuid() != 0) {
    fs::create_directories(scratch / "readonly");
    // With no owner write bit, creating a file in it fails for any non-root user.
    fs::permissions(scratch / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    return scratch / "readonly";
  }
  return "/sys";
}

// Files grow no larger than `bytes` while it lives: a write past that fails
// with the system's "File too large", as a full disk fails with "No space
// left on device". The signal the limit raises is ignored meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of killing the test
    // process.
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    // Only the soft limit is lowered; the hard limit stays, so raising it back in the destructor
    // is allowed.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit before_{};
  void (*oldSignal_)(int) = SIG_DFL;
};

// A message that cannot be stored once ended the browser ("Message Creation
// Error!", exit code 4) without a path or a reason. Now the outcome names the
// directory both ways and the system's reason, and nothing is left behind.
TEST_F(CreateNetmailTest, AMessageThatCannotBeStoredSaysWhereAndWhyAndLeavesNothing) {
  const fs::path scratch = pc().directory.Path();
  const fs::path refusing = RefusingDirectory(scratch);
  struct Case {
    const char* name;
    std::function<void(CreateNetmailTest&)> setup;
    std::string written;                // the directory as configured
    std::string host;                   // as this system's path
    std::vector<std::string> reasons;  // one of these
    bool limitFileSize = false;
  };
  const std::string missingHost = (scratch / "NOMAIL").string() + "/";
  // Each case is a configured directory, the host path the failure must show, and the reasons
  // accepted. The refusing directory can fail with EACCES, EROFS or EPERM. The full-disk case
  // writes under a 100-byte file-size limit. In the last two cases the highest number is 65535,
  // once taken from the file 65535.msg and once from the word at offset 184 of 1.msg, so no number
  // is left.
  const Case cases[] = {
      {"the netmail directory is missing", [](CreateNetmailTest& f) { f.config().netmailDir = "C:\\NOMAIL\\"; },
       "C:\\NOMAIL\\", (scratch / "NOMAIL").string(), {std::generic_category().message(ENOENT)}},
      {"the netmail directory refuses new files",
       [&](CreateNetmailTest& f) { f.config().netmailDir = refusing.string(); }, refusing.string(),
       refusing.string(),
       {std::generic_category().message(EACCES), std::generic_category().message(EROFS),
        std::generic_category().message(EPERM)}},
      {"the disk is full", [](CreateNetmailTest&) {}, "C:\\MAIL\\", (scratch / "mail").string(),
       {std::generic_category().message(EFBIG)}, true},
      {"a drive the mapping does not know", [](CreateNetmailTest& f) { f.config().netmailDir = "Q:\\MAIL\\"; },
       "Q:\\MAIL\\", "(no such drive here)", {"the directory cannot be reached (a drive letter without a "
                                                 "ZORBLIN_DRIVE_ mapping?)"}},
      {"no message number is left", [](CreateNetmailTest& f) { f.pc().directory.Write("mail/65535.msg", "x"); },
       "C:\\MAIL\\", (scratch / "mail").string(), {"no message number left (highest number found: 65535)"}},
      {"the high-water mark is the last number",
       [](CreateNetmailTest& f) {
         testing::MessageBytes marked;
         marked.Word(184, 65535);
         f.pc().directory.Write("mail/1.msg", marked.Bytes());
       },
       "C:\\MAIL\\", (scratch / "mail").string(), {"no message number left (highest number found: 65535)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    config().netmailDir = "C:\\MAIL\\";
    c.setup(*this);
    // FD points at the mail directory, so a rescan flag made by mistake would show up as
    // mail/fdrescan.now.
    pc().environment.Set("FD", "C:\\MAIL");
    NetmailOutcome outcome;
    {
      // The limit lives only around the AreaFix call. The reads and checks that follow run with
      // the normal limit.
      std::optional<FileSizeLimit> limit;
      if (c.limitFileSize) limit.emplace(100);
      outcome = AreaFix();
    }
    EXPECT_FALSE(outcome.stored);
    // Three lines in order: the directory as configured, the host path, and the reason. Each line
    // has a fixed-width label that is cut off below.
    ASSERT_EQ(outcome.failure.size(), 3U);
    EXPECT_EQ(outcome.failure[0], "Netmail directory: " + c.written);
    // The host path keeps the spelling the directory was found under.
    std::string host = outcome.failure[1].substr(std::string("On this system:    ").size());
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    EXPECT_EQ(host, c.host);
    const std::string reason = outcome.failure[2].substr(std::string("Reason:            ").size());
    EXPECT_NE(std::find(c.reasons.begin(), c.reasons.end(), reason), c.reasons.end()) << reason;
    EXPECT_FALSE(pc().directory.Exists("mail/fdrescan.now")) << "nothing stored, nothing to rescan";
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{}) << "the work file holds the password";
    // Removing both files lets the next case start clear of the 65535 blockers. The lower-case
    // 1.msg is separate from the fixture's 1.MSG, and remove does nothing if the file is absent.
    fs::remove(scratch / "mail" / "65535.msg");
    fs::remove(scratch / "mail" / "1.msg");
  }
  // Mended, the same request goes out.
  config().netmailDir = "C:\\MAIL\\";
  // Back on the fixture's directory, number 13 is still free. bodyLines counts the two tag lines.
  const NetmailOutcome outcome = AreaFix();
  EXPECT_TRUE(outcome.stored);
  EXPECT_EQ(outcome.path, (scratch / "mail" / "13.msg").string());
  EXPECT_EQ(outcome.bodyLines, 2);
}

TEST_F(CreateNetmailTest, ANonFileUnderTheNextNumberIsPassedBy) {
  // Each kind takes the name of the next free number, which the writer must skip without writing
  // into it.
  const std::pair<const char*, std::function<void(const fs::path&)>> kinds[] = {
      {"a dangling symbolic link", [](const fs::path& p) { fs::create_symlink("gone", p); }},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  int expected = 14;
  for (const auto& [kind, make] : kinds) {
    // The blocker goes at expected minus 1: 13.msg, then 15.msg, then 17.msg. So the messages land
    // at 14, 16 and 18, because each store also takes one number.
    make(pc().directory.Path() / "mail" / (std::to_string(expected - 1) + ".msg"));
    const NetmailOutcome outcome = AreaFix();
    EXPECT_TRUE(outcome.stored) << kind;
    EXPECT_EQ(outcome.number, static_cast<std::uint32_t>(expected)) << kind;
    EXPECT_TRUE(Mail(std::to_string(expected) + ".msg").ends_with("+ECHO_A\r+ECHO_B\r---\r")) << kind;
    EXPECT_EQ(WorkFiles(), std::vector<std::string>{}) << kind;
    expected += 2;
  }
}

}  // namespace
}  // namespace zorblin
