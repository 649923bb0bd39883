#include "index/lists/file_list.h"

#include <string>
#include <utility>
#include <vector>

#include "common/config/networks.h"
#include "index/lists/list_kind.h"
#include "index/table/fidonet_na.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// Descriptions run long in some lists; the rest of a longer line is cut.
constexpr std::size_t kLineLength = 1024;
// A wrapped description keeps growing only up to here.
constexpr std::size_t kDescriptionLength = 1024;

class FileListBuilder {
 public:
  FileListBuilder(FileEchoList& list, const Network& network) : list_(list), network_(network) {}

  // The descriptions, whole once every line is read: a continuation line
  // still adds to the last one until then.
  std::vector<std::string> TakeDescriptions() { return std::move(descriptions_); }

  void Add(std::string_view line, std::uint64_t number) {
    FileListLine read = ReadFileListLine(line, list_.layout, network_);
    switch (read.kind) {
      case FileListLine::Kind::Entry: AddEntry(std::move(read.entry)); break;
      case FileListLine::Kind::Continuation: Continue(read.text, number); break;
      case FileListLine::Kind::Junk: Junk(number); break;
      case FileListLine::Kind::Remark: afterEntry_ = false; break;
    }
  }

 private:
  void AddEntry(NetworkListEntry entry) {
    afterEntry_ = false;
    if (list_.areas.tags.Append(entry.tag) < 0) return;
    descriptions_.push_back(std::move(entry.description));
    afterEntry_ = true;
  }

  // Indented text right after an area (or its earlier continuation) is the
  // rest of its description; anywhere else it says nothing of an area.
  void Continue(std::string_view text, std::uint64_t number) {
    if (!afterEntry_) {
      // Indented headers are common before the first area.
      if (list_.areas.tags.Empty()) return;
      Junk(number);
      return;
    }
    std::string& description = descriptions_.back();
    if (!description.empty()) description.push_back(' ');
    description.append(text.substr(0, kDescriptionLength - std::min(description.size(), kDescriptionLength)));
  }

  void Junk(std::uint64_t number) {
    afterEntry_ = false;
    if (list_.junkLines++ == 0) list_.firstJunkLine = number;
  }

  FileEchoList& list_;
  const Network& network_;
  std::vector<std::string> descriptions_;
  bool afterEntry_ = false;
};

}  // namespace

FileEchoList ReadFileEchoList(const platform::FileSystem& files, std::string_view path, const Network& network) {
  FileEchoList list;
  list.layout = FileListLayoutOfLines(OpeningListLines(files, path));
  FileListBuilder builder(list, network);
  platform::TextReader reader = files.OpenText(path, platform::TextReader::EndMark::EndsText);
  std::uint64_t number = 0;
  while (!reader.AtEnd()) builder.Add(reader.ReadLine(kLineLength), ++number);
  list.areas.linesAfterEndMark = reader.LinesAfterEndMark();
  reader.Close();
  for (const std::string& description : builder.TakeDescriptions()) list.areas.descriptions.Append(description);
  DropSharedNetworkName(list.areas, network);
  // Read in the list's charset when shown, as the echo lists' are.
  const std::string_view whole =
      network.charset == platform::TextCharset::Auto ? list.areas.descriptions.Block() : std::string_view();
  list.areas.descriptions.ReadIn(platform::ResolveTextCharset(network.charset, whole, platform::TextCharset::Cp437));
  return list;
}

std::vector<std::string> FileEchoListNotices(std::string_view fileName, const FileEchoList& list) {
  std::vector<std::string> notices;
  if (list.junkLines > 0) {
    notices.push_back(std::string(fileName) + ": " + std::to_string(list.junkLines) +
                      (list.junkLines == 1 ? " line was" : " lines were") + " not understood and skipped (line " +
                      std::to_string(list.firstJunkLine) + (list.junkLines == 1 ? ")" : " the first)"));
  }
  if (std::string unread = LinesAfterEndMarkNotice(fileName, list.areas.linesAfterEndMark); !unread.empty()) {
    notices.push_back(std::move(unread));
  }
  return notices;
}

}  // namespace zorblin
