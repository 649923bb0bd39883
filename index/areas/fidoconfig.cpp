#include "index/areas/fidoconfig.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "common/fido/fido_address_text.h"
#include "index/areas/netmail_area.h"
#include "common/text/text_helpers.h"
#include "index/areas/area_text_file.h"
#include "index/areas/config_words.h"
#include "platform/environment/environment.h"
#include "platform/files/file_system.h"

namespace zorblin {

namespace {

// The EchoArea options followed by a value, which is never a link: "-a
// 2:5020/999" is the area's own AKA, "-g 5" a group, "-lr 5" a level.
constexpr std::array<std::string_view, 9> kEchoAreaValueOptions = {"-a", "-b", "-g", "-lr", "-lw", "-p", "-$m", "-$s", "-d"};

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

// Variables of "set" lines: a few are plenty, and a hostile file must not
// make thousands.
constexpr std::size_t kMaxVariables = 256;

class FidoconfigReader {
 public:
  FidoconfigReader(AreaReadBudget& budget, AreaTags& tags, TosserAddresses& addresses,
                   const platform::Environment* environment)
      : budget_(budget), tags_(tags), addresses_(addresses), environment_(environment) {}

  AreaTags fileTags;  // the FileArea lines'

  std::optional<NetmailPlace> netmail;  // the first NetmailArea read

  // The address used towards a link is known once its section is read.
  void EndLink() {
    if (linkAka_ && ourAka_) addresses_.links.push_back({*linkAka_, *ourAka_});
    linkAka_.reset();
    ourAka_.reset();
  }

  void Read(const std::filesystem::path& path) {
    AreaTextFile file(path, budget_);
    open_.push_back(path);
    while (!file.AtEnd()) {
      const std::string_view line = WithoutOuterBlanks(WithoutComment(file.ReadLine()));
      const auto words = LeadingWords(line, 2);
      if (words.size() < 2) continue;
      if (SameKeyword(words[0], "EchoArea")) {
        // Its "-a" AKA and its links tell the area's network.
        const std::string_view rest = RestAfter(line, words[1]);
        AddAreaTag(tags_, words[1], file, budget_, ZonesOfAddresses(rest), LinkAddresses(rest, kEchoAreaValueOptions));
      } else if (SameKeyword(words[0], "FileArea")) {
        // A file area takes the same value options ("-a", "-g", "-lr",
        // "-lw", "-p", "-d \"description\"").
        const std::string_view rest = RestAfter(line, words[1]);
        AddAreaTag(fileTags, words[1], file, budget_, ZonesOfAddresses(rest),
                   LinkAddresses(rest, kEchoAreaValueOptions));
      } else if (SameKeyword(words[0], "include")) {
        Include(file, WithoutOuterBlanks(line.substr(words[0].size())));
      } else if (SameKeyword(words[0], "set")) {
        Set(file, WithoutOuterBlanks(line.substr(words[0].size())));
      } else if (SameKeyword(words[0], "address")) {
        if (const auto address = ParseFidoAddress(words[1])) addresses_.akas.push_back(*address);
      } else if (SameKeyword(words[0], "NetmailArea")) {
        if (!netmail) netmail = FidoconfigNetmailArea(line);
      } else if (SameKeyword(words[0], "link")) {
        EndLink();
      } else if (SameKeyword(words[0], "aka")) {
        linkAka_ = ParseFidoAddress(words[1]);
      } else if (SameKeyword(words[0], "ouraka")) {
        ourAka_ = ParseFidoAddress(words[1]);
      }
    }
    open_.pop_back();
  }

 private:
  // "set NAME=value"; a line without "=" sets nothing here.
  void Set(const AreaTextFile& from, std::string_view rest) {
    const std::size_t equals = rest.find('=');
    if (equals == std::string_view::npos || equals == 0) return;
    if (variables_.size() >= kMaxVariables) from.Fail("more than " + std::to_string(kMaxVariables) + " variables set");
    variables_[UpperText(WithoutOuterBlanks(rest.substr(0, equals)))] = Unquoted(WithoutOuterBlanks(rest.substr(equals + 1)));
  }

  // The name with each "[NAME]" replaced by its value (values are not
  // expanded again, so the result stays bounded).
  std::string Expanded(const AreaTextFile& from, std::string_view name) const {
    std::string result;
    for (std::size_t at = 0; at < name.size();) {
      const std::size_t open = name.find('[', at);
      const std::size_t close = open == std::string_view::npos ? open : name.find(']', open + 1);
      if (close == std::string_view::npos) {
        result += name.substr(at);
        break;
      }
      result += name.substr(at, open - at);
      const std::string variable(name.substr(open + 1, close - open - 1));
      result += Value(from, variable);
      if (result.size() > budget_.limits.maxLineLength) from.Fail("include names a path too long");
      at = close + 1;
    }
    return result;
  }

  std::string Value(const AreaTextFile& from, const std::string& variable) const {
    if (const auto set = variables_.find(UpperText(variable)); set != variables_.end()) return set->second;
    if (environment_) {
      if (auto value = environment_->Get(variable)) return *value;
    }
    from.Fail("include names [" + variable + "], which is not set");
  }

  void Include(const AreaTextFile& from, std::string_view rest) {
    if (rest.find('`') != std::string_view::npos) from.Fail("include runs a command in backticks; not run");
    const std::filesystem::path name(Expanded(from, Unquoted(rest)));
    const std::filesystem::path target = name.is_absolute() ? name : from.Path().parent_path() / name;
    if (static_cast<int>(open_.size()) >= budget_.limits.maxIncludeDepth) {
      from.Fail("includes nested deeper than " + std::to_string(budget_.limits.maxIncludeDepth));
    }
    for (const auto& reading : open_) {
      if (platform::FileSystem::SameFile(reading, target)) {
        from.Fail("include loop: " + target.string() + " is already being read");
      }
    }
    Read(target);
  }

  AreaReadBudget& budget_;
  AreaTags& tags_;
  TosserAddresses& addresses_;
  const platform::Environment* environment_;
  std::optional<FidoAddress> linkAka_;  // of the link section being read
  std::optional<FidoAddress> ourAka_;
  std::vector<std::filesystem::path> open_;  // the chain of includes being read
  std::map<std::string, std::string> variables_;  // by name in capitals
};

}  // namespace

AreaRead ReadFidoconfig(const std::filesystem::path& path, const AreaReadLimits& limits,
                        const platform::Environment* environment) {
  TosserAddresses addresses;
  std::optional<NetmailPlace> netmail;
  AreaTags fileTags;
  AreaRead read = ReadWithinLimits(limits, [&](AreaReadBudget& budget, AreaTags& tags) {
    FidoconfigReader reader(budget, tags, addresses, environment);
    reader.Read(path);
    reader.EndLink();
    netmail = reader.netmail;
    fileTags = std::move(reader.fileTags);
  });
  if (read.Ok()) {
    read.fileTags = std::move(fileTags);
    read.addresses = std::move(addresses);
    read.netmail = std::move(netmail);
  }
  return read;
}

}  // namespace zorblin
