/*
 * Shows and edits the "[hub N]" settings of one hub in a menu window. HubIniScreen checks the hub
 * number and runs a HubIniWindow. On each pass the window's loop works out the hub's origin,
 * rebuilds the seven menu items from the INI values, redraws the network row and the notice rows,
 * and then lets the sysop pick an item. A picked field is prompted with its own check and stored
 * through EditIniValue into the context's INI, so the next pass shows the new value and any new
 * warnings.
 */
#include "setup/hub_ini_screen.h"

#include <string>
#include <vector>

#include "common/config/hub_keys.h"
#include "common/config/hub_origin.h"
#include "common/config/hub_sending.h"
#include "common/config/ini_file.h"
#include "common/config/networks.h"
#include "common/fido/fido_address_text.h"
#include "common/screen/pick_menu.h"
#include "common/text/text_helpers.h"
#include "index/areas/crashmail_jam_export.h"
#include "platform/console/pc_colours.h"
#include "setup/hub_value_checks.h"
#include "setup/ini_values.h"
#include "setup/masked_secret.h"
#include "setup/netmail_in_use.h"
#include "setup/option_menu.h"
#include "setup/prompt_edit.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

// Items start at 1 to match menu selections, so kFields[selection - 1] is the field for an item,
// and kQuit (7) also serves as the item count.
enum Item { kAka = 1, kSend, kOutbound, kBinkd, kPacketPassword, kFlavour, kQuit };

constexpr int kItems = kQuit;
// The window is 42 columns inside; items and notice rows are padded to 40 columns and written from
// column 2.
constexpr int kInsideWidth = 42;
constexpr std::size_t kItemWidth = 40;
// A value gets the 30 columns left after the label, and paths are fitted to that width.
constexpr std::size_t kLabelWidth = 10;
// Below the items: a blank row, the network, the notice of an address not
// known in it and what keeps the hub from being sent to as it is set.
constexpr int kNetworkRow = kItems + 2;
// The window height is kNetworkRow + kNoticeRows + 2 = 9 + 5 + 2 = 16 rows, frame included.
constexpr int kNoticeRows = 5;

// One editable hub setting: its INI key, the kind that selects its check and stored form, the
// prompt, and whether the typed text is echoed plainly or masked.
struct Field {
  std::string_view key;
  IniValueKind kind;
  const char* prompt;
  FieldEcho echo = FieldEcho::Plain;
};

// The entries are in the order of the Item enum from kAka to kFlavour; Quit has no entry, because
// the loop stops before indexing for it.
constexpr Field kFields[] = {
    {kHubAkaKey, IniValueKind::Address,
     "The address this hub knows you by (empty: chosen from your own and your tosser's addresses):"},
    {kHubSendKey, IniValueKind::SendWay,
     "Send requests by netmail (your tosser sends them) or outbound (a packet for your mailer):"},
    {kHubOutboundKey, IniValueKind::Path, "The mailer's outbound directory for this hub's zone:"},
    {kHubBinkdKey, IniValueKind::Path, "binkd's configuration file (its outbound is taken from it):"},
    {kHubPacketPasswordKey, IniValueKind::PacketPassword,
     "The packet password at this hub (at most 8 characters; not the AreaFix password):", FieldEcho::Masked},
    {kHubFlavourKey, IniValueKind::Flavour, "The packet's flavour: crash, direct, normal or hold:"},
};

// The tag shown after the AKA, saying where the address came from.
std::string SourceWords(OriginSource source) {
  switch (source) {
    case OriginSource::HubAka: return "(set)";
    case OriginSource::OwnAddress: return "(yours)";
    case OriginSource::Tosser: return "(tosser)";
    case OriginSource::NoneKnown: return "(none known)";
  }
  // Reached only for a value outside the listed enumerators, which gets an empty tag.
  return {};
}

class HubIniWindow {
 public:
  // The INI section name is derived once from the hub number, and the menu starts as a seven-item
  // OptionMenu.
  HubIniWindow(SetupContext& context, int hubNumber)
      : context_(context), hubNumber_(hubNumber), section_(HubSection(hubNumber)), menu_(OptionMenu(kItems)) {}

  void Run() {
    auto& windows = context_.session.windows;
    windows.Open({.top = 2,
                  .left = 18,
                  .height = kNetworkRow + kNoticeRows + 2,
                  .width = kInsideWidth + 2,
                  .attr = TextAttribute(kBlack, kLightGrey),
                  .frameAttr = kLightGrey,
                  .frameStyle = FrameStyle::Block,
                  .shadowAttr = kDarkGrey,
                  .shadowKind = ShadowKind::RecolourRight,
                  .explode = false});
    windows.Title(2, TextAttribute(kLightRed, kLightGrey), "Hub #" + IntToText(hubNumber_) + ": Network & Sending");
    for (;;) {
      // Origin, items and notices are rebuilt on every pass because the previous edit may have
      // changed any of them.
      const HubOrigin origin = Origin();
      BuildItems(origin);
      DrawNetwork(origin);
      PickMenu(context_.session, menu_);
      if (menu_.selection == kQuit) break;  // "Quit", or ESC
      Edit(kFields[menu_.selection - 1]);
    }
    windows.Close();
  }

 private:
  // The value of a key in this hub's section exactly as stored, or an empty string when the key is
  // absent.
  std::string Value(std::string_view key) const {
    const auto entry = context_.ini.Find(section_, key);
    return entry ? entry->value : std::string();
  }

