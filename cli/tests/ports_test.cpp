// ports: the device scan over a stand-in device directory, and the port mapping as printed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "device_facts.h"
#include "device_report.h"
#include "port_scan.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

TEST(Ports, ScanFindsAdaptersAndTheirStableNames) {
  ktsim::testing::TempDir dev;
  const fs::path root = dev.path();
  for (const char* node : {"ttyUSB0", "ttyUSB1", "ttyACM0", "tty0", "null", "ttySX"}) {
    std::ofstream(root / node) << "";
  }
  fs::create_directories(root / "serial" / "by-id");
  // The links are relative to by-id, two levels below the root. B is created before A and expected
  // after it, so the names must come back sorted. The third link leads nowhere and must be passed
  // over without an error.
  fs::create_symlink("../../ttyUSB1", root / "serial" / "by-id" / "usb-FTDI_B-if00-port0");
  fs::create_symlink("../../ttyUSB1", root / "serial" / "by-id" / "usb-FTDI_A-if00-port0");
  fs::create_symlink("../../gone", root / "serial" / "by-id" / "usb-gone");

  // ttySX is a regular file: no UART behind it. tty0 and null are no serial ports.
  const auto devices = cli::ScanSerialDevices(dev.path());
  // The devices come sorted by path, not in the order they were created: ttyACM0, ttyUSB0,
  // ttyUSB1.
  ASSERT_EQ(devices.size(), 3U);
  EXPECT_EQ(devices[0].path, (root / "ttyACM0").string());
  EXPECT_EQ(devices[1].path, (root / "ttyUSB0").string());
  EXPECT_TRUE(devices[1].by_id.empty());
  EXPECT_EQ(devices[2].path, (root / "ttyUSB1").string());
  EXPECT_EQ(devices[2].by_id,
            (std::vector<std::string>{(root / "serial/by-id/usb-FTDI_A-if00-port0").string(),
                                      (root / "serial/by-id/usb-FTDI_B-if00-port0").string()}));
  // A directory that does not exist gives an empty list, not an exception.
  EXPECT_TRUE(cli::ScanSerialDevices((root / "missing").string()).empty());
}

