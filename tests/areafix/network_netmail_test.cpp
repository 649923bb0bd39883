// A sysop of two networks whose tosser keeps each network's netmail in a JAM
// base of its own: each request goes to its hub's network's base, and each
// hub's answer is read from there, each base from its own mark.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "areafix/areafix_line.h"
#include "areafix/journal_sending.h"
#include "areafix/request_reading.h"
#include "common/config/hub_origin.h"
#include "common/session.h"
#include "netmail/jam/jam_files.h"
#include "netmail/jam/jam_writer.h"
#include "netmail/message_id.h"
#include "netmail/open_netmail_store.h"
#include "netmail/sending_store.h"
#include "platform/doubles/test_machine.h"

namespace zorblin {
namespace {

// Requests are written and answers read at this one instant, so every time stored in the journal
// is known.
const platform::DateTime kNow{2026, 12, 13, 11, 0, 0};
constexpr FidoAddress kFidoHub{1, 234, 5, 0};
constexpr FidoAddress kFidoOwn{1, 234, 56, 0};
// The second network's hub and our own address in it; the constructor takes the latter from the
// tosser rather than from OwnAddress.
constexpr FidoAddress kFsxHub{21, 1, 100, 0};
constexpr FidoAddress kFsxOwn{21, 1, 999, 0};

class NetworkNetmailTest : public ::testing::Test {
 protected:
  // Hub index 0 is reached from OwnAddress in the general place, and index 1 from the tosser's
  // address in the "fsxnet" network. The two places are separate bases under netmail/, so the base
  // a message lands in shows which place was chosen.
  NetworkNetmailTest() {
    std::filesystem::create_directory(pc.directory.Path() / "netmail");
    pc.clock.SetNow(kNow);
    SetConfigDefaults(config);
    config.sysopName = "Demo Sysop";
    config.netmailDir = ".\\NETMAIL\\";
    config.ownAddress = kFidoOwn;
    config.hubs[0] = {kFidoHub, "AreaFix", "FIDOPW"};
    config.hubs[1] = {kFsxHub, "AreaFix", "FSXPW"};
    config.hubCount = 2;
    origins[0] = {kFidoOwn, OriginSource::OwnAddress, "fidonet"};
    origins[1] = {kFsxOwn, OriginSource::Tosser, "fsxnet"};
    places.general = {NetmailFormat::Jam, Base("netmail")};
    places.networks = {{"fsxnet", {NetmailFormat::Jam, Base("fsxnet")}}};
  }

  std::string Base(const char* name) const { return (pc.directory.Path() / "netmail" / name).string(); }

  // Sends to hub `hub` (0 and up) as the browser does: into the place of the
  // hub's network.
  NetmailOutcome Send(RequestJournal& journal, int hub, const std::string& tag) {
    const HubRecord& record = config.hubs[static_cast<std::size_t>(hub)];
    const HubOrigin& origin = origins[static_cast<std::size_t>(hub)];
    // OpenHubSendingStore numbers hubs from 1, hence hub + 1. places.For picks the place of the
    // hub's network, named by its origin.
    SendingStore sending =
        OpenHubSendingStore(pc.files, config, hub + 1, record.hubAddress, places.For(origin.network));
    const std::vector<std::string> lines = {AreaFixLine(tag)};
    // The password travels as the subject, and the From address is the one this hub knows us by,
    // so the second hub's request leaves from the tosser's address.
    const NetmailAddressing addressing{.toName = record.areaFixName,
                                       .to = record.hubAddress,
                                       .subject = record.areaFixPassword,
                                       .from = origin.address,
                                       .crash = true};
    // The request memory carries the same lines as the body, so that an answer can later be
    // matched line by line to what was sent.
    return SendAndRemember(journal, pc.machine, config, sending, NetmailBody::Lines(lines, true), addressing,
                           AreaFixRequestMemory(kNow, record.hubAddress, origin.address, lines));
  }

  // The destinations of the messages in a base.
  std::vector<FidoAddress> Destinations(const std::string& base) const {
    // Lists every message from the start of the base with no earlier mark. Only messages marked
    // local, the ones this program wrote, are kept, so tossed answers are left out.
    const auto store = OpenNetmailStore(pc.files, config, {NetmailFormat::Jam, base});
    std::vector<FidoAddress> found;
    for (const ListedMessage& listed : store->ListSince(nullptr, 0).messages) {
      if (const auto message = store->Read(listed); message && message->local) found.push_back(message->dest);
    }
    return found;
  }

