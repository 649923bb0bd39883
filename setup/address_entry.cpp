#include "setup/address_entry.h"

#include <cstdint>
#include <string>

#include "common/screen/pick_menu.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "setup/hub_ini_screen.h"
#include "setup/hub_node_lines.h"
#include "setup/masked_secret.h"
#include "setup/prompt_edit.h"
#include "setup/setup_context.h"
#include "setup/typed_address.h"
#include "setup/option_menu.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr std::size_t kHubTextMax = 25;
constexpr std::size_t kOwnItemWidth = 21;
constexpr std::size_t kHubItemWidth = 25;
constexpr std::size_t kNodeLineWidth = 28;  // the window's inside

enum Item { kZone = 1, kNet, kNode, kPoint, kAreaFix, kPassword, kNetworkAndSending };

struct Prompts {
  const char* zone;
  const char* net;
  const char* node;
  const char* point;
};

constexpr Prompts kOwnPrompts = {"Enter your ZONE:", "Enter your NET:", "Enter your NODE:", "Enter your POINT:"};
constexpr Prompts kHubPrompts = {"Enter Hub's ZONE:", "Enter Hub's NET:", "Enter Hub's NODE:",
                                 "Enter Hub's POINT (only use this if you are a fakenet point):"};

// An empty robot name is offered the name most hubs' robots answer to, for
// ENTER to take.
std::string_view OfferedAreaFixName(std::string_view name) {
  return WithoutOuterBlanks(name).empty() ? "AreaFix" : name;
}

class AddressEntryScreen {
 public:
  AddressEntryScreen(SetupContext& context, AddressMode mode, int hubNumber)
      : context_(context),
        hubNumber_(hubNumber),
        hub_(mode == AddressMode::Hub ? &context.session.config.hubs[static_cast<std::size_t>(hubNumber - 1)]
                                      : nullptr),
        address_(hub_ != nullptr ? hub_->hubAddress : context.session.config.ownAddress),
        itemWidth_(hub_ != nullptr ? kHubItemWidth : kOwnItemWidth),
        menu_(OptionMenu(hub_ != nullptr ? 8 : 5)) {}

  void Run() {
    auto& windows = context_.session.windows;
    // A hub's window is a row taller, for its network and sending settings,
    // and two more where a nodelist tells who is behind its address.
    nodeRows_ = hub_ != nullptr && HubNodelistFound(context_, address_);
    const int height = hub_ == nullptr ? 9 : (nodeRows_ ? 12 : 10);
    windows.Open({.top = 12, .left = 30, .height = height, .width = 30, .attr = TextAttribute(kBlack,
                  kLightGrey), .frameAttr = kLightGrey, .frameStyle = FrameStyle::Block, .shadowAttr = kDarkGrey,
                  .shadowKind = ShadowKind::RecolourRight, .explode = false});
    windows.Title(1, TextAttribute(kLightRed, kLightGrey), "Address Entry");
    windows.Title(6, TextAttribute(kBlue, kLightGrey),
                  hub_ != nullptr ? "Hub #" + IntToText(hubNumber_) + "'s AKA" : std::string("Your AKA"));
    for (;;) {
      BuildItems();
      DrawNodeLines();
      // The selection stays in the record: the bar comes back where it was.
      PickMenu(context_.session, menu_);
      if (menu_.selection == menu_.count) break;  // "Quit", or ESC
      Act(menu_.selection);
    }
    windows.Close();
  }

 private:
  std::string Item(std::string_view text) const { return PadText(text, ' ', itemWidth_); }

  void BuildItems() {
    menu_.items[0] = Item("Zone:  " + IntToText(address_.zone));
    menu_.items[1] = Item("Net:   " + IntToText(address_.net));
    menu_.items[2] = Item("Node:  " + IntToText(address_.node));
    menu_.items[3] = Item("Point: " + IntToText(address_.point));
    if (hub_ != nullptr) {
      menu_.items[4] = Item("AreaFix: " + hub_->areaFixName);
      menu_.items[5] = Item("Password: " + MaskedSecret(hub_->areaFixPassword));
      menu_.items[6] = Item("Network & Sending");
    }
    menu_.items[static_cast<std::size_t>(menu_.count - 1)] = "Quit";
  }

  // Under the menu: the nodelist's entry of the address as it stands.
  void DrawNodeLines() {
    if (!nodeRows_) return;
    auto& console = context_.session.console;
    const std::vector<std::string> lines = HubNodeLines(context_, address_, kNodeLineWidth);
    console.SetTextAttr(TextAttribute(kBlue, kLightGrey));
    for (int row = 0; row < 2; ++row) {
      const std::string line = static_cast<std::size_t>(row) < lines.size() ? lines[static_cast<std::size_t>(row)]
                                                                               : std::string();
      console.WriteAt(1, menu_.count + 1 + row, PadText(line, ' ', kNodeLineWidth));
    }
  }

  // A whole address ("2:280/5555", "2:280/5555.1") typed into any of the
  // four prompts fills all four. Otherwise the field keeps the low 16 bits
  // of the number typed: text that is no number gives 0, "-1" gives 65535.
  void EditNumber(std::uint16_t& field, const char* prompt) {
    const std::string typed = PromptEdit(context_, prompt, IntToText(field));
    if (const auto whole = ParseTypedAddress(typed)) {
      address_ = *whole;
      return;
    }
    field = static_cast<std::uint16_t>(TextToInt(typed));
  }

  void Act(int item) {
    const Prompts& prompts = hub_ != nullptr ? kHubPrompts : kOwnPrompts;
    switch (item) {
      case kZone:
        EditNumber(address_.zone, prompts.zone);
        break;
      case kNet:
        EditNumber(address_.net, prompts.net);
        break;
      case kNode:
        EditNumber(address_.node, prompts.node);
        break;
      case kPoint:
        EditNumber(address_.point, prompts.point);
        break;
      case kAreaFix:
        hub_->areaFixName = std::string(
            Cut(PromptEdit(context_, "Enter the name of the AreaFix program you use at this     Hub:",
                           OfferedAreaFixName(hub_->areaFixName)),
                kHubTextMax));
        break;
      case kPassword:
        // The secret is typed into a masked field: it never shows in clear.
        hub_->areaFixPassword = std::string(Cut(PromptEdit(context_, "Enter your AreaFix Password at this Hub:",
                                                           hub_->areaFixPassword, FieldEcho::Masked),
                                                kHubTextMax));
        break;
      case kNetworkAndSending:
        HubIniScreen(context_, hubNumber_);
        break;
      default:
        break;
    }
  }

  SetupContext& context_;
  int hubNumber_;
  HubRecord* hub_;  // the hub edited; none for the own address
  FidoAddress& address_;
  std::size_t itemWidth_;
  MenuRecord menu_;
  bool nodeRows_ = false;  // the window has the two rows of the nodelist's entry
};

}  // namespace

void AddressEntry(SetupContext& context, AddressMode mode, int hubNumber) {
  if (mode == AddressMode::Hub && (hubNumber < 1 || hubNumber > kMaxHubs)) return;  // no such slot
  AddressEntryScreen(context, mode, hubNumber).Run();
}

}  // namespace zorblin
