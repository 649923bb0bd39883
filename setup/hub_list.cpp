#include "setup/hub_list.h"

#include "common/keyboard/key_input.h"
#include "common/screen/pick_menu.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "setup/address_entry.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

constexpr std::size_t kHubItemWidth = 20;
constexpr std::uint8_t kTitleAttr = TextAttribute(kRed, kLightGrey);

WindowSpec HubListWindow(int entries) {
  return {.top = 8, .left = 20, .height = entries + 2, .width = 25, .attr = TextAttribute(kBlack, kLightGrey),
          .frameAttr = kLightGrey, .frameStyle = FrameStyle::Block, .shadowAttr = kDarkGrey,
          .shadowKind = ShadowKind::RecolourRight, .explode = false};
}

MenuRecord HubMenu(const ConfigRecord& config) {
  MenuRecord menu;
  const int hubs = config.UsedHubCount();
  for (int i = 1; i <= hubs; ++i) {
    menu.items[static_cast<std::size_t>(i - 1)] =
        PadText(IntToText(i) + ") " + AddressText(config.hubs[static_cast<std::size_t>(i - 1)].hubAddress), ' ',
                kHubItemWidth);
  }
  menu.items[static_cast<std::size_t>(hubs)] = "Add New Hub      ";
  menu.items[static_cast<std::size_t>(hubs + 1)] = "Quit to Main Menu";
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
  int windowEntries = config.UsedHubCount() + 2;
  session.windows.Open(HubListWindow(windowEntries));
  session.windows.Title(2, kTitleAttr, "Hub Information");
  for (;;) {
    MenuRecord menu = HubMenu(config);
    if (menu.count > windowEntries) {
      // The list has grown: so does the window, its frame staying two rows
      // higher than the list.
      windowEntries = menu.count;
      session.windows.Close();
      session.windows.Open(HubListWindow(windowEntries));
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
