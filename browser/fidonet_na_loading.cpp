#include "browser/fidonet_na_loading.h"

#include <utility>
#include <vector>

#include "browser/browser_context.h"
#include "browser/start_notices.h"
#include "common/config/ini_file.h"
#include "common/config/networks.h"
#include "common/runtime/fatal.h"
#include "common/session.h"
#include "index/lists/fidonet_list.h"
#include "index/lists/list_kind.h"
#include "index/lists/network_list.h"
#include "index/table/fidonet_na.h"
#include "platform/console/pc_colours.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

// FidoNet's entry of the networks: the built-in one with ZORBLIN.INI's
// section over it. The file's faults are named later, with the hubs'.
Network FidonetNetwork(const IniFile& ini) {
  std::vector<std::string> named;
  const NetworkTable networks = ReadNetworks(ini, named);
  const Network* fidonet = networks.Named(kFidonetName);
  return fidonet ? *fidonet : Network{std::string(kFidonetName), std::string(kFidonetName), {}, {}};
}

// The list's path as the host spells it, for the sysop to look for.
std::string HostSpelling(const platform::FileSystem& files, const std::string& path) {
  try {
    return files.ToHost(path).lexically_normal().string();
  } catch (const platform::DosError&) {
    return path;
  }
}

void TellNotices(BrowserContext& context, std::vector<std::string> notices) {
  if (notices.empty()) return;
  auto& console = context.session.console;
  if (console.WhereX() > 1) console.WriteLine();
  for (const std::string& notice : notices) console.WriteLine(notice);
  KeepStartNotice(context, std::move(notices));
}

// A list read whole, as an othernet's: its tags keep FIDONET.NA's blank at
// their end (an EList lookup matches the whole tag), its descriptions are
// held.
std::vector<std::string> ReadWholeList(BrowserContext& context, const FidonetListFile& file, const Network& fidonet) {
  Session& session = context.session;
  NetworkList list = ReadNetworkList(session.machine.files, file.path, fidonet, file.format,
                                     [&session](std::uint16_t line) { ShowSpinner(session, line); });
  NetworkPane& pane = context.panes[0];
  pane.echos = list.tags.WithSuffix(' ');
  pane.descriptions = std::move(list.descriptions);
  pane.listFile = file.name;
  return NetworkListNotices(file.name, list);
}

}  // namespace

void LoadFidonetListOnScreen(BrowserContext& context) {
  Session& session = context.session;
  const platform::FileSystem& files = session.machine.files;
  const Network fidonet = FidonetNetwork(ReadIni(files).ini);
  const FidonetListFile file = ChooseFidonetList(files, session.config, fidonet);
  auto& console = session.console;
  console.SetTextColor(platform::kLightGrey);
  console.SetTextBackground(platform::kBlack);
  console.WriteLine();
  console.Write(file.backbone ? std::string(kFidonetNaProgressText)
                              : "Reading " + file.name + " into memory...  Please wait...  ");
  if (!files.FileExists(file.path)) FatalHostFileNotFound(session, HostSpelling(files, file.path));
  if (file.fileEchos) {
    // File areas listed as echos would be asked of AreaFix: FidoNet's list
    // stays empty, and the sysop is told which file it was.
    context.panes[0].echos.Clear();
    TellNotices(context, {FileListAsEchoListNotice(file.name)});
    return;
  }
  if (!file.backbone) {
    TellNotices(context, ReadWholeList(context, file, fidonet));
    return;
  }
  NetworkPane& pane = context.panes[0];
  const FidonetNaLoaded loaded =
      LoadFidonetNa(files, file.path, pane.echos, [&session](std::uint16_t line) { ShowSpinner(session, line); });
  if (loaded == FidonetNaLoad::NotFound) FatalHostFileNotFound(session, HostSpelling(files, file.path));
  pane.descriptions = {};
  const std::string unread = LinesAfterEndMarkNotice(kFidonetNaName, loaded.linesAfterEndMark);
  if (!unread.empty()) TellNotices(context, {unread});
}

void NoteUnusedFidonetList(BrowserContext& context) {
  const IniRead read = ReadIni(context.session.machine.files);
  const auto list = read.ini.Find("network " + std::string(kFidonetName), "list");
  if (!list) return;
  TellNotices(context, {std::string(kIniFileName) + " line " + std::to_string(list->line) +
                        ": list is not used for fidonet while the echo index is the summary database"});
}

}  // namespace zorblin
