/*
 * Shows two fixed pages about the two index formats in an exploding window, then records the
 * sysop's choice in the configuration. The first page waits for Return and the second for 1, 2 or
 * Enter. The choice sets indexFormat to kIndexFidonetNa or kIndexSummaryDatabase and marks the
 * configuration as modified and unsaved.
 */
#include "setup/index_formats.h"

#include <array>
#include <string>
#include <string_view>

#include "common/banner/banner.h"
#include "common/config/config_record.h"
#include "common/keyboard/key_input.h"
#include "platform/console/pc_colours.h"
#include "platform/keyboard/pc_key.h"
#include "setup/setup_context.h"

namespace zorblin {

namespace {

using enum platform::PcColour;
namespace keys = platform::keys;

constexpr std::array<std::string_view, 10> kFidonetNaPage = {
    "FIDONET.NA:",
    "   This method is the default.  The FIDONET.NA file is updated weekly",
    "   by the ZEC, and contains short descriptions of each echo on the",
    "   North American backbone.  The advantages of this format are:",
    "   A) No database compilation or extra files are necessary.  One less",
    "      thing to worry about.",
    "   The disadvantages are:",
    "   A) FIDONET.NA provides less information than does ELIST*.SUM.",
    "   B) This method is a bit slower than ELIST*.SUM when searching for",
    "      second-level information (i.e. the FIDONET.NA description).",
};

constexpr std::array<std::string_view, 13> kSummaryPage = {
    "ELIST*.SUM:",
    "   This indexing method requires you to run the included program",
    "   ZRBCOMP.EXE.  This will compile the ELIST*.SUM file into a database",
    "   format.  The advantages of this format are:",
    "   A) ELIST*.SUM lists every echo in the EList, not just the ones that",
    "      are backboned.",
    "   B) Using ELIST*.SUM indexing in Zorblin allows you to search",
    "      the echos by moderator, and netmail him/her from within",
    "      Zorblin.",
    "   The disadvantages of this format are:",
    "   A) The database is a fairly large file, taking up approx. 173k of",
    "      disk space (bigger than all three EXE's combined.",
    "   B) Searching could be slower on slower machines.",
};

// The character of the next key; an extended key counts as none.
std::uint8_t NextCharacter(Session& session) { return static_cast<std::uint8_t>(ReadCommandKeyCode(session) & 0xFF); }

// Writes each line of the page and then a blank line; the template takes the array size, so the
// 10-line and 13-line pages share one function.
template <std::size_t N>
void WritePage(platform::TextConsole& console, const std::array<std::string_view, N>& lines) {
  for (const auto line : lines) console.WriteLine(line);
  console.WriteLine();
}

}  // namespace

void AboutIndexFormats(SetupContext& context) {
  Session& session = context.session;
  auto& console = session.console;
  session.windows.Open({.top = 3,
                        .left = 3,
                        .height = 17,
                        .width = 75,
                        .attr = kLightGrey,
                        .frameAttr = kBlue,
                        .frameStyle = FrameStyle::Double,
                        .shadowAttr = 0,
                        .shadowKind = ShadowKind::None,
                        .explode = true});
  session.windows.Title(2, kLightRed, "About Index Formats");

  console.WriteLine(std::string(kProgramName) + " can use one of two different ways of indexing the EList:");
  WritePage(console, kFidonetNaPage);
  console.Write("Press Return, please...");
  // Waits for Enter and ignores every other key, extended keys included.
  while (NextCharacter(session) != keys::Enter.character) {
  }

  // On the second page, its 13 lines, a blank line and the prompt fill the 15 rows inside the
  // 17-row window.
  console.ClearScreen();
  WritePage(console, kSummaryPage);
  console.Write("Press (1) or (enter) to use FIDONET.NA, (2) to use ELIST*.SUM -> ");
  // Starting from 0 makes the loop read at least once; Enter is mapped to '1', the first choice.
  std::uint8_t choice = 0;
  while (choice != '1' && choice != '2') {
    choice = NextCharacter(session);
    if (choice == keys::Enter.character) choice = '1';
  }
  // The format and both flags are set even when the sysop picks the format already in use, so
  // leaving this screen always counts as an unsaved change.
  session.config.indexFormat = choice == '1' ? kIndexFidonetNa : kIndexSummaryDatabase;
  context.configModified = true;
  context.saved = false;
  // Closes the window opened above, leaving the windows beneath it as they were.
  session.windows.Close();
}

}  // namespace zorblin
