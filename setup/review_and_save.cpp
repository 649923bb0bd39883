#include "setup/review_and_save.h"

#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "setup/ini_values.h"
#include "setup/masked_secret.h"
#include "setup/netmail_in_use.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr int kRefusedColour = kYellow;
constexpr int kRefusedHertz = 500;
constexpr int kRefusedMilliseconds = 50;

// One whole key, unechoed, typed after the question was shown; an extended
// key is read to its end and means no.
bool AnsweredYes(Session& session) {
  DiscardKeysBeforeQuestion(session);
  const auto character = static_cast<char>(ReadCommandKeyCode(session) & 0xFF);
  return character == 'Y' || character == 'y';
}

// NetmailDir as the netmail path while requests go there, else the place
// they really go to.
std::string NetmailLine(const NetmailPlace& inUse, const ConfigRecord& config) {
  if (inUse.format == NetmailFormat::Msg && inUse.path.empty()) return "Netmail Path: " + config.netmailDir;
  return "Netmail: " + NetmailPlaceText(inUse, config);
}

void WriteSettings(platform::TextConsole& console, const ConfigRecord& config, const NetmailPlace& netmail) {
  // The main hub is hub 1, whatever the hub count says.
  const HubRecord& mainHub = config.hubs[0];
  console.WriteLine("Your name: " + config.sysopName);
  console.WriteLine("Your AKA: " + AddressText(config.ownAddress));
  console.WriteLine("Main Hub AKA: " + AddressText(mainHub.hubAddress));
  console.WriteLine("AreaFix messages addressed to: " + mainHub.areaFixName);
  console.WriteLine("Your AreaFix Password: " + MaskedSecret(mainHub.areaFixPassword));
  console.WriteLine(NetmailLine(netmail, config));
  console.WriteLine("EList Path: " + config.elistPath);
  console.WriteLine("FIDONET.NA Path: " + config.fidonetNaPath);
  if (config.indexFormat == kIndexFidonetNa) console.WriteLine("Index Format: FIDONET.NA");
  if (config.indexFormat == kIndexSummaryDatabase) console.WriteLine("Index Format: ELIST*.SUM");
  console.WriteLine();
}

// The hubs in use whose AreaFix name is empty, "2" or "2, 4"; empty when
// every hub has one. A request addressed to nobody is read by no robot.
std::string HubsWithoutAreaFixName(const ConfigRecord& config) {
  std::string numbers;
  for (int hub = 1; hub <= config.UsedHubCount(); ++hub) {
    if (!WithoutOuterBlanks(config.hubs[static_cast<std::size_t>(hub - 1)].areaFixName).empty()) continue;
    if (!numbers.empty()) numbers += ", ";
    numbers += IntToText(hub);
  }
  return numbers;
}

}  // namespace

void ReviewAndSave(SetupContext& context) {
  Session& session = context.session;
  auto& console = session.console;
  session.windows.Open({.top = 5,
                        .left = 5,
                        .height = 14,
                        .width = 70,
                        .attr = kCyan,
                        .frameAttr = kBlue,
                        .frameStyle = FrameStyle::Double,
                        .shadowAttr = 0,
                        .shadowKind = ShadowKind::None,
                        .explode = false});
  session.windows.Title(2, kLightGreen, "Current Configuration");
  WriteSettings(console, session.config, NetmailPlaceInUse(context));

  if (const std::string hubs = HubsWithoutAreaFixName(session.config); !hubs.empty()) {
    // Refused before the question: the edits stay in memory for the sysop
    // to mend them under Hub Information.
    console.SetTextColor(kRefusedColour);
    console.Write("Not saved: no AreaFix name for hub " + hubs + " (Hub Information)");
    console.SetTextColor(kCyan);
    Beep(session, kRefusedHertz, kRefusedMilliseconds);
  } else {
    console.Write("Do you wish to save this configuration? ");
    // A failed save ends the program with the run-time error report; the old
    // file stays as it was.
    if (AnsweredYes(session)) {
      WriteConfig(session.machine.files, session.config);
      context.saved = true;
      if (const std::string refused = SaveIniEdits(context); !refused.empty()) {
        console.WriteLine();
        console.SetTextColor(kRefusedColour);
        console.Write(refused);
        console.SetTextColor(kCyan);
        Beep(session, kRefusedHertz, kRefusedMilliseconds);
      }
    }
  }
  console.WriteLine();
  console.Write("Do you wish to quit ZRBSetup? ");
  context.quitRequested = AnsweredYes(session);
  session.windows.Close();
}

}  // namespace zorblin
