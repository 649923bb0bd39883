/*
 * Works out which file holds FidoNet's echo list and how it is read, from the configured list name
 * and, for FIDONET.NA, from its first lines.
 */
#include "index/lists/fidonet_list.h"

#include <vector>

#include "common/config/config_record.h"
#include "common/config/networks.h"
#include "common/text/text_helpers.h"
#include "index/lists/list_kind.h"
#include "index/table/fidonet_na.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// Enough lines to tell a comma list from FIDONET.NA past a header of remarks.
constexpr int kJudgedLines = 32;
constexpr std::size_t kLineLength = 255;

// Reads at most 32 lines, each with a 255-byte limit, through the small glance buffer; a Ctrl-Z
// stops the reading early.
CommaListFormat CommaFormatOfContent(const platform::FileSystem& files, const std::string& path) {
  platform::TextReader reader =
      files.OpenText(path, platform::TextReader::EndMark::EndsText, platform::FileSystem::kGlanceBufferSize);
  std::vector<std::string> lines;
  while (!reader.AtEnd() && static_cast<int>(lines.size()) < kJudgedLines) {
    lines.emplace_back(reader.ReadLine(kLineLength));
  }
  reader.Close();
  return CommaListFormatOfLines(lines);
}

}  // namespace

FidonetListFile ChooseFidonetList(const platform::FileSystem& files, const ConfigRecord& config,
                                  const Network& fidonet) {
  FidonetListFile list;
  // An empty name, or FIDONET.NA in any letter case, means FIDONET.NA at FidonetNaPath; any other
  // name is joined to config.fidonetNaPath.
  const bool ownName = fidonet.listFile.empty() || UpperText(fidonet.listFile) == kFidonetNaName;
  list.name = ownName ? std::string(kFidonetNaName) : fidonet.listFile;
  list.path = ownName ? FidonetNaPath(config) : config.fidonetNaPath + fidonet.listFile;
  if (!ownName) {
    list.backbone = false;
    list.format = CommaListFormatOfName(fidonet.listFile);
  } else if (files.FileExists(list.path)) {
    list.format = CommaFormatOfContent(files, list.path);
    // backbone stays true for a missing FIDONET.NA and turns false once its content reads as a
    // comma list.
    list.backbone = list.format == CommaListFormat::None;
  }
  // A named list judged as *.NA lines by its name is checked for file echos too.
  if (list.format == CommaListFormat::None && files.FileExists(list.path)) {
    list.fileEchos = HoldsFileEchoList(OpeningListLines(files, list.path));
  }
  return list;
}

}  // namespace zorblin
