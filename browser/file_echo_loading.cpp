/*
 * Builds a file-echo pane for each network pane whose network is known and whose file-echo list is
 * found, copying the name and zones of its echo pane. A list that is the network's echo list, or
 * one that cannot be read, gives a start notice instead of a pane. The panes go to SetFileEchos
 * together, once every network is looked at. NoFileEchoListNotice words what the sysop is told
 * when the shown network has no such list.
 */
#include "browser/file_echo_loading.h"

#include <optional>
#include <utility>
#include <vector>

#include "browser/browser_context.h"
#include "browser/start_notices.h"
#include "common/text/text_helpers.h"
#include "index/lists/file_list.h"
#include "index/lists/list_kind.h"
#include "index/lists/network_lists.h"
#include "platform/exit/program_exit.h"

namespace zorblin {

namespace {

// The file-echo pane of `network`, whose echos are in `echos`; none, with
// the reason kept for the start, when its list is refused or unreadable.
std::optional<NetworkPane> ReadFileEchoPane(BrowserContext& context, const Network& network, const NetworkPane& echos,
                                            const std::string& path) {
  const platform::FileSystem& files = context.session.machine.files;
  const std::string& name = network.fileListFile;
  try {
    // The network's echo list named as its file list is that echo list.
    if (UpperText(name) == UpperText(network.listFile) || HoldsCommaEchoList(OpeningListLines(files, path))) {
      KeepStartNotice(context, {EchoListAsFileListNotice(name)});
      return std::nullopt;
    }
    FileEchoList list = ReadFileEchoList(files, path, network);
    if (auto notices = FileEchoListNotices(name, list); !notices.empty()) KeepStartNotice(context, std::move(notices));
    NetworkPane pane;
    pane.name = echos.name;
    pane.kind = ListKind::FileEchos;
    pane.listFile = name;
    // The zones are the echo pane's, so a hub's zone finds this pane as it finds the echo pane.
    pane.zones = echos.zones;
    pane.echos = std::move(list.areas.tags);
    pane.descriptions = std::move(list.areas.descriptions);
    return pane;
  } catch (const platform::DosError& error) {
    KeepStartNotice(context, {name + " could not be read (" + error.what() + "); the file echos of " + network.name +
                              " are not listed"});
    return std::nullopt;
  }
}

}  // namespace

void LoadFileEchoLists(BrowserContext& context) {
  std::vector<NetworkPane> fileEchos;
  for (std::size_t pane = 0; pane < context.panes.Count(); ++pane) {
    const Network* network = context.networks.Named(context.panes[pane].name);
    // A pane whose name is not among the networks has no file-echo list to look for.
    if (network == nullptr) continue;
    const std::string path =
        FindFileEchoList(context.session.machine.files, context.session.config.fidonetNaPath, *network);
    // An empty path is no list found; the pane stays without file echos, and nothing is kept for
    // the start.
    if (path.empty()) continue;
    if (auto files = ReadFileEchoPane(context, *network, context.panes[pane], path)) {
      fileEchos.push_back(std::move(*files));
    }
  }
  // SetFileEchos is called even when no list was read, with an empty vector.
  context.panes.SetFileEchos(std::move(fileEchos));
}

std::string NoFileEchoListNotice(const BrowserContext& context) {
  const std::string& name = context.Shown().name;
  const Network* network = context.networks.Named(name);
  // Unknown network or no "file list" set: the notice tells how to name one; otherwise the named
  // file was not found beside the echo list.
  if (network == nullptr || network->fileListFile.empty()) {
    return "No file-echo list for " + name + ": name one as \"file list = FILE\" in [network " + name +
           "] of ZORBLIN.INI";
  }
  return "No file-echo list for " + name + ": " + network->fileListFile + " is not beside the echo list";
}

}  // namespace zorblin
