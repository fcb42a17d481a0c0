/*
 * Checks the device chosen for a port with its variable unset, empty and set. The tests work on
 * the real process environment through the fixture's Set and TearDown, and the expected defaults
 * are the /dev/ttyS names.
 */
#include "kt_common/port_device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace kt::common {
namespace {

// Sets KT47200M_COM<port> for one test and restores it afterwards.
class PortDeviceTest : public ::testing::Test {
 protected:
  // Unsets the variables of all ports from kFirstPort to kLastPort, whichever of them a test has
  // set.
  void TearDown() override {
    for (int port = kFirstPort; port <= kLastPort; ++port) {
      ASSERT_EQ(unsetenv(PortVariable(port).c_str()), 0);
    }
  }
  static void Set(int port, const char* value) {
    ASSERT_EQ(setenv(PortVariable(port).c_str(), value, 1), 0);
  }
};

TEST_F(PortDeviceTest, VariableOrPlatformDefault) {
  struct Case {
    int port;
    const char* variable;  // null: unset
    std::string device;
    bool configured;
  };
  const Case cases[] = {
      {1, nullptr, "/dev/ttyS0", false},
      {8, nullptr, "/dev/ttyS7", false},
      {2, "", "/dev/ttyS1", false},
      {1, "/dev/ttyUSB0", "/dev/ttyUSB0", true},
      {3, "rfc2217://[::1]:3001", "rfc2217://[::1]:3001", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.port);
    // Called directly so that each row starts without variables, including any that were there
    // before the test began.
    TearDown();
    if (c.variable != nullptr) {
      Set(c.port, c.variable);
    }
    EXPECT_EQ(PortDevice(c.port), c.device);
    EXPECT_EQ(ConfiguredDevice(c.port).has_value(), c.configured);
  }
}

TEST_F(PortDeviceTest, OnlyTheNumberedPortsVariableCounts) {
  // Only port 2 is configured, so port 1 must still give its default.
  Set(2, "/dev/ttyUSB1");
  EXPECT_EQ(PortVariable(2), "KT47200M_COM2");
  EXPECT_EQ(PortDevice(1), "/dev/ttyS0");
  EXPECT_EQ(PortDevice(2), "/dev/ttyUSB1");
}

}  // namespace
}  // namespace kt::common