  // The hub's answer as a tosser leaves it in the base.
  void TossAnswer(const std::string& base, const FidoAddress& hub, const FidoAddress& us, std::uint32_t serial,
                  const std::string& line) {
    // Formats zone:net/node without the point, the form used for the address subfields and for the
    // reply id below.
    const auto text = [](const FidoAddress& a) {
      return std::to_string(a.zone) + ":" + std::to_string(a.net) + "/" + std::to_string(a.node);
    };
    jam::MessageHeader header;
    // The reply id is our address followed by the request's serial, so the reader can tie the
    // answer to its request even though it arrives in a different base for each network.
    header.attribute = jam::attribute::kPrivate | jam::attribute::kSent | jam::attribute::kTypeNet;
    header.subfields = {{jam::kSenderName, "Hub Sysop"},     {jam::kReceiverName, "Demo Sysop"},
                        {jam::kSubject, "AreaFix response"}, {jam::kOriginAddress, text(hub)},
                        {jam::kDestinationAddress, text(us)}, {jam::kReplyId, text(us) + " " + SerialText(serial)}};
    platform::FakeClock clock;
    // The body is one line and then a tear line, each ended by a carriage return.
    ASSERT_TRUE(jam::AppendMessage(jam::BasePaths{base}, header, line + "\r---\r", clock, 0, {}).written);
  }

  // Loads a fresh journal and reads both places with the origins, as a session starts. A reading
  // problem fails the check, but the journal is still returned.
  RequestJournal Start() {
    RequestJournal journal;
    const ReplyReading reading = ReadRequests(journal, pc.files, config, kNow, &origins, places);
    EXPECT_EQ(reading.problem, "");
    return journal;
  }

  platform::TestMachine pc;
  ConfigRecord config;
  HubOrigins origins{};
  NetmailPlaces places;
};

TEST_F(NetworkNetmailTest, EachNetworksRequestAndAnswerStayInItsOwnBaseEachReadFromItsOwnMark) {
  // First run: both requests must be stored, each only in the base of its own network.
  RequestJournal journal = Start();
  ASSERT_TRUE(Send(journal, 0, "FIDO_ECHO").stored);
  ASSERT_TRUE(Send(journal, 1, "FSX_ECHO").stored);
  EXPECT_EQ(Destinations(Base("netmail")), std::vector<FidoAddress>{kFidoHub});
  EXPECT_EQ(Destinations(Base("fsxnet")), std::vector<FidoAddress>{kFsxHub});

  // Second run: each message is found where it was written, so nothing stays pending. Both
  // requests have message number 1, because numbering is per base.
  journal = Start();
  EXPECT_TRUE(journal.Pending().empty()) << "both found where they were written";
  ASSERT_EQ(journal.Requests().size(), 2u);
  const JournalRequest fido = journal.Requests()[0];
  const JournalRequest fsx = journal.Requests()[1];
  ASSERT_EQ(fido.hub, kFidoHub);
  ASSERT_EQ(fsx.hub, kFsxHub);
  EXPECT_EQ(fido.message, 1u);
  EXPECT_EQ(fsx.message, 1u) << "the first message of its own base";

  // Each answer carries its request's serial. After the third run both lines are linked, and there
  // is one read mark per base, each at message 2, the answer just after the request.
  TossAnswer(Base("netmail"), kFidoHub, kFidoOwn, fido.serial, "+FIDO_ECHO    Attached");
  TossAnswer(Base("fsxnet"), kFsxHub, kFsxOwn, fsx.serial, "+FSX_ECHO    Attached");
  journal = Start();
  EXPECT_EQ(journal.FindRequest(fido.serial)->lines.at(0).outcome, RequestOutcome::Linked);
  EXPECT_EQ(journal.FindRequest(fsx.serial)->lines.at(0).outcome, RequestOutcome::Linked);
  ASSERT_EQ(journal.Marks().size(), 2u);
  ASSERT_NE(journal.MarkOf(Base("netmail")), nullptr);
  ASSERT_NE(journal.MarkOf(Base("fsxnet")), nullptr);
  EXPECT_EQ(journal.MarkOf(Base("netmail"))->highestNumber, 2u);
  EXPECT_EQ(journal.MarkOf(Base("fsxnet"))->highestNumber, 2u);

  // A second answer in the network's base alone is read; nothing old again.
  TossAnswer(Base("fsxnet"), kFsxHub, kFsxOwn, fsx.serial, "+FSX_ECHO    Already linked");
  // A journal loaded afresh from the same file must still hold both marks. Only the third message
  // in the second base is new, so one answer is read, that request now has two answer parts, and
  // the other request keeps one.
  RequestJournal later;
  const ReplyReading reading = ReadRequests(later, pc.files, config, kNow, &origins, places);
  EXPECT_EQ(reading.answersRead, 1);
  EXPECT_EQ(later.FindRequest(fsx.serial)->answerParts, 2);
  EXPECT_EQ(later.FindRequest(fido.serial)->answerParts, 1);
}

}  // namespace
}  // namespace zorblin
