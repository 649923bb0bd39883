#include "browser/fidonet_na_loading.h"

#include <utility>
#include <vector>

#include "browser/browser_context.h"
#include "browser/fidonet_list_reading.h"
#include "browser/offered_echos.h"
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

// The list's entries in FidoNet's pane, the echos a hub offers to be added
// to them anew; gives what the sysop is to be told of the list.
std::vector<std::string> TakeFidonetList(BrowserContext& context, const FidonetListFile& file, FidonetListRead read) {
  if (!read.found) FatalHostFileNotFound(context.session, HostSpelling(context.session.machine.files, file.path));
  NetworkPane& pane = context.panes[0];
  pane.echos = std::move(read.echos);
  pane.descriptions = std::move(read.descriptions);
  if (!file.backbone) pane.listFile = file.name;
  pane.firstOfferedIndex = -1;
  pane.offered.clear();
  return std::move(read.notices);
}

bool ReadBeside(const platform::FileSystem& files, const FidonetListFile& file) {
  try {
    return files.FileSize(files.ToHost(file.path)).value_or(0) >= kListReadBesideBytes;
  } catch (const platform::DosError&) {
    return false;
  }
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
  FidonetListRead read;
  if (ReadBeside(files, file)) {
    FidonetListReading& reading = context.fidonetListComing.emplace(files, file, fidonet);
    FidonetListRead first = reading.First();
    // The window shows the first entries while the rest is read. A list
    // with no more than those is whole, and told as a short one is.
    if (first.found && first.echos.Count() >= kFirstListEntries) {
      TakeFidonetList(context, file, std::move(first));  // the first entries bring no notices
      return;
    }
    read = reading.Whole();
    context.fidonetListComing.reset();
  } else {
    read = ReadFidonetList(files, file, fidonet,
                           [&session](std::uint16_t line, const EchoTagList&) { ShowSpinner(session, line); });
  }
  TellNotices(context, TakeFidonetList(context, file, std::move(read)));
}

bool FidonetListComing(const BrowserContext& context) { return context.fidonetListComing.has_value(); }

void TakeWholeFidonetList(BrowserContext& context) {
  if (!context.fidonetListComing) return;
  FidonetListRead read = context.fidonetListComing->Whole();
  const FidonetListFile file = context.fidonetListComing->File();
  context.fidonetListComing.reset();
  if (std::vector<std::string> notices = TakeFidonetList(context, file, std::move(read)); !notices.empty()) {
    KeepStartNotice(context, std::move(notices));
  }
  AddOfferedEchos(context);
}

void NoteUnusedFidonetList(BrowserContext& context) {
  const IniRead read = ReadIni(context.session.machine.files);
  const auto list = read.ini.Find("network " + std::string(kFidonetName), "list");
  if (!list) return;
  TellNotices(context, {std::string(kIniFileName) + " line " + std::to_string(list->line) +
                        ": list is not used for fidonet while the echo index is the summary database"});
}

}  // namespace zorblin
