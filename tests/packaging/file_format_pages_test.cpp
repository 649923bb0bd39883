// The record tables of zorblin.cfg(5) and zorblin-lists(5) against the
// encoders the programs write with: each field the page lists is set to a
// value of its own, and the bytes at the page's offset must hold it, for
// the page's size. A page that drifts from the code fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/config/config_record.h"
#include "index/summary/summary_record.h"

namespace zorblin {
namespace {

// One row of a page's record table: offset and size read as numbers from the first two cells, type
// and field kept as the page writes them.
struct TableRow {
  std::size_t offset = 0;
  std::size_t size = 0;
  std::string type;
  std::string field;
};

// The rows of every tbl table of a page ("Offset@Size@Type@Field" and the
// rows after its rule), table by table.
std::vector<std::vector<TableRow>> RecordTables(const std::string& page) {
  // If the page cannot be opened, the EXPECT below records a failure and the loop reads nothing,
  // so an empty list of tables comes back and the callers' size checks stop the test.
  std::ifstream file(std::string(ZORBLIN_SOURCE_DIR) + "/man/" + page);
  EXPECT_TRUE(file) << page;
  std::vector<std::vector<TableRow>> tables;
  // inRows is true only between a table's "_" rule and its ".TE", so the header and format lines
  // before the rule are never taken as rows.
  bool inRows = false;
  for (std::string line; std::getline(file, line);) {
    if (line == "Offset@Size@Type@Field") {
      tables.emplace_back();
    } else if (line == "_" && !tables.empty()) {
      inRows = true;
    } else if (line == ".TE") {
      inRows = false;
    } else if (inRows) {
      std::vector<std::string> cells;
      std::stringstream row(line);
      for (std::string cell; std::getline(row, cell, '@');) cells.push_back(cell);
      EXPECT_EQ(cells.size(), 4u) << page << ": " << line;
      // A row without exactly four cells is reported and skipped; std::stoul throws on a
      // non-numeric offset or size, which also fails the test.
      if (cells.size() != 4) continue;
      tables.back().push_back({std::stoul(cells[0]), std::stoul(cells[1]), cells[2], cells[3]});
    }
  }
  return tables;
}

// Where a text of the page is: its length byte, then its characters.
template <std::size_t N>
void ExpectText(const std::array<std::uint8_t, N>& bytes, const TableRow& row, const std::string& text) {
  // The type cell reads "text of N", where N is the most characters; the field holds one length
  // byte more, so "text of 50" needs size 51.
  const std::size_t maximum = std::stoul(row.type.substr(std::string("text of ").size()));
  EXPECT_EQ(row.size, maximum + 1) << row.field;
  ASSERT_LE(row.offset + row.size, N) << row.field;
  // The length byte is compared with text.size(); every text the tests set is shorter than 256, so
  // it fits in the byte.
  EXPECT_EQ(bytes[row.offset], text.size()) << row.field;
  EXPECT_EQ(std::string(bytes.begin() + static_cast<std::ptrdiff_t>(row.offset) + 1,
                        bytes.begin() + static_cast<std::ptrdiff_t>(row.offset + 1 + text.size())),
            text)
      << row.field;
}

template <std::size_t N>
void ExpectWord(const std::array<std::uint8_t, N>& bytes, std::size_t offset, std::uint16_t value,
                const std::string& field) {
  ASSERT_LE(offset + 2, N) << field;
  // The word is read low byte first, so 5020 (0x139C) must be stored as 0x9C then 0x13.
  EXPECT_EQ(bytes[offset] | bytes[offset + 1] << 8, value) << field;
}

TEST(FileFormatPages, ConfigurationFieldsWhereThePageSays) {
  ConfigRecord config;
  SetConfigDefaults(config);
  // Texts of the field's full length, so a size one short shows too.
  config.sysopName = std::string(50, 'S');
  // Each path is 49 characters plus a backslash, 50 in all, so a one-byte-short field loses a
  // character the comparison sees.
  config.netmailDir = std::string(49, 'N') + "\\";
  config.elistPath = std::string(49, 'E') + "\\";
  config.fidonetNaPath = std::string(49, 'F') + "\\";
  config.editorPath = std::string(50, 'D');
  for (int k = 0; k < kMaxHubs; ++k) {
    const auto n = static_cast<std::uint16_t>(k + 1);
    // Hub k+1 gets address parts 100+n to 400+n and 25 copies of its own letter, so each hub's
    // bytes differ and a hub at the wrong offset is caught.
    config.hubs[static_cast<std::size_t>(k)] = {
        {static_cast<std::uint16_t>(100 + n), static_cast<std::uint16_t>(200 + n), static_cast<std::uint16_t>(300 + n),
         static_cast<std::uint16_t>(400 + n)},
        std::string(25, static_cast<char>('a' + k)),
        std::string(25, static_cast<char>('A' + k))};
  }
  config.ownAddress = {2, 5020, 4441, 7};
  config.indexFormat = kIndexSummaryDatabase;
  config.hubCount = 4;
  const ConfigBytes bytes = EncodeConfig(config);

  // The first table is the whole record; the second is one hub, with offsets counted from the
  // hub's start.
  const auto tables = RecordTables("zorblin.cfg.5");
  ASSERT_EQ(tables.size(), 2u);
  const std::map<std::string, std::string> texts = {
      {"sysop name", config.sysopName},         {"netmail directory", config.netmailDir},
      {"EList path", config.elistPath},         {"FIDONET.NA path", config.fidonetNaPath},
      {"text editor", config.editorPath},
  };
  std::size_t next = 0;
  std::size_t hubsOffset = 0;
  for (const TableRow& row : tables[0]) {
    // next holds the previous row's end, so each row must start there and the last end must equal
    // the record size.
    EXPECT_EQ(row.offset, next) << row.field << ": the fields leave no gap";
    next = row.offset + row.size;
    if (texts.contains(row.field)) {
      ExpectText(bytes, row, texts.at(row.field));
    } else if (row.field == "own address") {
      for (int i = 0; i < 4; ++i) {
        const std::uint16_t parts[] = {2, 5020, 4441, 7};
        ExpectWord(bytes, row.offset + 2 * static_cast<std::size_t>(i), parts[i], row.field);
      }
    } else if (row.field == "index format") {
      EXPECT_EQ(bytes[row.offset], kIndexSummaryDatabase);
    } else if (row.field == "hub count") {
      EXPECT_EQ(bytes[row.offset], 4);
    } else if (row.field == "hubs 1 to 5") {
      hubsOffset = row.offset;
      // Five hubs of 60 bytes each come to 300 bytes.
      EXPECT_EQ(row.size, 5 * 60u);
    } else {
      ADD_FAILURE() << "a field the test does not know: " << row.field;
    }
  }
  EXPECT_EQ(next, kConfigRecordSize);

  // Every hub at 255 + 60 * (k - 1), its fields where the hub table says.
  for (int k = 0; k < kMaxHubs; ++k) {
    // For example, the third hub (k = 2) starts at hubsOffset + 120.
    const std::size_t hub = hubsOffset + 60 * static_cast<std::size_t>(k);
    const auto n = static_cast<std::uint16_t>(k + 1);
    // The row is copied, so shifting its offset leaves tables[1] unchanged for the next hub.
    for (TableRow row : tables[1]) {
      row.offset += hub;
      if (row.field == "hub address") {
        EXPECT_EQ(row.size, 8u);
        ExpectWord(bytes, row.offset, static_cast<std::uint16_t>(100 + n), row.field);
        ExpectWord(bytes, row.offset + 6, static_cast<std::uint16_t>(400 + n), row.field);
      } else if (row.field == "AreaFix name") {
        ExpectText(bytes, row, std::string(25, static_cast<char>('a' + k)));
      } else if (row.field == "AreaFix password") {
        ExpectText(bytes, row, std::string(25, static_cast<char>('A' + k)));
      } else {
        ADD_FAILURE() << "a hub field the test does not know: " << row.field;
      }
    }
  }
}

TEST(FileFormatPages, DatabaseFieldsWhereThePageSays) {
  // Texts of 24, 75 and 50 characters and address parts 3, 633, 280 and 9 all differ, so a swapped
  // or misplaced field shows.
  const SummaryRecord record{std::string(24, 'T'), std::string(75, 'D'), std::string(50, 'M'), {3, 633, 280, 9}};
  const SummaryRecordBytes bytes = EncodeSummaryRecord(record);
  const auto tables = RecordTables("zorblin-lists.5");
  ASSERT_EQ(tables.size(), 1u);
  std::size_t next = 0;
  for (const TableRow& row : tables[0]) {
    EXPECT_EQ(row.offset, next) << row.field << ": the fields leave no gap";
    next = row.offset + row.size;
    const std::string& field = row.field;
    // Several names are matched by their start only, so extra words after them in the page do not
    // matter; "moderator (" keeps the text field apart from the "moderator's" words.
    if (field.starts_with("tag")) {
      ExpectText(bytes, row, record.tag);
    } else if (field.starts_with("description")) {
      ExpectText(bytes, row, record.description);
    } else if (field.starts_with("moderator (")) {
      ExpectText(bytes, row, record.moderator);
    } else if (field == "moderator's zone") {
      ExpectWord(bytes, row.offset, 3, field);
    } else if (field == "moderator's net") {
      ExpectWord(bytes, row.offset, 633, field);
    } else if (field == "moderator's node") {
      ExpectWord(bytes, row.offset, 280, field);
    } else if (field.starts_with("moderator's point")) {
      ExpectWord(bytes, row.offset, 9, field);
    } else {
      ADD_FAILURE() << "a field the test does not know: " << field;
    }
  }
  // The rows must cover the whole encoded record, leaving no byte past the last field.
  EXPECT_EQ(next, kSummaryRecordSize);
}

}  // namespace
}  // namespace zorblin
