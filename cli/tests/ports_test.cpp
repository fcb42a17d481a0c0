// ports: the device scan over a stand-in device directory, and the port mapping as printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "port_scan.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

TEST(Ports, ScanFindsAdaptersAndTheirStableNames) {
  ktsim::testing::TempDir dev;
  const fs::path root = dev.path();
  // Empty regular files are enough for the USB and ACM nodes: the scan goes by their names.
  for (const char* node : {"ttyUSB0", "ttyUSB1", "ttyACM0", "tty0", "null", "ttySX"}) {
    std::ofstream(root / node) << "";
  }
  fs::create_directories(root / "serial" / "by-id");
  // Relative targets are resolved from the link's own directory, so ../../ttyUSB1 is the node in
  // root. Link B is made before A to show that the order of the result does not depend on
  // creation. The third link leads nowhere and must not add a device.
  fs::create_symlink("../../ttyUSB1", root / "serial" / "by-id" / "usb-FTDI_B-if00-port0");
  fs::create_symlink("../../ttyUSB1", root / "serial" / "by-id" / "usb-FTDI_A-if00-port0");
  fs::create_symlink("../../gone", root / "serial" / "by-id" / "usb-gone");

  // ttySX is a regular file: no UART behind it. tty0 and null are no serial ports.
  const auto devices = cli::ScanSerialDevices(dev.path());
  ASSERT_EQ(devices.size(), 3U);
  // Sorted by path, so ttyACM0 comes before the ttyUSB nodes although it was created after them.
  EXPECT_EQ(devices[0].path, (root / "ttyACM0").string());
  EXPECT_EQ(devices[1].path, (root / "ttyUSB0").string());
  EXPECT_TRUE(devices[1].by_id.empty());
  EXPECT_EQ(devices[2].path, (root / "ttyUSB1").string());
  EXPECT_EQ(devices[2].by_id,
            (std::vector<std::string>{(root / "serial/by-id/usb-FTDI_A-if00-port0").string(),
                                      (root / "serial/by-id/usb-FTDI_B-if00-port0").string()}));
  // A missing directory gives an empty list, not an exception.
  EXPECT_TRUE(cli::ScanSerialDevices((root / "missing").string()).empty());
}

TEST(Ports, MappingShowsWhereEachPortsDeviceComesFrom) {
  const ToolResult r = RunTool({"--json", "-d", "tcp://127.0.0.1:7000", "ports"},
                               {{"KT47200M_COM3", "/dev/ttyUSB7"}, {"KT47200M_COM4", ""}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto ports = nlohmann::json::parse(r.out).at("ports");
  // Every port is listed, whether configured or not; port n is at index n - 1.
  ASSERT_EQ(ports.size(), 8U);
  EXPECT_EQ(ports[0], nlohmann::json::parse(
                          R"({"port": 1, "device": "tcp://127.0.0.1:7000", "source": "option"})"));
  EXPECT_EQ(ports[2], nlohmann::json::parse(
                          R"({"port": 3, "device": "/dev/ttyUSB7", "source": "variable"})"));
  // A variable set to an empty string counts as not set, so port 4 falls back to its default,
  // ttyS3.
  EXPECT_EQ(ports[3],
            nlohmann::json::parse(R"({"port": 4, "device": "/dev/ttyS3", "source": "default"})"));

  // Without --json the source is put into words, and for a variable its name is shown.
  const ToolResult german = RunTool({"ports"}, {{"LANG", "de_DE.UTF-8"}, {"KT47200M_COM2", "/x"}});
  ASSERT_EQ(german.exit_code, 0);
  EXPECT_NE(german.out.find("Port 1: /dev/ttyS0 (Vorgabe)\nPort 2: /x (aus KT47200M_COM2)\n"),
            std::string::npos)
      << german.out;
}

}  // namespace
