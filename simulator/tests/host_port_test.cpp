/*
 * Runs parseHostPort() over a table of texts and expects either host and port as separate strings,
 * without the brackets of an IPv6 address, or nullopt.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kt47200m_sim/network_endpoint.h"

namespace ktsim {
namespace {

TEST(HostPortTest, SplitsAddresses) {
  struct Case {
    std::string text;
    std::optional<HostPort> expected;
  };
  // Ports run from 0 to 65535 and must be numeric. An IPv6 host needs brackets: in "::1:5000" the
  // last colon could equally belong to the address.
  const std::vector<Case> cases = {
      {"127.0.0.1:5000", HostPort{"127.0.0.1", "5000"}},
      {"localhost:0", HostPort{"localhost", "0"}},
      {"[::1]:65535", HostPort{"::1", "65535"}},
      {"[fe80::1%lo]:7", HostPort{"fe80::1%lo", "7"}},
      {"rack-7.lab:23", HostPort{"rack-7.lab", "23"}},
      {"127.0.0.1", std::nullopt},
      {"127.0.0.1:", std::nullopt},
      {":5000", std::nullopt},
      {"::1:5000", std::nullopt},
      {"[::1]5000", std::nullopt},
      {"[]:5000", std::nullopt},
      {"[::1:5000", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:123456", std::nullopt},
      {"host:-1", std::nullopt},
      {"host:http", std::nullopt},
      {"two words:80", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseHostPort(c.text), c.expected) << c.text;
  }
}

}  // namespace
}  // namespace ktsim
