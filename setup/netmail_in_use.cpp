/*
 * Works out where netmail requests will go, from the edited INI and the tosser's area
 * configuration, and turns a place into one line of text. The tosser's configuration is loaded
 * only once and kept in context.tosser.
 */
#include "setup/netmail_in_use.h"

#include <vector>

#include "common/config/config_record.h"
#include "setup/setup_context.h"

namespace zorblin {

const AreaConfiguration& TosserConfiguration(SetupContext& context) {
  if (!context.tosser) {
    context.tosser = FindAreaConfiguration(context.session.machine.environment, context.session.machine.files);
  }
  return *context.tosser;
}

NetmailPlace NetmailPlaceInUse(SetupContext& context) {
  std::vector<std::string> ignored;  // the section's faults are named on its own screen
  return ChooseNetmailPlace(IniNetmailPlace(context.ini, ignored), TosserConfiguration(context).netmail);
}

std::string NetmailPlaceText(const NetmailPlace& place, const ConfigRecord& config) {
  if (place.format == NetmailFormat::Jam) return "JAM base " + place.path;
  // A MSG place with an empty path falls back to NetmailDir of the configuration record.
  return "*.MSG in " + (place.path.empty() ? config.netmailDir : place.path);
}

}  // namespace zorblin
