#include "index/lists/network_list.h"

#include <algorithm>
#include <utility>

#include "common/config/networks.h"
#include "common/text/carried_text.h"
#include "common/text/text_helpers.h"
#include "index/lists/network_list_line.h"
#include "index/table/comma_echo_list.h"
#include "index/table/fidonet_na.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr std::size_t kLineLength = 255;
constexpr char kEndOfFileMark = '\x1A';
// Lines between two steps of the progress mark.
constexpr std::uint16_t kProgressStep = 64;

// One line of a comma list into `list`. A Ctrl-Z is no end there: a line of
// nothing else is passed over, one with text is a line not understood.
// `room` is where a line with quoted fields is read into.
void AddCommaListLine(NetworkList& list, std::string_view line, CommaListEcho& room) {
  const bool marked = line.find(kEndOfFileMark) != std::string_view::npos;
  if (marked && WithoutOuter(line, std::string_view(" \t\r\x1A", 4)).empty()) return;
  if (marked) {
    ++list.skipped;
  } else if (const auto echo = ReadCommaListLine(list.format, line, room)) {
    if (list.tags.Append(echo->tag) >= 0) list.descriptions.Append(echo->description);
  } else if (!IsCommaListRemark(list.format, line)) {
    ++list.skipped;
  }
}

// The length of the network's name (or domain) that begins `title` as a
// word of its own; 0 when neither does.
std::size_t SharedNameLength(std::string_view title, const Network& network) {
  for (const std::string& name : {network.name, network.domain}) {
    if (name.empty() || title.size() <= name.size() || title[name.size()] != ' ') continue;
    if (UpperText(title.substr(0, name.size())) == UpperText(name)) return name.size();
  }
  return 0;
}

}  // namespace

void AddNetworkListLine(NetworkList& list, std::string_view line, const Network& network) {
  const auto entry = ReadNetworkListLine(line, network);
  if (!entry) {
    ++list.skipped;
    return;
  }
  if (list.tags.Append(entry->tag) < 0) return;
  list.descriptions.Append(entry->description);
}

void DropSharedNetworkName(NetworkList& list, const Network& network) {
  const ListDescriptions& titles = list.descriptions;
  if (titles.Count() < 2) return;
  for (std::size_t entry = 0; entry < titles.Count(); ++entry) {
    if (SharedNameLength(titles.Bytes(entry), network) == 0) return;
  }
  list.descriptions.KeepOfEach([&network](std::string_view title) {
    return WithoutLeadingBlanks(title.substr(SharedNameLength(title, network)));
  });
}

NetworkList ReadNetworkList(const platform::FileSystem& files, std::string_view path, const Network& network) {
  return ReadNetworkList(files, path, network, CommaListFormatOfName(network.listFile), {});
}

NetworkList ReadNetworkList(const platform::FileSystem& files, std::string_view path, const Network& network,
                            CommaListFormat format, const std::function<void(std::uint16_t)>& progress) {
  NetworkList list;
  ReadNetworkListInto(list, files, path, network, format, progress);
  return list;
}

void ReadNetworkListInto(NetworkList& list, const platform::FileSystem& files, std::string_view path,
                         const Network& network, CommaListFormat format,
                         const std::function<void(std::uint16_t)>& progress) {
  list = NetworkList{};
  list.format = format;
  const bool comma = format != CommaListFormat::None;
  platform::TextReader reader =
      files.OpenText(path, comma ? platform::TextReader::EndMark::IsText : platform::TextReader::EndMark::EndsText);
  // Room for lines of some 48 bytes, so the tables do not grow step by step.
  const auto size = static_cast<std::size_t>(reader.Source().Size());
  list.tags.Reserve(size / 48, 12);
  list.descriptions.Reserve(size / 48, size / 2);
  std::uint16_t lines = 0;
  CommaListEcho room;
  reader.ForEachLine(kLineLength, [&](std::string_view line) {
    if (lines++ % kProgressStep == 0 && progress) progress(static_cast<std::uint16_t>(lines - 1));
    if (comma) {
      AddCommaListLine(list, line, room);
    } else {
      AddNetworkListLine(list, line, network);
    }
  });
  list.linesAfterEndMark = reader.LinesAfterEndMark();
  reader.Close();
  DropSharedNetworkName(list, network);
  // The descriptions are read in the list's charset when shown; the whole
  // text is looked at only to tell whether "auto" means UTF-8.
  const std::string_view whole =
      network.charset == platform::TextCharset::Auto ? list.descriptions.Block() : std::string_view();
  list.descriptions.ReadIn(platform::ResolveTextCharset(
      network.charset, whole, comma ? platform::TextCharset::Cp866 : platform::TextCharset::Cp437));
}

std::vector<std::string> NetworkListNotices(std::string_view fileName, const NetworkList& list) {
  std::vector<std::string> notices;
  if (list.format != CommaListFormat::None) {
    if (std::string broken = BrokenLinesNotice(fileName, list.skipped); !broken.empty()) notices.push_back(broken);
  }
  if (std::string unread = LinesAfterEndMarkNotice(fileName, list.linesAfterEndMark); !unread.empty()) {
    notices.push_back(unread);
  }
  return notices;
}

}  // namespace zorblin
