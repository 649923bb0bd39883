// The nodelist against CrashMail's own tools: a list of a few hundred
// entries (zones, regions, hosts, hubs, nodes, points of a Boss pointlist)
// compiled by crashlist; every address looked up by `zorblin --node` gives
// the system and sysop written, and crashgetnode the same (where it finds
// the address at all: not Down nodes, not points).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/doubles/test_machine.h"
#include "tests/nodelist/nodelist_fixture.h"
#include "tests/peer/peer_harness.h"

namespace zorblin {
namespace {

namespace fs = std::filesystem;

struct Listed {
  std::string address;
  std::string system;  // as the list writes it
  std::string sysop;
  bool down = false;
};

std::string Name(const char* kind, const std::string& address) {
  std::string name = std::string(kind) + "_" + address;
  std::replace_if(name.begin(), name.end(), [](char c) { return c == ':' || c == '/' || c == '.'; }, '_');
  return name;
}

void Add(std::vector<std::string>& lines, std::vector<Listed>& listed, const std::string& keyword, int number,
         const std::string& address) {
  const Listed entry{address, Name("System", address), Name("Sysop", address), keyword == "Down"};
  lines.push_back(keyword + "," + std::to_string(number) + "," + entry.system + ",Somewhere," + entry.sysop +
                  ",-Unpublished-,300,CM,INA:" + std::to_string(number) + ".example.net,IBN");
  listed.push_back(entry);
}

// Zones 1 and 2, two regions each, two hosts in each region, two hubs of
// ten nodes each under every host (over two hundred in all); every seventh node Pvt, Hold or Down.
std::vector<std::string> WriteList(std::vector<Listed>& listed) {
  std::vector<std::string> lines;
  const char* const states[] = {"", "Pvt", "Hold", "Down", "", "", ""};
  for (int zone = 1; zone <= 2; ++zone) {
    const std::string z = std::to_string(zone);
    Add(lines, listed, "Zone", zone, z + ":" + z + "/0");
    for (int region = 10 * zone; region < 10 * zone + 2; ++region) {
      Add(lines, listed, "Region", region, z + ":" + std::to_string(region) + "/0");
      for (int net = region * 10; net < region * 10 + 2; ++net) {
        const std::string n = z + ":" + std::to_string(net) + "/";
        Add(lines, listed, "Host", net, n + "0");
        for (int hub = 100; hub <= 200; hub += 100) {
          Add(lines, listed, "Hub", hub, n + std::to_string(hub));
          for (int node = hub + 1; node <= hub + 10; ++node) {
            Add(lines, listed, states[node % 7], node, n + std::to_string(node));
          }
        }
      }
    }
  }
  return lines;
}

std::string PointsOf(std::vector<Listed>& listed) {
  std::string points;
  for (const char* boss : {"1:100/101", "1:100/102", "2:200/201", "2:201/105"}) {
    points += std::string("Boss,") + boss + "\r\n";
    for (int point = 1; point <= 5; ++point) {
      const std::string address = std::string(boss) + "." + std::to_string(point);
      const Listed entry{address, Name("Point", address), Name("Owner", address)};
      points += "," + std::to_string(point) + "," + entry.system + ",Somewhere," + entry.sysop +
                ",-Unpublished-,300,MO\r\n";
      listed.push_back(entry);
    }
  }
  return points;
}

// The value after "key: " (zorblin) or "Key: " (crashgetnode), underscores
// as blanks; empty when the output has no such line.
std::string Field(const std::string& output, const std::string& key) {
  const std::size_t at = output.find(key);
  if (at == std::string::npos) return {};
  const std::size_t start = at + key.size();
  std::string value = output.substr(start, output.find('\n', start) - start);
  std::replace(value.begin(), value.end(), '_', ' ');
  return value;
}

TEST(CrashmailNodelist, EveryAddressGivesTheSameSystemAndSysop) {
  if (!fs::exists("/usr/bin/crashlist") || !fs::exists("/usr/bin/crashgetnode")) {
    GTEST_SKIP() << "CrashMail's crashlist and crashgetnode are not installed (Debian package crashmail)";
  }
  platform::ScratchDirectory directory;
  std::vector<Listed> listed;
  const std::vector<std::string> lines = WriteList(listed);
  directory.Write("NODELIST.100", testing::PublishedList("FidoNet", "Friday, April 10, 2026", 100, lines));
  directory.Write("POINTS.100", PointsOf(listed));
  directory.Write("cmnodelist.prefs", "NODELIST\nPOINTS\n");
  directory.Write("ZORBLIN.INI", "[network fidonet]\npointlist = POINTS\n");
  fs::permissions(directory.Path() / "ZORBLIN.INI", fs::perms::owner_read | fs::perms::owner_write);
  const fs::path log = directory.Path() / "run.log";
  ASSERT_EQ(e2e::RunToLog({"/usr/bin/crashlist", directory.Path().string()}, log), 0) << e2e::ReadAll(log);
  ASSERT_GT(listed.size(), 200u);

  const fs::path before = fs::current_path();
  fs::current_path(directory.Path());
  int compared = 0;
  for (const Listed& entry : listed) {
    fs::remove(log);
    const int code = e2e::RunToLog({ZORBLIN_BROWSER, "--node", entry.address}, log);
    const std::string ours = e2e::ReadAll(log);
    ASSERT_EQ(code, 0) << entry.address << "\n" << ours;
    EXPECT_EQ(Field(ours, "system: "), Field("system: " + entry.system + "\n", "system: ")) << entry.address;
    EXPECT_EQ(Field(ours, "sysop: "), Field("sysop: " + entry.sysop + "\n", "sysop: ")) << entry.address;
    // CrashMail leaves Down nodes out of its index.
    if (entry.down) continue;
    fs::remove(log);
    e2e::RunToLog({"/usr/bin/crashgetnode", entry.address, directory.Path().string()}, log);
    const std::string theirs = e2e::ReadAll(log);
    // Debian's crashgetnode finds no point of a Boss pointlist that
    // crashlist has read ("Unexpected end of file"): the points are checked
    // against the list written above only.
    if (entry.address.find('.') != std::string::npos && Field(theirs, "Name: ").empty()) continue;
    EXPECT_EQ(Field(ours, "system: "), Field(theirs, "Name: ")) << entry.address << "\n" << theirs;
    EXPECT_EQ(Field(ours, "sysop: "), Field(theirs, "Sysop: ")) << entry.address << "\n" << theirs;
    ++compared;
  }
  fs::current_path(before);
  const auto nodesUp = std::count_if(listed.begin(), listed.end(), [](const Listed& entry) {
    return !entry.down && entry.address.find('.') == std::string::npos;
  });
  EXPECT_EQ(compared, nodesUp) << "every node that is not Down compared with crashgetnode";
}

}  // namespace
}  // namespace zorblin
