// A port typed as a device's full path (Linux's /dev/pts/7) is listed while it
// exists.

#include "setting/setting_setup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tolvaro {
namespace {

TEST(SettingSetup, ADevicePathThatExistsIsListed) {
  testing::TempDir dir;
  const auto device = dir.Path() + "/pts7";
  std::ofstream(device) << "";
  EXPECT_EQ(WithDevicePath({"ttyS0"}, device), (std::vector<std::string>{"ttyS0", device}));
  EXPECT_EQ(WithDevicePath({"ttyS0", device}, device), (std::vector<std::string>{"ttyS0", device}));
  EXPECT_EQ(WithDevicePath({"ttyS0"}, dir.Path() + "/gone"), std::vector<std::string>{"ttyS0"});
  EXPECT_EQ(WithDevicePath({"ttyS0"}, "ttyUSB3"), std::vector<std::string>{"ttyS0"});
}

}  // namespace
}  // namespace tolvaro
