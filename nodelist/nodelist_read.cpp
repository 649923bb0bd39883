/*
 * Finds the newest edition of a network's list and picks the diffs whose first lines chain onto
 * it. All of them are read in one pass, and a diff that fails is dropped along with every diff
 * after it before the pass is repeated. When a wanted point is still missing, its network's
 * pointlist is read as well. Each slot of found follows the order of wanted, and its label names
 * the files read and the date of the list.
 */
#include "nodelist/nodelist_read.h"

#include <algorithm>

#include "nodelist/nodediff.h"
#include "nodelist/nodelist_pass.h"

namespace zorblin {

namespace {

// Trailing blanks are cut so first lines compare equal whatever padding the files carry.
std::string WithoutTrailingSpace(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// Gives the name alone when the list gave no date.
std::string Label(const std::string& name, const std::string& date) {
  return date.empty() ? name : name + " (" + date + ")";
}

// The diffs that carry `list` on, in order: each one's first line is the
// first line of the list made so far. A diff meant for a newer list than
// any it could be laid over is named; older ones are left alone.
std::vector<ListEdition> ChooseDiffs(const platform::FileSystem& files, const NodelistSettings& settings,
                                     const ListEdition& list, std::vector<std::string>& notices) {
  std::vector<ListEdition> chain;
  if (settings.diff.base.empty()) return chain;
  // The list file itself and archives that cannot be read are never candidates.
  std::vector<ListEdition> candidates = FindEditions(files, settings.diff, true, notices);
  std::erase_if(candidates, [&](const ListEdition& diff) {
    return diff.form == EditionForm::Unreadable || diff.file.path == list.file.path;
  });
  std::string current = WithoutTrailingSpace(list.firstLine);
  int currentDate = list.header.dateKey;
  // Each step takes the candidate whose first line equals the current one, reads the start of that
  // diff to learn the first line it makes, and erases it. So there is at most one step per
  // candidate. The chain stops when nothing fits, or when a diff makes no first line or the same
  // one.
  for (std::size_t step = 0; step < candidates.size(); ++step) {
    const auto next = std::find_if(candidates.begin(), candidates.end(), [&](const ListEdition& diff) {
      return WithoutTrailingSpace(diff.firstLine) == current;
    });
    if (next == candidates.end()) break;
    LineReader reader(OpenEdition(files, *next, settings.diff.base), 64 * 1024);
    const std::string made = WithoutTrailingSpace(DiffResultFirstLine(reader));
    chain.push_back(*next);
    candidates.erase(next);
    if (made.empty() || made == current) break;
    current = made;
    currentDate = ParseNodelistHeader(made).dateKey;
  }
  // Leftover diffs dated after the last list reached are named. When currentDate is 0 (no readable
  // date), every leftover with a readable date is named.
  for (const ListEdition& diff : candidates) {
    if (diff.header.dateKey > currentDate) {
      notices.push_back(diff.file.name + " does not fit " + list.file.name +
                        " (its first line is not the list's); the list is read without it");
    }
  }
  return chain;
}

std::string ChainName(const ListEdition& list, const std::vector<ListEdition>& diffs) {
  std::string name = list.file.name;
  for (const ListEdition& diff : diffs) name += " + " + diff.file.name;
  return name;
}

// The pointlist: a file of that name, else the newest of its editions.
std::optional<ListEdition> FindPointlist(const platform::FileSystem& files, const NodelistSettings& settings,
                                         std::vector<std::string>& notices) {
  // A file named exactly base in the folder wins over the numbered editions. Its first line and
  // header stay empty, so its pass has no CRC to check.
  if (settings.points.base.empty()) return std::nullopt;
  const std::string exact = settings.points.folder + settings.points.base;
  if (files.FileExists(exact)) {
    ListEdition edition;
    edition.dosName = exact;
    edition.file.name = settings.points.base;
    return edition;
  }
  return NewestEdition(FindEditions(files, settings.points, false, notices));
}

}  // namespace

NodelistSettings SettingsFor(const Network& network, std::string_view fidonetNaPath) {
  NodelistSettings settings;
  settings.network = network.name;
  // A network with no zones falls back to zone 1.
  settings.defaultZone = network.zones.empty() ? 1 : network.zones.front();
  settings.list = PlaceOf(network.nodelist, fidonetNaPath);
  if (!network.nodediff.empty()) settings.diff = PlaceOf(network.nodediff, fidonetNaPath);
  if (!network.pointlist.empty()) settings.points = PlaceOf(network.pointlist, fidonetNaPath);
  return settings;
}

NodelistRead ReadNodelist(const platform::FileSystem& files, const NodelistSettings& settings,
                          const std::vector<FidoAddress>& wanted) {
  NodelistRead read;
  // One slot per wanted address from the start, so the result lines up even when no list is found.
  read.found.resize(wanted.size());
  const auto list = NewestEdition(FindEditions(files, settings.list, false, read.notices));
  if (!list) return read;
  read.listFound = true;
  std::vector<ListEdition> diffs = ChooseDiffs(files, settings, *list, read.notices);
  ListPass pass;
  // Each failure cuts the chain at the failed diff, so the loop ends at the latest with the bare
  // list, which cannot fail. Example: with three diffs where the second fails, the pass is
  // repeated with the first diff only.
  for (;;) {
    pass = ReadListPass(files, *list, settings.list.base, diffs, settings.diff.base, wanted, settings.defaultZone);
    if (pass.failedDiff < 0) break;
    const std::size_t failed = static_cast<std::size_t>(pass.failedDiff);
    read.notices.push_back(diffs[failed].file.name + " does not fit " + ChainName(*list, {diffs.begin(),
                           diffs.begin() + pass.failedDiff}) + " (" + pass.diffProblem + "); read without it");
    diffs.resize(failed);
  }
  read.listName = ChainName(*list, diffs);
  // Only the notices of the pass kept are added; those of failed passes are dropped.
  read.notices.insert(read.notices.end(), pass.notices.begin(), pass.notices.end());
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (pass.found[i]) read.found[i] = FoundNode{*pass.found[i], Label(read.listName, pass.date)};
  }
  const bool pointsLeft = std::any_of(wanted.begin(), wanted.end(), [&](const FidoAddress& address) {
    // The index comes from the pointer's distance into wanted's storage.
    return address.point != 0 && !read.found[static_cast<std::size_t>(&address - wanted.data())];
  });
  if (!pointsLeft) return read;
  if (const auto points = FindPointlist(files, settings, read.notices)) {
    // The pointlist is read without diffs. Only points still missing take its entries, so entries
    // from the list come first.
    const ListPass pointPass = ReadListPass(files, *points, settings.points.base, {}, {}, wanted, settings.defaultZone);
    read.notices.insert(read.notices.end(), pointPass.notices.begin(), pointPass.notices.end());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      if (wanted[i].point != 0 && !read.found[i] && pointPass.found[i]) {
        read.found[i] = FoundNode{*pointPass.found[i], Label(points->file.name, pointPass.date)};
      }
    }
  }
  return read;
}

std::string NoNodelistSentence(const platform::FileSystem& files, const NodelistSettings& settings) {
  // An empty folder is shown as the current folder.
  const std::string folder = settings.list.folder.empty() ? std::string(".\\") : settings.list.folder;
  std::string sentence = "no " + settings.network + " nodelist (" + settings.list.base + ".nnn or " +
                         settings.list.base + ".Znn) in " + folder;
  std::vector<std::string> ignored;
  // Notices from this search are dropped; only unreadable archives add to the sentence.
  for (const ListEdition& edition : FindEditions(files, settings.list, false, ignored)) {
    if (edition.form == EditionForm::Unreadable) {
      sentence += "; " + edition.file.name + " is an archive of a kind not read (ZIP only): unpack it there";
    }
  }
  return sentence;
}

}  // namespace zorblin
