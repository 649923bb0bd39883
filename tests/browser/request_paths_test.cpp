// Every way a line gets into an AreaFix request, written as the hub's robot
// reads it: "+TAG", "-TAG" and "%COMMAND" without a blank after them,
// whether the tag came from FIDONET.NA (whose tags carry one), the database,
// a hub's list or the sysop's typing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "areafix/journal_line.h"
#include "areafix/request_journal.h"
#include "browser/areafix_flow.h"
#include "browser/echo_list.h"
#include "browser/offered_echos.h"
#include "tests/browser/browser_fixture.h"
#include "tests/browser/echo_index_files.h"

namespace zorblin {
namespace {

using platform::PcKey;
namespace keys = platform::keys;

// Builds a journal line from its keyword, its key/value fields in the order given and an optional
// free text.
JournalLine Record(std::string word, std::vector<std::pair<std::string, std::string>> fields,
                   std::optional<std::string> text = std::nullopt) {
  JournalLine line;
  line.word = std::move(word);
  line.fields = std::move(fields);
  line.text = std::move(text);
  return line;
}

// A hub's %LIST answer, as the journal keeps it, offering `tags` in order.
void OfferFromHub(BrowserContext& context, const std::vector<std::string>& tags) {
  // An answer record and a list record, both with id 00000010 from hub 1:234/5, followed by one
  // offered record per tag in the given order. AddOfferedEchos is called afterwards so the tags
  // join the shown list.
  std::vector<JournalLine> records = {
      Record("answer", {{"id", "00000010"}, {"date", "2026-12-14"}, {"time", "08:00:00"}, {"msg", "15"}}),
      Record("list", {{"id", "00000010"}, {"hub", "1:234/5"}, {"date", "2026-12-14"}, {"time", "08:00:00"}})};
  for (const auto& tag : tags) {
    records.push_back(Record("offered", {{"id", "00000010"}, {"hub", "1:234/5"}, {"tag", tag}}, "Offered"));
  }
  context.journal.Append(records);
  AddOfferedEchos(context);
}

// Longer than an index tag, so the request line must carry the hub's whole tag.
const std::string kLongHubTag = "A_VERY_LONG_ECHO_TAG_NAME_THAT_ONLY_A_HUB_OFFERS";

// One way into a request: how the list is filled, the keys typed in the list and in the last
// review, and the exact lines expected before the tearline.
struct PathCase {
  const char* path;
  // The index and what the hubs offer.
  std::function<void(testing::BrowserFixture&, testing::EchoIndexFiles&)> prepare;
  std::vector<PcKey> listKeys;    // typed in the echo list, before it is left
  std::vector<PcKey> reviewKeys;  // typed in the last review, before ESC
  std::vector<std::string> lines;  // the request's lines before "---"
};

// Turns a brace list into a vector so it can be joined with Then.
std::vector<PcKey> Typed(std::initializer_list<PcKey> keys) { return keys; }
// One character key per byte of text, followed by the keys in after. Going through uint8_t keeps
// bytes above 127 from turning negative.
std::vector<PcKey> Text(std::string_view text, std::initializer_list<PcKey> after = {}) {
  std::vector<PcKey> out;
  for (const char c : text) out.push_back(platform::CharacterKey(static_cast<std::uint8_t>(c)));
  out.insert(out.end(), after);
  return out;
}
// Appends second to first and returns the joined key sequence.
std::vector<PcKey> Then(std::vector<PcKey> first, const std::vector<PcKey>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// FIDONET.NA lines put blanks after each tag. These are the trailing blanks the request must not
// carry.
void FidonetNa(testing::BrowserFixture&, testing::EchoIndexFiles& files) {
  files.WriteFidonetNa({"FIDOTEST   Testing", "FIDONEWS   News", "ECHO_A     The first"});
}

std::vector<PathCase> PathCases() {
  // Each case reaches a tag from a different source: FIDONET.NA, the database, a hub's list, text
  // typed in the list or the review, or the EList viewer.
  return {
      {"a FIDONET.NA tag tagged with Space", FidonetNa, Typed({keys::Home, platform::CharacterKey(' ')}), {},
       {"+FIDOTEST"}},
      {"a FIDONET.NA tag found by speed search", FidonetNa, Text("FIDON", {platform::CharacterKey(' ')}), {},
       {"+FIDONEWS"}},
      {"a FIDONET.NA tag to unlink with -", FidonetNa, Text("FIDOT-"), {}, {"-FIDOTEST"}},
      {"a FIDONET.NA tag turned to -TAG in the review", FidonetNa, Text("ECHO_A "), Text("-"), {"-ECHO_A"}},
      {"a database tag",
       [](testing::BrowserFixture&, testing::EchoIndexFiles& files) {
         // The database holds only FIDOTEST and LINUX, and LINUX is reached by speed search.
         files.WriteDatabase({testing::Echo("FIDOTEST"), testing::Echo("LINUX")});
       },
       Text("LINUX "), {}, {"+LINUX"}},
      {"a tag a hub offers, longer than an index tag",
       [](testing::BrowserFixture& f, testing::EchoIndexFiles& files) {
         FidonetNa(f, files);
         OfferFromHub(f.context, {kLongHubTag});
       },
       Text("A_VERY "), {}, {"+" + kLongHubTag}},
      {"a hub's tag typed in full, a longer one offered before it",
       [](testing::BrowserFixture& f, testing::EchoIndexFiles& files) {
         // HUB_ADS is offered before HUB_A. Typing HUB_A in full and pressing Space must tag HUB_A
         // itself, not the earlier, longer tag that shares the prefix.
         FidonetNa(f, files);
         OfferFromHub(f.context, {"HUB_ADS", "HUB_A"});
       },
       Text("HUB_A "), {}, {"+HUB_A"}},
      {"a tag typed in the review", FidonetNa, Text("ECHO_A "), Then(Typed({keys::Insert}), Text("linux ", {keys::Enter})),
       {"+ECHO_A", "+LINUX"}},
      {"a tag typed with a plus", FidonetNa, Text("ECHO_A "), Then(Typed({keys::Insert}), Text("+linux", {keys::Enter})),
       {"+ECHO_A", "+LINUX"}},
      {"an unlink and a command typed in the review", FidonetNa, Text("ECHO_A "),
       Then(Then(Typed({keys::Insert}), Text(" -linux ", {keys::Enter, keys::Insert})),
            Text("%rescan echo_a ", {keys::Enter})),
       {"+ECHO_A", "-LINUX", "%RESCAN ECHO_A"}},
      {"a command alone, typed in the list", FidonetNa, Then(Typed({keys::Insert}), Text("%list", {keys::Enter})), {},
       {"%LIST"}},
      {"a tag from the EList viewer",
       [](testing::BrowserFixture& f, testing::EchoIndexFiles& files) {
         // The keys after FIDON go through the EList viewer and tag FIDONEWS from there, and
         // Escape leaves the viewer.
         FidonetNa(f, files);
         files.WriteEList({"FIDONEWS"});
       },
       Then(Text("FIDON\rY "), Typed({keys::Escape})), {}, {"+FIDONEWS"}},
  };
}

TEST(RequestPaths, EveryLineIsSentWithoutTrailingBlanks) {
  for (const PathCase& c : PathCases()) {
    testing::BrowserFixture f;
    testing::EchoIndexFiles files{f.context, f.t.test.directory};
    auto& config = f.t.session.config;
    // One hub with its address, robot name and password. 1.msg.keep is placed in netmail, and the
    // request is expected as netmail/2.msg.
    config.sysopName = "Demo Sysop";
    config.netmailDir = ".\\NETMAIL\\";
    config.ownAddress = {1, 234, 56, 0};
    config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "SECRET"};
    config.hubCount = 1;
    f.t.test.directory.Write("netmail/1.msg.keep", "");
    c.prepare(f, files);

    for (const PcKey key : c.listKeys) f.Keys().Type(key);
    // Escape leaves the list once the case's list keys are typed.
    f.Keys().Type(keys::Escape);
    RunEchoList(f.context);
    for (const PcKey key : c.reviewKeys) f.Keys().Type(key);
    // After the review's keys, Escape, Y and Enter confirm sending.
    f.Keys().Type(keys::Escape).Type("Y").Type(keys::Enter);
    // QuitWithAreaFix ends the program; ExitCodeOf captures that exit, and the code must be 5.
    ASSERT_EQ(testing::BrowserFixture::ExitCodeOf([&] { QuitWithAreaFix(f.context); }), 5) << c.path;

    const std::string message = f.t.test.directory.Read("netmail/2.msg");
    const std::string pid = "\x01PID: Zorblin 1.0\r";
    ASSERT_NE(message.find(pid), std::string::npos) << c.path;
    std::string expected;
    for (const auto& line : c.lines) expected += line + "\r";
    // The body after the PID line must be exactly the lines, each ending in CR, followed by the
    // tearline. Any trailing blank would break the match.
    EXPECT_EQ(message.substr(message.find(pid) + pid.size()), expected + "---\r") << c.path;
    // The journal holds the lines as they were sent, for the answer to be
    // read against.
    ASSERT_EQ(f.context.journal.Requests().size(), 1u) << c.path;
    // Each journalled line's text must equal the line as sent.
    std::vector<std::string> journalled;
    for (const auto& line : f.context.journal.Requests().front().lines) journalled.push_back(line.text);
    EXPECT_EQ(journalled, c.lines) << c.path;
    EXPECT_TRUE(f.Keys().Exhausted()) << c.path;
  }
}

// A tag a hub offers that no slot could hold is refused when it is tagged,
// with a notice that says so, rather than sent cut.
TEST(RequestPaths, AHubTagLongerThanASlotIsRefusedAtTagging) {
  testing::BrowserFixture f;
  // One character more than a slot holds.
  const std::string huge(TaggedList::kSlotLength + 1, 'X');
  f.SetEchos({"ECHO_A "});
  OfferFromHub(f.context, {huge});
  std::string notice;
  // The screen is captured at whatever delay the notice waits through.
  f.t.test.clock.OnDelay([&](int) { notice = testing::ScreenText(f.Console()); });
  // End moves to the hub's tag, which is added after ECHO_A. Space tries to tag it, and Escape
  // leaves the list.
  f.Keys().Type(keys::End).Type(" ").Type(keys::Escape);
  RunEchoList(f.context);
  EXPECT_EQ(f.context.Shown().tagged.Count(), 0);
  // Rows are joined so that a notice running over two rows still matches.
  std::erase(notice, '\n');
  // The notice shows the first 37 characters of the tag followed by "...".
  EXPECT_NE(notice.find(std::string(37, 'X') + "... is too long for a request line"), std::string::npos) << notice;
}

}  // namespace
}  // namespace zorblin
