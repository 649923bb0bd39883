/*
 * Builds the sources for one reading: the list file's LineReader at the bottom and, for each diff
 * in order, a DiffedLines over the one below. The top source feeds a NodeScan. If any diff does
 * not fit, the pass returns its index at once, with found and notices left empty. Otherwise the
 * file's CRC, its reading oddities and the scan's faults become notices.
 */
#include "nodelist/nodelist_pass.h"

#include <memory>

#include "nodelist/nodediff.h"

namespace zorblin {

namespace {

std::string LineWord(int line) { return "line " + std::to_string(line); }

// A CRC as the first line writes it: five digits.
std::string CrcText(std::uint16_t crc) {
  // A crc is at most 65535, so digits has at most five characters and the padding never goes
  // negative. Example: 123 becomes "00123".
  std::string digits = std::to_string(crc);
  return std::string(5 - digits.size(), '0') + digits;
}

// The file's faults as sentences, each once.
void NameOddities(const std::string& name, const LineReader& reader, std::vector<std::string>& notices) {
  // Each oddity is reported with its count or its first line only, so one notice stands for all
  // lines of that kind.
  const LineReader::Oddities& seen = reader.Seen();
  if (seen.longLines > 0) {
    notices.push_back(name + ": " + std::to_string(seen.longLines) + " line(s) longer than 157 characters (first " +
                      LineWord(seen.firstLong) + "); up to 1,024 characters of each read");
  }
  if (seen.firstCut > 0) {
    notices.push_back(name + ": " + LineWord(seen.firstCut) + " is longer than 1,024 characters; its rest not read");
  }
  if (seen.firstMiddleEof > 0) {
    notices.push_back(name + ": a ^Z before the end, in " + LineWord(seen.firstMiddleEof) + "; read past it");
  }
  if (!seen.endMark) notices.push_back(name + " has no end-of-file mark (^Z); read to its end");
}

void NameScanFaults(const std::string& name, const NodeScan& scan, std::vector<std::string>& notices) {
  if (scan.JunkLines() > 0) {
    notices.push_back(name + ": " + std::to_string(scan.JunkLines()) + " line(s) that are not entries (first " +
                      LineWord(scan.FirstJunk()) + "); passed over");
  }
  if (scan.Duplicate()) {
    notices.push_back(name + ": " + NodeAddressText(*scan.Duplicate()) + " is listed again in " +
                      LineWord(scan.DuplicateLine()) + "; the first entry counts");
  }
}

}  // namespace

ListPass ReadListPass(const platform::FileSystem& files, const ListEdition& list, const std::string& base,
                      const std::vector<ListEdition>& diffs, const std::string& diffBase,
                      const std::vector<FidoAddress>& wanted, std::uint16_t defaultZone) {
  ListPass pass;
  LineReader listReader(OpenEdition(files, list, base));
  // Readers and layers are owned through unique_ptr, so their addresses stay fixed as the vectors
  // grow. Each DiffedLines holds a reference to the source under it.
  std::vector<std::unique_ptr<LineReader>> diffReaders;
  std::vector<std::unique_ptr<DiffedLines>> layers;
  LineSource* top = &listReader;
  for (const ListEdition& diff : diffs) {
    diffReaders.push_back(std::make_unique<LineReader>(OpenEdition(files, diff, diffBase)));
    layers.push_back(std::make_unique<DiffedLines>(*top, *diffReaders.back()));
    top = layers.back().get();
  }
  NodeScan scan(wanted, defaultZone);
  // Without a diff the file's own reader is walked: it can pass runs of
  // lines unread, and its calls are made without a look-up.
  pass.date = layers.empty() ? ScanLines(listReader, scan) : ScanLines(*top, scan);
  // The first layer with a problem, counted from the list upward, is reported.
  for (std::size_t i = 0; i < layers.size(); ++i) {
    if (!layers[i]->Problem().empty()) {
      pass.failedDiff = static_cast<int>(i);
      pass.diffProblem = layers[i]->Problem();
      return pass;
    }
  }
  const std::string name = list.file.name;
  const NodelistHeader header = ParseNodelistHeader(list.firstLine);
  // The file's own CRC is checked here only without diffs. With diffs, the top DiffedLines checks
  // the list it makes, and a mismatch shows up as a diff problem. A list whose CRC differs is
  // still used.
  if (diffs.empty() && header.crc && *header.crc != listReader.Crc()) {
    pass.notices.push_back(name + ": its CRC is " + CrcText(listReader.Crc()) +
                           ", its first line says " + CrcText(*header.crc) +
                           "; the list is used");
  }
  NameOddities(name, listReader, pass.notices);
  // With diffs, the junk and duplicate line numbers are lines of the list the last diff makes, so
  // they are named after that pair of files.
  NameScanFaults(diffs.empty() ? name : name + " + " + diffs.back().file.name, scan, pass.notices);
  pass.found = scan.Found();
  return pass;
}

}  // namespace zorblin
