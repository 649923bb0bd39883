/*
 * Reads a list's opening lines to tell which kind of list it holds, and words the notices for a
 * list refused as the wrong kind.
 */
#include "index/lists/list_kind.h"

#include "index/lists/file_list_line.h"
#include "index/table/comma_echo_list.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

constexpr std::size_t kJudgedLines = 32;
constexpr int kLinesLookedAt = 512;
constexpr std::size_t kLineLength = 255;

}  // namespace

std::vector<std::string> OpeningListLines(const platform::FileSystem& files, std::string_view path) {
  platform::TextReader reader = files.OpenText(path, platform::TextReader::EndMark::EndsText,
                                                     platform::FileSystem::kGlanceBufferSize);
  std::vector<std::string> lines;
  // Collects up to 32 non-remark lines, each with a 255-byte limit, but stops after 512 lines
  // read. A file full of comments therefore costs at most 512 reads.
  for (int looked = 0; looked < kLinesLookedAt && lines.size() < kJudgedLines && !reader.AtEnd(); ++looked) {
    const std::string_view line = reader.ReadLine(kLineLength);
    if (!IsFileListRemark(line)) lines.emplace_back(line);
  }
  reader.Close();
  return lines;
}

bool HoldsFileEchoList(const std::vector<std::string>& openingLines) {
  // Only the RAID layout marks a file-echo list; plain lines look like any echo list's.
  return FileListLayoutOfLines(openingLines) == FileListLayout::Raid;
}

bool HoldsCommaEchoList(const std::vector<std::string>& openingLines) {
  return CommaListFormatOfLines(openingLines) != CommaListFormat::None;
}

std::string FileListAsEchoListNotice(std::string_view fileName) {
  return std::string(fileName) + " is a list of file echos (\"Area TAG 0 ...\" lines), not of echos: not read";
}

std::string EchoListAsFileListNotice(std::string_view fileName) {
  return std::string(fileName) + " is a list of echos, not of file echos: not read as a file list";
}

}  // namespace zorblin
