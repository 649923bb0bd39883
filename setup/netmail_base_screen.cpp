/*
 * Shows and edits the "[netmail]" section of the INI data in a three-item menu: the format, the
 * path and Quit. Below the items it shows the place requests will really go, worked out again from
 * the edited INI and the tosser's configuration on every pass. Each pick opens a checked prompt,
 * so a bad value is refused before EditIniValue stores it in context.ini. The loop redraws until
 * Quit or ESC, then closes its one window.
 */
#include "setup/netmail_base_screen.h"

#include <string>

#include "common/config/hub_keys.h"
#include "common/config/ini_file.h"
#include "common/screen/pick_menu.h"
#include "common/text/text_helpers.h"
#include "platform/console/pc_colours.h"
#include "setup/ini_values.h"
#include "setup/netmail_in_use.h"
#include "setup/option_menu.h"
#include "setup/prompt_edit.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {

using enum platform::PcColour;

enum Item { kFormat = 1, kPath, kQuit };

// Each item is padded to 40 cells and the label takes the first 8, so a path value has 32 columns.
constexpr std::size_t kItemWidth = 40;
constexpr std::size_t kLabelWidth = 8;
// Shown in place of an empty format or path.
constexpr std::string_view kNotSet = "(tosser's, else the directory)";
// Below the items, after a blank row: where requests will really go.
constexpr int kInUseRow = kQuit + 2;

// Pads the label to 8 cells, appends the value and pads the whole to 40; "Path:" gets three blanks
// before its value.
std::string Item(std::string_view label, std::string_view value) {
  return PadText(PadText(label, ' ', kLabelWidth) + std::string(value), ' ', kItemWidth);
}

}  // namespace

void NetmailBaseScreen(SetupContext& context) {
  const std::string section(kNetmailSection);
  const auto value = [&](std::string_view key) {
    const auto entry = context.ini.Find(section, key);
    return entry ? entry->value : std::string();
  };
  MenuRecord menu = OptionMenu(kQuit);
  auto& windows = context.session.windows;
  // Height kInUseRow + 2 = 7, with kQuit 3, keeps the in-use row inside the frame; the width is
  // the 40-cell items plus 4.
  windows.Open({.top = 10,
                .left = 18,
                .height = kInUseRow + 2,
                .width = static_cast<int>(kItemWidth) + 4,
                .attr = TextAttribute(kBlack, kLightGrey),
                .frameAttr = kLightGrey,
                .frameStyle = FrameStyle::Block,
                .shadowAttr = kDarkGrey,
                .shadowKind = ShadowKind::RecolourRight,
                .explode = false});
  windows.Title(2, TextAttribute(kLightRed, kLightGrey), "Netmail Base");
  for (;;) {
    // Read again on each pass so that an edit made below shows at the next redraw.
    const std::string format = value(kNetmailFormatKey);
    const std::string path = value(kNetmailPathKey);
    menu.items[0] = Item("Format:", format.empty() ? kNotSet : std::string_view(format));
    menu.items[1] = Item("Path:", path.empty() ? std::string(kNotSet) : FitPath(path, kItemWidth - kLabelWidth));
    menu.items[2] = PadText("Quit", ' ', kItemWidth);
    context.session.console.SetTextColor(kBlue);
    // Padded to the item width so a shorter text covers a longer one drawn before it; the path
    // gets the 32 cells left after the 8 of "In use: ".
    context.session.console.WriteAt(
        2, kInUseRow,
        PadText(
            "In use: " + FitPath(NetmailPlaceText(NetmailPlaceInUse(context), context.session.config), kItemWidth - 8),
            ' ', kItemWidth));
    PickMenu(context.session, menu);
    if (menu.selection == kFormat) {
      // ESC returns the format as it was, which is then passed to EditIniValue unchanged.
      const std::string typed = PromptEditChecked(
          context, "The netmail area's format: msg (*.MSG files) or jam (a JAM base); empty: as found:", format,
          [](std::string_view text) { return IniValueProblem(IniValueKind::NetmailFormat, text); });
      EditIniValue(context, section, kNetmailFormatKey, IniValueKind::NetmailFormat, typed);
    } else if (menu.selection == kPath) {
      const std::string typed =
          PromptEditChecked(context, "The netmail area's path (a JAM base: its files' name without extension):", path,
                            [](std::string_view text) { return IniValueProblem(IniValueKind::Path, text); });
      EditIniValue(context, section, kNetmailPathKey, IniValueKind::Path, typed);
    } else {
      break;  // "Quit", or ESC
    }
  }
  windows.Close();
}

}  // namespace zorblin
