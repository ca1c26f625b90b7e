// Ports given by a device's full path, as Linux names them: a character
// device under /dev, reached through links (/dev/serial/by-id/). Windows
// names its ports COM3 or \\.\COM10, which the system's port list gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "config/startup_settings.h"
#include "shell/port_form.h"
#include "support/temp_dir.h"

namespace tolvaro {
namespace {

namespace fs = std::filesystem;

// A device given by its full path is kept when it is a character device once
// links are followed (a pseudo-terminal, a /dev/serial/by-id/ link); a plain
// file, a missing path or a link to a plain file is not.
TEST(StartupSettings, PortCheckKeepsDevicePathsAndStableNamesAreListed) {
  testing::TempDir temp;
  const std::string dir = temp.Path();
  const auto plain = dir + "/plain";
  std::ofstream(plain) << "x";
  fs::create_directory(dir + "/by-id");
  const auto deviceLink = dir + "/by-id/usb-Adapter_A1-if00-port0";
  const auto plainLink = dir + "/by-id/usb-Broken";
  fs::create_symlink("/dev/null", deviceLink);
  fs::create_symlink(plain, plainLink);

  const std::vector<std::string> one{"ttyS0"};
  EXPECT_EQ(CheckStartupPort("/dev/null", one), "/dev/null");
  EXPECT_EQ(CheckStartupPort(deviceLink, one), deviceLink);
  EXPECT_EQ(CheckStartupPort(plain, one), "ttyS0");
  EXPECT_EQ(CheckStartupPort(plainLink, one), "ttyS0");
  EXPECT_EQ(CheckStartupPort(dir + "/missing", {}), kVirtualRadioPort);
  EXPECT_EQ(CheckStartupPort("null", one), "ttyS0");  // a bare name must be listed

  EXPECT_EQ(StableSerialNames(dir + "/by-id"), std::vector<std::string>(1, deviceLink));
  EXPECT_TRUE(StableSerialNames(dir + "/none").empty());
}

// A plugged adapter is offered by its stable name instead of the name of the
// moment it leads to ("null" here stands for "ttyUSB0"), unless that name is
// the configured port, which stays offered so that the dialog never changes
// the choice by itself.
TEST(StartupSettings, AdaptersAreOfferedByTheirStableNames) {
  testing::TempDir temp;
  const std::string byId = temp.Path() + "/by-id";
  fs::create_directory(byId);
  const std::vector<std::string> system{"null", "ttyS0"};
  EXPECT_EQ(OfferedPorts(system, StableSerialNames(byId), "ttyS0"), system);  // nothing plugged in

  const auto adapter = byId + "/usb-Adapter_A1-if00-port0";
  fs::create_symlink("/dev/null", adapter);
  EXPECT_EQ(OfferedPorts(system, StableSerialNames(byId), "ttyS0"), (std::vector<std::string>{"ttyS0", adapter}));
  EXPECT_EQ(OfferedPorts(system, StableSerialNames(byId), "null"),
            (std::vector<std::string>{"null", "ttyS0", adapter}));

  PortForm form("ttyS0", "Virtual radio", OfferedPorts({"ttyS0"}, {}, "ttyS0"));
  form.Refresh(OfferedPorts(system, StableSerialNames(byId), form.Chosen()));
  EXPECT_EQ(form.Items(), (std::vector<std::string>{"ttyS0", adapter, "Virtual radio"}));
  EXPECT_EQ(form.Chosen(), "ttyS0");
}

TEST(PortForm, DevicePathsAreListedWhileChosenAndCanBeTyped) {
  PortForm form("/dev/null", "Virtual radio", {"ttyS0"});
  EXPECT_EQ(form.Items(), (std::vector<std::string>{"ttyS0", "/dev/null", "Virtual radio"}));
  EXPECT_EQ(form.Chosen(), "/dev/null");
  EXPECT_EQ(form.Selected(), 1);

  form.Type("/dev/zero");
  EXPECT_EQ(form.Chosen(), "/dev/zero");
  EXPECT_EQ(form.Selected(), -1);
  EXPECT_TRUE(form.CanAccept());
  form.Refresh({"ttyS0"});  // a refresh keeps what is being typed
  EXPECT_EQ(form.Chosen(), "/dev/zero");
  EXPECT_EQ(form.Selected(), -1);
  form.Type("/no/such/device");
  EXPECT_FALSE(form.CanAccept());
  form.Choose(0);
  EXPECT_TRUE(form.CanAccept());
  EXPECT_EQ(form.Chosen(), "ttyS0");
  form.Type("/dev/zero");
  form.Type("");  // cleared: back to the first item
  EXPECT_EQ(form.Chosen(), "ttyS0");
  EXPECT_TRUE(form.CanAccept());
}

}  // namespace
}  // namespace tolvaro
