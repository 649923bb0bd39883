#pragma once

#include <string>
#include <string_view>

namespace zorblin {

struct BrowserContext;

inline constexpr std::string_view kFidonetNaProgressText = "Reading FIDONET.NA into memory...  Please wait...  ";

// Loads FidoNet's echo list into the FidoNet pane on the screen: a line
// end, "Reading <list> into memory..." in light grey on black and its
// spinner. The list is FIDONET.NA (where the configuration says it is), a
// comma list in its place being read as one, or the list that
// "[network fidonet] list =" names beside it. A missing list ends the
// program with "<host path> NOT FOUND!" and exit code 2. What could not be
// read (lines after an end-of-file mark, comma lines not understood) is
// written and kept for the start's notice.
//
// A large list is read beside the window (see fidonet_list_reading.h): the
// pane holds its first entries until TakeWholeFidonetList.
void LoadFidonetListOnScreen(BrowserContext& context);

// Whether FidoNet's list is still being read beside the window.
bool FidonetListComing(const BrowserContext& context);

// Waits for the rest of FidoNet's list and takes it into its pane, FidoNet
// being the list shown: what could not be read is kept for the start's
// notice, and the echos a hub offers are added after the list. Nothing
// when the list is in already.
void TakeWholeFidonetList(BrowserContext& context);

// With the summary database as the index, a "list" of "[network fidonet]"
// is not used: said once, with its line of ZORBLIN.INI.
void NoteUnusedFidonetList(BrowserContext& context);

}  // namespace zorblin
