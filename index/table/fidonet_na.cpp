#include "index/table/fidonet_na.h"

#include <algorithm>

#include "common/config/config_record.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "index/table/echo_tag_list.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {
constexpr std::size_t kLineLength = 255;
// Lines between two steps of the progress mark: a step a line would cost a
// tenth of the load and show nothing more.
constexpr std::uint16_t kProgressStep = 64;
}  // namespace

std::string FidonetNaPath(const ConfigRecord& config) { return config.fidonetNaPath + std::string(kFidonetNaName); }

std::string FidonetNaTag(std::string_view line) { return std::string(FidonetNaTagView(line)); }

std::string_view FidonetNaTagView(std::string_view line) {
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return {};
  return Cut(line.substr(0, blank + 1), EchoTagList::kTagLength);
}

std::string FidonetNaDescription(std::string_view line) {
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return std::string(line);
  return TrimLeadingBlanks(line.substr(blank));
}

std::string LinesAfterEndMarkNotice(std::string_view fileName, std::uint64_t lines) {
  if (lines == 0) return {};
  return std::string(fileName) + ": " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
         " after an end-of-file mark " + (lines == 1 ? "was" : "were") + " not read";
}

FidonetNaLoaded LoadFidonetNa(const platform::FileSystem& files, const std::string& path, EchoTagList& echos,
                              const FidonetNaProgress& progress) {
  if (!files.FileExists(path)) return {};
  echos.Clear();
  platform::TextReader reader = files.OpenText(path);
  // A published list runs to some 60 bytes a line; the guess only saves
  // the table from growing step by step.
  echos.Reserve(static_cast<std::size_t>(reader.Source().Size() / 60), 12);
  std::uint16_t lines = 0;
  reader.ForEachLine(kLineLength, [&](std::string_view line) {
    if (lines % kProgressStep == 0 && progress) progress(lines);
    ++lines;
    echos.Append(FidonetNaTagView(line));
  });
  // The mark ends where a step a line would have left it.
  const auto last = static_cast<std::uint16_t>(lines - 1);
  if (echos.Count() > 0 && last % kProgressStep != 0 && progress) progress(last);
  const std::uint64_t unread = reader.LinesAfterEndMark();
  reader.Close();
  return {FidonetNaLoad::Loaded, unread};
}

FetchedFidonetNaLine FetchFidonetNaLine(Session& session, int index) {
  platform::TextReader reader = session.machine.files.OpenText(FidonetNaPath(session.config));
  std::string line;
  for (int i = 0; i <= index; ++i) line = reader.ReadLine(kLineLength);
  return FetchedFidonetNaLine(std::move(reader), std::move(line));
}

}  // namespace zorblin