  // Reads the network table from the INI again on each call, so networks edited elsewhere are
  // reflected.
  NetworkTable Networks() const {
    std::vector<std::string> ignored;  // bad lines were said at start
    return ReadNetworks(context_.ini, ignored);
  }

  // Chooses origins for all hubs and returns this one's; hubNumber_ is 1-based, so hub 3 is
  // element 2. Problems found while choosing are dropped.
  HubOrigin Origin() const {
    std::vector<std::string> ignored;
    const HubOrigins origins = ChooseHubOrigins(context_.session.config, context_.ini, Networks(),
                                                TosserConfiguration(context_).addresses, ignored);
    return origins[static_cast<std::size_t>(hubNumber_ - 1)];
  }

  // The label is padded to 10 columns and the whole item to 40; for example, "Flavour:" (8
  // characters) gets 2 blanks before its value.
  static std::string Item(std::string_view label, std::string_view value) {
    return PadText(PadText(label, ' ', kLabelWidth) + std::string(value), ' ', kItemWidth);
  }

  // An empty send way or flavour is shown as the default followed by "(default)"; paths are fitted
  // to 30 columns, and the packet password is masked.
  void BuildItems(const HubOrigin& origin) {
    const std::string send = Value(kHubSendKey);
    const std::string flavour = Value(kHubFlavourKey);
    menu_.items[0] = Item("Our AKA:", FidoAddressText(origin.address) + " " + SourceWords(origin.source));
    menu_.items[1] = Item("Send by:", send.empty() ? std::string(kSendNetmail) + " (default)" : send);
    menu_.items[2] = Item("Outbound:", FitPath(Value(kHubOutboundKey), kItemWidth - kLabelWidth));
    menu_.items[3] = Item("binkd:", FitPath(Value(kHubBinkdKey), kItemWidth - kLabelWidth));
    menu_.items[4] = Item("Pkt pwd:", MaskedSecret(Value(kHubPacketPasswordKey)));
    menu_.items[5] = Item("Flavour:", flavour.empty() ? std::string(kDefaultFlavour) + " (default)" : flavour);
    menu_.items[6] = PadText("Quit", ' ', kItemWidth);
  }

  // Notice rows come in this order: the unknown-origin notice, then the JAM crash-mail notice,
  // then the value warnings, each wrapped at 40 columns.
  void DrawNetwork(const HubOrigin& origin) {
    auto& console = context_.session.console;
    console.SetTextColor(kBlue);
    console.WriteAt(2, kNetworkRow, PadText("Network: " + origin.network, ' ', kItemWidth));
    // The same words the AreaFix flow says when it sends from that address,
    // and those with which it would refuse to send.
    std::vector<std::string> notice;
    if (const std::string unknown = UnknownOriginNotice(origin); !unknown.empty()) {
      notice = WrapAtBlanks(unknown, kItemWidth);
    }
    std::vector<std::string> problems;
    // The crash-mail notice is added only when this hub sends by netmail and the tosser
    // configuration exports crash mail from JAM for the netmail place in use.
    if (ReadHubSending(context_.ini, hubNumber_, problems).way == SendWay::Netmail &&
        CrashmailExportsFromJam(TosserConfiguration(context_), NetmailPlaceInUse(context_))) {
      problems.push_back(CrashmailJamSettingNotice());
    }
    // What will not work as set, said as soon as it is typed; still saved.
    const FidoAddress& hub = context_.session.config.hubs[static_cast<std::size_t>(hubNumber_ - 1)].hubAddress;
    for (std::string& warning :
         HubValueWarnings(context_.session.machine.files, context_.ini, hubNumber_, hub, origin, Networks())) {
      problems.push_back(std::move(warning));
    }
    for (const std::string& problem : problems) {
      const std::vector<std::string> rows = WrapAtBlanks(problem, kItemWidth);
      notice.insert(notice.end(), rows.begin(), rows.end());
    }
    // Padding with empty rows blanks any lines left over from the previous pass, and anything past
    // the fifth row is dropped.
    notice.resize(kNoticeRows);
    console.SetTextColor(kRed);
    for (int row = 0; row < kNoticeRows; ++row) {
      console.WriteAt(2, kNetworkRow + 1 + row, PadText(notice[static_cast<std::size_t>(row)], ' ', kItemWidth));
    }
  }

  // The prompt starts from the stored value and uses the check for this field's kind; EditIniValue
  // then normalises the result, or removes the key when the result is empty.
  void Edit(const Field& field) {
    const std::string typed = PromptEditChecked(
        context_, field.prompt, Value(field.key),
        [&](std::string_view text) { return IniValueProblem(field.kind, text); }, field.echo);
    EditIniValue(context_, section_, field.key, field.kind, typed);
  }

  // Held by reference, so the window must not outlive the context passed to HubIniScreen.
  SetupContext& context_;
  int hubNumber_;
  std::string section_;
  MenuRecord menu_;
};

}  // namespace

void HubIniScreen(SetupContext& context, int hubNumber) {
  // Rejecting numbers outside 1 to kMaxHubs keeps the hubNumber_ - 1 indexes into the origins and
  // hubs arrays in range.
  if (hubNumber < 1 || hubNumber > kMaxHubs) return;
  HubIniWindow(context, hubNumber).Run();
}

}  // namespace zorblin
