#include "setting/setting_setup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace tolvaro {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SettingSetup, StartUpSettlesThePortAndWritesItBack) {
  testing::TempDir dir;
  const auto path = dir.Path() + "/mysetup.ini";
  // No file yet: the first port present.
  EXPECT_EQ(SettleSetupPort(path, {"ttyUSB0", "ttyUSB1"}), "ttyUSB0");
  EXPECT_EQ(ReadSetupPort(path), "ttyUSB0");
  // A saved port still present stays; other keys of the file are kept.
  {
    std::ofstream out(path);
    out << "[language]\nSkin=2\ncomPort=ttyUSB1\n";
  }
  EXPECT_EQ(SettleSetupPort(path, {"ttyUSB0", "ttyUSB1"}), "ttyUSB1");
  // Gone, with nothing else present: the virtual radio.
  EXPECT_EQ(SettleSetupPort(path, {}), "virtual-radio");
  EXPECT_EQ(Slurp(path), "[language]\nSkin=2\ncomPort=virtual-radio\n");
  EXPECT_TRUE(SaveSetupPort(path, "/dev/pts/4"));
  EXPECT_EQ(ReadSetupPort(path), "/dev/pts/4");
  EXPECT_TRUE(SaveSetupPort(path, "0"));
  EXPECT_EQ(ReadSetupPort(path), "");
}

}  // namespace
}  // namespace tolvaro
