#include "index/areas/fidoconfig.h"

#include <system_error>
#include <vector>

#include "index/areas/area_text_file.h"
#include "index/areas/config_words.h"

namespace zorblin {

namespace {

// The line up to a "#" that starts a word.
std::string_view WithoutComment(std::string_view line) {
  for (std::size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1)) {
    if (at == 0 || line[at - 1] == ' ') return line.substr(0, at);
  }
  return line;
}

std::string_view Unquoted(std::string_view name) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') return name.substr(1, name.size() - 2);
  return name;
}

class FidoconfigReader {
 public:
  FidoconfigReader(AreaReadBudget& budget, AreaTags& tags) : budget_(budget), tags_(tags) {}

  void Read(const std::filesystem::path& path) {
    AreaTextFile file(path, budget_);
    open_.push_back(path);
    while (!file.AtEnd()) {
      const std::string_view line = TrimBlanks(WithoutComment(file.ReadLine()));
      const auto words = LeadingWords(line, 2);
      if (words.size() < 2) continue;
      if (SameKeyword(words[0], "EchoArea")) {
        AddAreaTag(tags_, words[1], file, budget_);
      } else if (SameKeyword(words[0], "include")) {
        Include(file, TrimBlanks(line.substr(words[0].size())));
      }
    }
    open_.pop_back();
  }

 private:
  void Include(const AreaTextFile& from, std::string_view rest) {
    if (rest.find('`') != std::string_view::npos) from.Fail("include runs a command in backticks; not run");
    const std::filesystem::path name(std::string(Unquoted(rest)));
    const std::filesystem::path target = name.is_absolute() ? name : from.Path().parent_path() / name;
    if (static_cast<int>(open_.size()) >= budget_.limits.maxIncludeDepth) {
      from.Fail("includes nested deeper than " + std::to_string(budget_.limits.maxIncludeDepth));
    }
    for (const auto& reading : open_) {
      std::error_code error;
      if (std::filesystem::equivalent(reading, target, error)) {
        from.Fail("include loop: " + target.string() + " is already being read");
      }
    }
    Read(target);
  }

  AreaReadBudget& budget_;
  AreaTags& tags_;
  std::vector<std::filesystem::path> open_;  // the chain of includes being read
};

}  // namespace

AreaRead ReadFidoconfig(const std::filesystem::path& path, const AreaReadLimits& limits) {
  return ReadWithinLimits(limits, [&](AreaReadBudget& budget, AreaTags& tags) {
    FidoconfigReader(budget, tags).Read(path);
  });
}

}  // namespace zorblin
