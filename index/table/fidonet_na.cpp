#include "index/table/fidonet_na.h"

#include <algorithm>

#include "common/runtime/fatal.h"
#include "common/session.h"
#include "common/text/text_helpers.h"
#include "index/table/echo_tag_list.h"
#include "platform/console/pc_colours.h"

namespace zorblin {

namespace {
constexpr std::size_t kLineLength = 255;

std::string FidonetNaPath(const Session& session) {
  return session.config.fidonetNaPath + std::string(kFidonetNaName);
}
}  // namespace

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

void LoadFidonetNa(Session& session, EchoTagList& echos) {
  auto& console = session.console;
  console.SetTextColor(platform::kLightGrey);
  console.SetTextBackground(platform::kBlack);
  console.WriteLine();
  console.Write("Reading FIDONET.NA into memory...  Please wait...  ");

  const std::string path = FidonetNaPath(session);
  if (!session.machine.files.FileExists(path)) FatalNotFound(session, path);

  echos.Clear();
  platform::TextReader reader = session.machine.files.OpenText(path);
  // A published list runs to some 60 bytes a line; the guess only saves
  // the table from growing step by step.
  echos.Reserve(static_cast<std::size_t>(reader.Source().Size() / 60), 12);
  std::uint16_t lines = 0;
  while (!reader.AtEnd()) {
    const std::string_view line = reader.ReadLine(kLineLength);
    ShowSpinner(session, lines++);
    echos.Append(FidonetNaTagView(line));
  }
  reader.Close();
}

FetchedFidonetNaLine FetchFidonetNaLine(Session& session, int index) {
  platform::TextReader reader = session.machine.files.OpenText(FidonetNaPath(session));
  std::string line;
  for (int i = 0; i <= index; ++i) line = reader.ReadLine(kLineLength);
  return FetchedFidonetNaLine(std::move(reader), std::move(line));
}

}  // namespace zorblin
