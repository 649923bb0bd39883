#include "setup/hub_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/keyboard/key_input.h"
#include "common/screen/pick_menu.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "setup/address_entry.h"
#include "setup/hub_node_lines.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr std::size_t kHubItemWidth = 20;
// Where a nodelist is found: the address, then the hub's status and system.
constexpr std::size_t kAddressWidth = 18;
constexpr std::size_t kItemWidthWithNodes = 40;
constexpr int kWidthWithNodes = 46;
constexpr std::uint8_t kTitleAttr = TextAttribute(kRed, kLightGrey);

WindowSpec HubListWindow(int entries, int width) {
  return {.top = 8, .left = 20, .height = entries + 2, .width = width, .attr = TextAttribute(kBlack, kLightGrey),
          .frameAttr = kLightGrey, .frameStyle = FrameStyle::Block, .shadowAttr = kDarkGrey,
          .shadowKind = ShadowKind::RecolourRight, .explode = false};
}

// The hubs, "Add New Hub" and "Quit"; `withNodes` where the nodelist has
// something to say of a hub, each item then as wide as the menu.
MenuRecord HubMenu(SetupContext& context, bool& withNodes) {
  const ConfigRecord& config = context.session.config;
  MenuRecord menu;
  const int hubs = config.UsedHubCount();
  std::vector<std::string> facts;
  withNodes = false;
  for (int i = 1; i <= hubs; ++i) {
    facts.push_back(HubNodeSummary(context, config.hubs[static_cast<std::size_t>(i - 1)].hubAddress));
    withNodes = withNodes || !facts.back().empty();
  }
  const std::size_t width = withNodes ? kItemWidthWithNodes : kHubItemWidth;
  for (int i = 1; i <= hubs; ++i) {
    const std::string address = IntToText(i) + ") " + AddressText(config.hubs[static_cast<std::size_t>(i - 1)].hubAddress);
    menu.items[static_cast<std::size_t>(i - 1)] =
        withNodes ? PadText(PadText(address, ' ', kAddressWidth) + facts[static_cast<std::size_t>(i - 1)], ' ', width)
                  : PadText(address, ' ', width);
  }
  menu.items[static_cast<std::size_t>(hubs)] = withNodes ? PadText("Add New Hub", ' ', width) : "Add New Hub      ";
  menu.items[static_cast<std::size_t>(hubs + 1)] = withNodes ? PadText("Quit to Main Menu", ' ', width)
                                                             : "Quit to Main Menu";
  menu.count = hubs + 2;
  menu.defaultItem = 1;
  menu.selection = 1;
  menu.barAttr = kLightGreen;
  menu.barStyle = BarStyle::Marker;
  menu.hotLetters = true;
  menu.hotLetterAttr = TextAttribute(kBlue, kLightGrey);
  return menu;
}

}  // namespace

void HubList(SetupContext& context) {
  Session& session = context.session;
  ConfigRecord& config = session.config;
  bool withNodes = false;
  MenuRecord menu = HubMenu(context, withNodes);
  int windowEntries = config.UsedHubCount() + 2;
  int windowWidth = withNodes ? kWidthWithNodes : 25;
  session.windows.Open(HubListWindow(windowEntries, windowWidth));
  session.windows.Title(2, kTitleAttr, "Hub Information");
  for (;;) {
    menu = HubMenu(context, withNodes);
    const int width = withNodes ? kWidthWithNodes : 25;
    if (menu.count > windowEntries || width != windowWidth) {
      // The list has grown (or the nodelist has something to say of a
      // hub): so does the window, its frame staying two rows higher than
      // the list.
      windowEntries = std::max(windowEntries, menu.count);
      windowWidth = width;
      session.windows.Close();
      session.windows.Open(HubListWindow(windowEntries, windowWidth));
      session.windows.Title(2, kTitleAttr, "Hub Information");
    }
    PickMenu(session, menu);
    const int hubs = config.UsedHubCount();
    if (menu.selection == menu.count) {
      // This window and the main menu's beneath it.
      session.windows.Close();
      session.windows.Close();
      return;
    }
    if (menu.selection <= hubs) {
      AddressEntry(context, AddressMode::Hub, menu.selection);
    } else if (hubs >= kMaxHubs) {
      Beep(session, 500, 50);
    } else {
      // A hub is never removed: the count only grows, and the new entry
      // shows whatever its slot holds.
      config.hubCount = static_cast<std::uint8_t>(hubs + 1);
      AddressEntry(context, AddressMode::Hub, hubs + 1);
    }
  }
}

}  // namespace zorblin
