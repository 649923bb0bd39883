#pragma once

#include <string>

#include "common/banner/host_environment.h"
#include "common/config/config_record.h"
#include "common/config/netmail_place.h"
#include "common/keyboard/keyboard_unit_state.h"
#include "common/screen/window_stack.h"
#include "platform/machine.h"

namespace zorblin {

// What every screen of one program run shares: the machine it runs on, the
// configuration, the detected environment, the window stack and the keyboard
// unit. One per run, owned by main (a fresh one per test); passed by
// reference, never global.
struct Session {
  explicit Session(platform::Machine& pc)
      : machine(pc), console(pc.console), windows(pc.console, pc.clock, pc.keyboard) {}

  platform::Machine& machine;
  platform::TextConsole& console;
  ConfigRecord config;
  NetmailPlace netmail;  // where the sysop's netmail lives
  NetmailPlaces netmailPlaces;  // `netmail` with each network's own place
  HostEnvironment host;
  std::string programTitle;  // appended to the program name in the banner
  WindowStack windows;
  KeyboardUnitState keyboardUnit;
};

}  // namespace zorblin
