/*
 * Runs the two unattended hub commands without opening the terminal. Each command first parses its
 * arguments. ReadSetting then loads ZORBLIN.CFG, the tosser's area configuration and the hub
 * origins, and ReadAnswers loads the request journal and the hubs' replies. Every notice goes to
 * the errors stream prefixed "zorblin: ". --query-hubs then writes queries to the hubs chosen;
 * --report builds drift lines for every used hub and can mail them. The first step that fails
 * decides the exit code.
 */
#include "browser/hub_commands.h"

#include <optional>

#include "areafix/hub_drift.h"
#include "areafix/hub_queries.h"
#include "areafix/hub_report.h"
#include "areafix/request_reading.h"
#include "common/config/config_record.h"
#include "common/config/hub_origin.h"
#include "common/runtime/exit_codes.h"
#include "common/text/text_helpers.h"
#include "index/areas/area_configuration.h"
#include "netmail/create_netmail.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// What both commands read before they act, as the browser reads it.
struct CommandSetting {
  // Filled in order by ReadSetting, because the origins are read from the config and the tosser's
  // addresses and netmail areas.
  ConfigRecord config;
  AreaConfiguration tosser;
  HubOriginsRead origins;
};

std::optional<CommandSetting> ReadSetting(const NetmailServices& services, std::ostream& errors) {
  const platform::FileSystem& files = services.files;
  // Without the configuration nothing else is read, and the message names the directory searched.
  if (!files.FileExists(kConfigFileName)) {
    errors << "zorblin: " << kConfigFileName << " cannot be read in " << files.CurrentDirectory().string() << "\n";
    return std::nullopt;
  }
  CommandSetting setting;
  ReadConfig(files, setting.config);
  setting.tosser = FindAreaConfiguration(services.environment, files);
  // A tosser's file that cannot be used leaves its links uncompared: said.
  if (const std::string notice = setting.tosser.Notice(); !notice.empty()) errors << "zorblin: " << notice << "\n";
  setting.origins = ReadHubOrigins(files, setting.config, setting.tosser.addresses, setting.tosser.netmail,
                                   setting.tosser.zoneNetmail);
  for (const std::string& notice : setting.origins.notices) errors << "zorblin: " << notice << "\n";
  return setting;
}

// Reads the journal and the hubs' new answers; false, said, when the
// netmail cannot be read.
bool ReadAnswers(RequestJournal& journal, const NetmailServices& services, const CommandSetting& setting,
                 std::ostream& errors) {
  const ReplyReading reading = ReadRequests(journal, services.files, setting.config, services.clock.Now(),
                                            &setting.origins.origins, setting.origins.places);
  // The journal's notices are printed even when reading succeeds; only a non-empty problem counts
  // as failure.
  for (const std::string& notice : journal.TakeNotices()) errors << "zorblin: " << notice << "\n";
  if (reading.problem.empty()) return true;
  errors << "zorblin: " << reading.problem << "\n";
  return false;
}

struct ReportOptions {
  // Defaults when an option is not given: drift over kDefaultDriftDays, and nothing mailed.
  int days = kDefaultDriftDays;
  bool mail = false;
};

std::optional<ReportOptions> ReadReportOptions(const std::vector<std::string>& arguments, std::ostream& errors) {
  ReportOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--mail") {
      options.mail = true;
    } else if (arguments[i] == "--days" && i + 1 < arguments.size() && DecimalWord(arguments[i + 1])) {
      options.days = *DecimalWord(arguments[++i]);
    } else {
      errors << "zorblin: --report takes --days N (a number of days) and --mail; \"" << arguments[i]
             << "\" is neither\n";
      return std::nullopt;
    }
  }
  return options;
}

// The tosser's links to `hub`; none when its configuration names no links.
TosserLinksOf TosserLinks(const AreaConfiguration& tosser) {
  // Captures tosser by reference, so the AreaConfiguration must outlive every call of the returned
  // function; here it lives in the caller's setting.
  return [&tosser](const FidoAddress& hub) -> std::optional<std::vector<std::string>> {
    if (!tosser.Used() || !tosser.tags.HasLinks()) return std::nullopt;
    return tosser.tags.LinkedWith(hub);
  };
}

}  // namespace

