// Writes the demo's ZORBLIN.CFG with the project's own config writer.
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/config/config_record.h"
#include "platform/environment/environment.h"
#include "platform/exit/program_exit.h"
#include "platform/files/file_system.h"

int main(int argc, char** argv) {
  // With no second argument the index word defaults to "fidonet", so a call with the directory
  // alone writes a FIDONET.NA configuration.
  const std::string index = argc > 2 ? argv[2] : "fidonet";
  // The argument count is checked before argv[1] is used, and any index word other than the two
  // named gets the usage line and exit code 1.
  if (argc < 2 || argc > 3 || (index != "fidonet" && index != "database")) {
    std::fprintf(stderr, "usage: %s <directory> [fidonet|database]\n", argv[0]);
    return 1;
  }
  zorblin::platform::ProcessEnvironment environment;
  const zorblin::platform::FileSystem files(argv[1], environment);
  zorblin::ConfigRecord config;
  // Defaults are set first, so every field not assigned below keeps its default in the written
  // record.
  zorblin::SetConfigDefaults(config);
  config.sysopName = "Demo Sysop";
  config.netmailDir = ".\\NETMAIL\\";
  config.elistPath = ".\\";
  config.fidonetNaPath = ".\\";
  config.editorPath = "nano";
  config.ownAddress = {1, 234, 56, 0};
  config.hubs[0] = {{1, 234, 5, 0}, "AreaFix", "DEMOPASS"};
  config.hubs[1] = {{2, 250, 12, 0}, "AreaMgr", "SECOND"};
  // hubCount tells how many entries of hubs are filled, here the two above.
  config.hubCount = 2;
  config.indexFormat = index == "database" ? zorblin::kIndexSummaryDatabase : zorblin::kIndexFidonetNa;
  try {
    zorblin::WriteConfig(files, config);
  } catch (const zorblin::platform::DosError& error) {
    std::fprintf(stderr, "%s\n", zorblin::platform::RuntimeErrorReport(error).c_str());
    // A DosError from the write is reported, and its number becomes the exit code.
    return error.Number();
  }
  return 0;
}