TEST(Ports, MappingShowsWhereEachPortsDeviceComesFrom) {
  // The -d option sets port 1 and a variable sets port 3. An empty variable counts as not set, so
  // port 4 keeps its default.
  const ToolResult r = RunTool({"--json", "-d", "tcp://127.0.0.1:7000", "ports"},
                               {{"KT47200M_COM3", "/dev/ttyUSB7"}, {"KT47200M_COM4", ""}});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto ports = nlohmann::json::parse(r.out).at("ports");
  ASSERT_EQ(ports.size(), 8U);
  // The array counts from 0 and the ports from 1: ports[3] is port 4, whose default is /dev/ttyS3.
  EXPECT_EQ(ports[0], nlohmann::json::parse(
                          R"({"port": 1, "device": "tcp://127.0.0.1:7000", "source": "option"})"));
  EXPECT_EQ(ports[2], nlohmann::json::parse(
                          R"({"port": 3, "device": "/dev/ttyUSB7", "source": "variable"})"));
  EXPECT_EQ(ports[3],
            nlohmann::json::parse(R"({"port": 4, "device": "/dev/ttyS3", "source": "default"})"));

  // Without -d, port 1 shows its default, and port 2 names the variable its device came from.
  const ToolResult german = RunTool({"ports"}, {{"LANG", "de_DE.UTF-8"}, {"KT47200M_COM2", "/x"}});
  ASSERT_EQ(german.exit_code, 0);
  EXPECT_NE(german.out.find("Port 1: /dev/ttyS0 (Vorgabe)\nPort 2: /x (aus KT47200M_COM2)\n"),
            std::string::npos)
      << german.out;
}

// A sysfs tree as the kernel lays it out for a USB serial adapter (ttyUSB0: its port device
// below the interface), a modem-class adapter without serial number (ttyACM0: the interface
// itself) and a terminal sysfs knows but that is not on USB.
void WriteFakeSysfs(const fs::path& sys) {
  const fs::path usb = sys / "devices/pci0000:00/0000:00:14.0/usb1";
  // Writes one file per attribute, with a newline at the end. The values expected later have none,
  // so the reader has to strip it.
  const auto attributes = [](const fs::path& dir,
                             std::initializer_list<std::pair<const char*, const char*>> values) {
    fs::create_directories(dir);
    for (const auto& [name, value] : values) {
      std::ofstream(dir / name) << value << "\n";
    }
  };
  attributes(usb / "1-2", {{"idVendor", "0403"},
                           {"idProduct", "6001"},
                           {"serial", "A1B2C3"},
                           {"product", "FT232R USB UART"}});
  attributes(usb / "1-2/1-2:1.0", {{"bInterfaceNumber", "00"}});
  fs::create_directories(usb / "1-2/1-2:1.0/ttyUSB0/tty/ttyUSB0");
  // There is no serial file here, and the product text holds an escape and a bell character, for
  // the check of the printed details.
  attributes(usb / "1-3",
             {{"idVendor", "2341"}, {"idProduct", "0043"}, {"product", "\x1b]0;x\x07Uno"}});
  fs::create_directories(usb / "1-3/1-3:1.0/tty/ttyACM0");
  fs::create_directories(sys / "devices/platform/serial8250/tty/ttyS0");
  fs::create_directories(sys / "class/tty");
  for (const char* name : {"ttyUSB0", "ttyACM0", "ttyS0"}) {
    fs::create_directories(sys / "class/tty" / name);
  }
  // The three steps up lead from class/tty/ttyUSB0 to the root of the tree, so the links work in
  // any temporary directory. This one ends two levels below the USB device 1-2, while the one for
  // ttyACM0 ends one level below 1-3, so the lookup cannot rely on a fixed depth.
  fs::create_symlink("../../../devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/ttyUSB0",
                     sys / "class/tty/ttyUSB0/device");
  fs::create_symlink("../../../devices/pci0000:00/0000:00:14.0/usb1/1-3/1-3:1.0",
                     sys / "class/tty/ttyACM0/device");
  // This terminal has a device link too, but no directory above it holds USB attributes.
  fs::create_symlink("../../../devices/platform/serial8250", sys / "class/tty/ttyS0/device");
}

TEST(Ports, UsbAdaptersAreDescribedFromSysfs) {
  ktsim::testing::TempDir root;
  const fs::path dev = fs::path(root.path()) / "dev";
  const fs::path sys = fs::path(root.path()) / "sys";
  fs::create_directories(dev);
  // ttyUSB9 gets a node but no sysfs entry. It must still be listed, only without USB facts.
  for (const char* node : {"ttyUSB0", "ttyACM0", "ttyUSB9"}) {
    std::ofstream(dev / node) << "";
  }
  WriteFakeSysfs(sys);

  const auto devices = cli::ScanSerialDevices(dev.string(), sys.string());
  ASSERT_EQ(devices.size(), 3U);
  const auto& acm = devices[0];
  // Stops the test before an empty optional is dereferenced.
  ASSERT_TRUE(acm.usb.has_value());
  EXPECT_EQ(acm.usb->vendor_id, "2341");
  // A missing attribute becomes an empty string and does not discard the other facts.
  EXPECT_EQ(acm.usb->serial, "");
  const auto& ftdi = devices[1];
  ASSERT_TRUE(ftdi.usb.has_value());
  EXPECT_EQ(ftdi.usb->vendor_id, "0403");
  EXPECT_EQ(ftdi.usb->product_id, "6001");
  EXPECT_EQ(ftdi.usb->serial, "A1B2C3");
  EXPECT_EQ(ftdi.usb->product, "FT232R USB UART");
  EXPECT_FALSE(devices[2].usb.has_value()) << "sysfs does not know ttyUSB9";
  EXPECT_FALSE(cli::UsbFactsOf("ttyS0", sys.string()).has_value()) << "not on USB";
  EXPECT_FALSE(cli::UsbFactsOf("ttyUSB0", (sys / "missing").string()).has_value());

  // Both sides are ordered_json, which compares keys in sequence, so the order of the fields is
  // tested as well.
  EXPECT_EQ(cli::DeviceJson(ftdi),
            nlohmann::ordered_json::parse(R"({"device": ")" + (dev / "ttyUSB0").string() +
                                          R"(", "by_id": [],
                    "vendor_id": "0403", "product_id": "6001", "serial": "A1B2C3",
                    "product": "FT232R USB UART", "in_use": false, "in_use_by": null})"));
  EXPECT_EQ(cli::DeviceDetails(ftdi, cli::Language::kEnglish),
            "USB 0403:6001, FT232R USB UART, serial number A1B2C3");
  EXPECT_EQ(cli::DeviceDetails(ftdi, cli::Language::kGerman),
            "USB 0403:6001, FT232R USB UART, Seriennummer A1B2C3");
  // The adapter's own text cannot send the terminal commands.
  EXPECT_EQ(cli::DeviceDetails(acm, cli::Language::kEnglish), "USB 2341:0043, \\x1B]0;x\\x07Uno");
  // Unknown facts are null rather than left out, so a reader finds the same keys for every device.
  const auto plain = cli::DeviceJson(devices[2]);
  for (const char* field : {"vendor_id", "product_id", "serial", "product", "in_use_by"}) {
    EXPECT_TRUE(plain.at(field).is_null()) << field;
  }
  EXPECT_EQ(cli::DeviceDetails(devices[2], cli::Language::kEnglish), "");
}

// A device whose lock another process holds (as the library takes it: flock) is in use: a
// real pseudo-terminal and a plain file stand for the device nodes.
TEST(Ports, ADeviceWhoseLockIsHeldIsInUse) {
  ktsim::testing::TempDir root;
  const fs::path dev = fs::path(root.path());
  int controller = -1;
  int terminal = -1;
  ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  // The scan goes by the node's name, so the pseudo-terminal appears under an adapter's name. The
  // lock taken later is on the terminal itself, so the holder has to be looked up through the
  // link.
  fs::create_symlink(ptsname(controller), dev / "ttyUSB0");
  std::ofstream(dev / "ttyACM0") << "";
  const int file = ::open((dev / "ttyACM0").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(file, 0);

  // Each call scans afresh and so sees the current locks. The sysfs path does not exist, which
  // keeps USB facts out of the details compared below.
  auto scan = [&] { return cli::ScanSerialDevices(dev.string(), (dev / "no-sysfs").string()); };
  for (const auto& device : scan()) {
    EXPECT_FALSE(device.lock_holder.has_value()) << device.path;
  }
  // One exclusive and one shared lock: either kind makes a device count as in use. With LOCK_NB a
  // conflict fails the test instead of blocking it.
  ASSERT_EQ(flock(terminal, LOCK_EX | LOCK_NB), 0);
  ASSERT_EQ(flock(file, LOCK_SH | LOCK_NB), 0);
  const auto held = scan();
  ASSERT_EQ(held.size(), 2U);
  for (const auto& device : held) {
    // The test process holds the locks itself, so its own process number is expected. An empty
    // optional never equals a number.
    EXPECT_EQ(device.lock_holder, getpid()) << device.path;
  }
  EXPECT_EQ(cli::DeviceJson(held[1]).at("in_use"), true);
  EXPECT_EQ(cli::DeviceJson(held[1]).at("in_use_by"), getpid());
  // Without USB facts, the lock holder is all the details show.
  EXPECT_EQ(cli::DeviceDetails(held[1], cli::Language::kGerman),
            "belegt von Prozess " + std::to_string(getpid()));

  // Only the terminal's lock is released, which shows that the two devices are tracked separately.
  // In path order, ttyACM0 is index 0 and ttyUSB0 index 1.
  ASSERT_EQ(flock(terminal, LOCK_UN), 0);
  const auto released = scan();
  EXPECT_FALSE(released[1].lock_holder.has_value()) << "ttyUSB0 free again";
  EXPECT_TRUE(released[0].lock_holder.has_value()) << "ttyACM0 still held";
  close(file);
  close(terminal);
  close(controller);
}

// The lock table's lines: waiters hold nothing, a lock without a process is held all the same.
TEST(Ports, LockTableLinesAreReadAsTheKernelWritesThem) {
  ktsim::testing::TempDir root;
  const std::string target = root.path() + "/device";
  std::ofstream(target) << "";
  struct stat info {};
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  char file[64];
  // Builds the table's key for a file: device numbers in hexadecimal with at least two digits,
  // then the inode in decimal. Device 8:1 with inode 1234 gives "08:01:1234".
  std::snprintf(file, sizeof file, "%02x:%02x:%llu", major(info.st_dev), minor(info.st_dev),
                static_cast<unsigned long long>(info.st_ino));
  struct Case {
    std::string table;
    // Empty means not locked; 0 means locked with no process to name, as for the owner -1 below.
    std::optional<int> holder;
  };
  // In the case with two lines, process 5 holds another file and process 6 only waits for this
  // one, so nobody holds it. Lines that are malformed or cut short are skipped.
  const Case cases[] = {
      {"", std::nullopt},
      {"1: FLOCK  ADVISORY  WRITE 4242 " + std::string(file) + " 0 EOF\n", 4242},
      {"1: POSIX  ADVISORY  READ 77 " + std::string(file) + " 0 EOF\n", 77},
      {"1: OFDLCK ADVISORY  WRITE -1 " + std::string(file) + " 0 EOF\n", 0},
      {"1: FLOCK  ADVISORY  WRITE 5 00:01:2 0 EOF\n"
       "1: -> FLOCK  ADVISORY  WRITE 6 " +
           std::string(file) + " 0 EOF\n",
       std::nullopt},
      {"garbage\n2: FLOCK\n", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::string table = root.path() + "/locks";
    // Opening the stream empties the file, so each case sees only its own lines.
    std::ofstream(table) << c.table;
    EXPECT_EQ(cli::LockTable(table).HolderOf(target), c.holder) << c.table;
  }
  // A lock table that cannot be found reads as no locks at all.
  EXPECT_FALSE(cli::LockTable(root.path() + "/none").HolderOf(target).has_value());
}

TEST(Ports, JsonListsTheSameFieldsForEveryDevice) {
  // This scan looks at the real machine, where there may be no devices, so only the field names
  // are checked and not their number or values.
  const ToolResult r = RunTool({"--json", "ports"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto json = nlohmann::json::parse(r.out);
  EXPECT_EQ(json.at("ports").size(), 8U);
  for (const auto& device : json.at("devices")) {
    for (const char* field : {"device", "by_id", "vendor_id", "product_id", "serial", "product",
                              "in_use", "in_use_by"}) {
      EXPECT_TRUE(device.contains(field)) << field << " in " << device;
    }
  }
}

}  // namespace