int RunQueryHubsCommand(const NetmailServices& services, const std::vector<std::string>& arguments,
                        std::ostream& out, std::ostream& errors) {
  bool withList = false;
  std::vector<std::string> names;
  for (const std::string& argument : arguments) {
    if (argument == "--list") {
      withList = true;
    } else if (argument.starts_with("--")) {
      errors << "zorblin: --query-hubs takes --list and hubs (numbers 1 to 5 or addresses); \"" << argument
             << "\" is neither\n";
      return kExitBadArguments;
    } else {
      names.push_back(argument);
    }
  }
  std::optional<CommandSetting> setting = ReadSetting(services, errors);
  if (!setting) return kExitFileNotFound;
  const NamedHubs hubs = ChooseNamedHubs(setting->config, names);
  if (!hubs.problem.empty()) {
    errors << "zorblin: " << hubs.problem << "\n";
    return kExitBadArguments;
  }
  RequestJournal journal;
  // An unreadable netmail does not keep a query from a hub sent by the outbound.
  ReadAnswers(journal, services, *setting, errors);
  const HubQueries run = QueryHubs(journal, services, setting->config, setting->origins.origins,
                                   setting->origins.places, hubs.hubs, withList);
  // Lines go to out and are flushed before any problem goes to errors, so a shared terminal shows
  // them in that order.
  for (const std::string& line : run.written) out << line << "\n";
  out.flush();
  for (const std::string& problem : run.problems) errors << "zorblin: " << problem << "\n";
  // The exit code is the one QueryHubs settled on.
  return run.exitCode;
}

int RunReportCommand(const NetmailServices& services, const std::vector<std::string>& arguments, std::ostream& out,
                     std::ostream& errors) {
  const std::optional<ReportOptions> options = ReadReportOptions(arguments, errors);
  if (!options) return kExitBadArguments;
  std::optional<CommandSetting> setting = ReadSetting(services, errors);
  if (!setting) return kExitFileNotFound;
  RequestJournal journal;
  // Unlike --query-hubs, an unreadable netmail ends the report.
  if (!ReadAnswers(journal, services, *setting, errors)) return kExitFileNotFound;
  const platform::DateTime now = services.clock.Now();
  std::vector<std::string> lines;
  // Hubs run 0 to UsedHubCount() - 1 in configuration order, and their lines are appended in that
  // order.
  for (int i = 0; i < setting->config.UsedHubCount(); ++i) {
    const FidoAddress& hub = setting->config.hubs[static_cast<std::size_t>(i)].hubAddress;
    for (std::string& line : DriftReportLines(DriftOfHub(journal, hub, TosserLinks(setting->tosser), now,
                                                         options->days))) {
      lines.push_back(std::move(line));
    }
  }
  for (const std::string& line : lines) out << line << "\n";
  out.flush();
  // No lines means nothing drifted: exit 0, with nothing mailed even with --mail.
  if (lines.empty()) return 0;
  if (options->mail) {
    // The report is written at FidoNet's netmail place.
    const NetmailOutcome mailed =
        MailReport(journal, services, setting->config, setting->origins.places.For(kFidonetName), lines);
    for (const std::string& notice : journal.TakeNotices()) errors << "zorblin: " << notice << "\n";
    // Every failure reason is printed on one line, trimmed of outer blanks, followed by the
    // unopened name when there is one.
    if (!mailed.stored) {
      errors << "zorblin: the report could not be stored as a netmail:";
      for (const std::string& why : mailed.failure) errors << " " << WithoutOuterBlanks(why);
      if (!mailed.unopened.empty()) errors << " " << mailed.unopened;
      errors << "\n";
      return kExitReportNotMailed;
    }
  }
  // Reached when there was drift, whether or not it was also mailed.
  return kExitDriftFound;
}

}  // namespace zorblin
