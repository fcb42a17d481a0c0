// Reading device strings: paths, tcp:// and rfc2217:// endpoints, and what is refused.
#include "device_string.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

using Kind = DeviceString::Kind;

TEST(DeviceString, PathsAreTakenAsTheyAre) {
  for (const char* path : {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_A1-if00-port0", "COM1",
                           "/tmp/odd://name", "relative/tty"}) {
    const auto device = ParseDeviceString(path);
    ASSERT_TRUE(device.has_value()) << path;
    EXPECT_EQ(device->kind, Kind::kPath) << path;
    EXPECT_EQ(device->path, path);
  }
}

TEST(DeviceString, NetworkEndpoints) {
  struct Case {
    const char* text;
    Kind kind;
    const char* host;
    const char* port;
  };
  const Case cases[] = {
      {"tcp://127.0.0.1:2000", Kind::kTcp, "127.0.0.1", "2000"},
      {"TCP://localhost:1", Kind::kTcp, "localhost", "1"},
      {"tcp://rack-7.lab.example:65535", Kind::kTcp, "rack-7.lab.example", "65535"},
      {"tcp://[::1]:7000", Kind::kTcp, "::1", "7000"},
      {"rfc2217://[fe80::1%eth0]:4001", Kind::kRfc2217, "fe80::1%eth0", "4001"},
      {"rfc2217://ser2net_host:3001", Kind::kRfc2217, "ser2net_host", "3001"},
      {"Rfc2217://[2001:db8::17]:23", Kind::kRfc2217, "2001:db8::17", "23"},
  };
  for (const Case& c : cases) {
    const auto device = ParseDeviceString(c.text);
    ASSERT_TRUE(device.has_value()) << c.text;
    EXPECT_EQ(device->kind, c.kind) << c.text;
    EXPECT_EQ(device->host, c.host) << c.text;
    EXPECT_EQ(device->port, c.port) << c.text;
    EXPECT_TRUE(device->path.empty()) << c.text;
  }
}

TEST(DeviceString, MalformedStringsAreRefused) {
  const char* const cases[] = {
      "",                          // no device at all
      "udp://127.0.0.1:2000",      // unknown scheme
      "telnet://127.0.0.1:23",     // unknown scheme
      "tcp://",                    // nothing after the scheme
      "tcp://127.0.0.1",           // no port
      "tcp://127.0.0.1:",          // empty port
      "tcp://:2000",               // empty host
      "tcp://127.0.0.1:0",         // port 0
      "tcp://127.0.0.1:65536",     // port too large
      "tcp://127.0.0.1:02000",     // leading zero
      "tcp://127.0.0.1:20a0",      // not a number
      "tcp://127.0.0.1:-1",        // sign
      "tcp://127.0.0.1:2000/",     // a path after the port
      "tcp://127.0.0.1:2000 ",     // trailing blank
      "tcp:// 127.0.0.1:2000",     // blank in the host
      "tcp://::1:2000",            // IPv6 without brackets
      "tcp://[::1]2000",           // no colon after the bracket
      "tcp://[::1:2000",           // bracket not closed
      "tcp://[]:2000",             // empty brackets
      "tcp://[not-an-address]:1",  // brackets around a name
      "tcp://[127.0.0.1]:2000",    // brackets around IPv4
      "tcp://[fe80::1%]:2000",     // empty zone
      "rfc2217://user@host:2000",  // user part
      "rfc2217://host:2000:3000",  // two ports
      "rfc2217://-host:2000",      // host name starting with '-'
  };
  for (const char* text : cases) {
    EXPECT_FALSE(ParseDeviceString(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace kt
