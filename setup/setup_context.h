#pragma once

#include <optional>

#include "common/config/hub_origin.h"
#include "common/config/ini_file.h"
#include "common/session.h"
#include "index/areas/area_configuration.h"
#include "nodelist/nodelist_book.h"

namespace zorblin {

// The setup program's state, one per run: the session (whose configuration
// record the screens edit in place), the flags of the main loop and
// ZORBLIN.INI.
struct SetupContext {
  explicit SetupContext(Session& s) : session(s) {}

  Session& session;
  // Set as soon as any value is opened for editing; leaving the program then
  // goes through the review screen.
  bool configModified = false;
  // Ends the main menu loop.
  bool quitRequested = false;
  // ZORBLIN.INI as read at start, with the edits made since; saved with
  // ZORBLIN.CFG.
  IniFile ini;
  bool iniFound = false;
  bool iniChanged = false;
  // A file that is there but could not be read is never replaced.
  bool iniUnreadable = false;
  // The tosser's area configuration (its own addresses, its netmail area),
  // read when a screen first needs it (TosserConfiguration).
  std::optional<AreaConfiguration> tosser;
  // Whether the values as they stand were written (set by a save, cleared
  // by the next edit): the closing line says "Configured!" only then, or
  // when nothing was edited.
  bool saved = false;
  // The networks' nodelists, read when a hub's address is first shown.
  std::optional<NodelistBook> nodelists;
};

}  // namespace zorblin
