/*
 * Runs one table of texts through ParseHostPort twice, once for each PortZero value. The whole
 * optional is compared, so a row fixes the exact host and port strings as well as whether the text
 * is accepted.
 */
#include "kt_common/host_port.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kt::common {
namespace {

TEST(HostPortTest, Grammar) {
  struct Case {
    std::string text;
    std::optional<HostPort> connect;  // PortZero::kRefused
    std::optional<HostPort> listen;   // PortZero::kAllowed
  };
  const std::optional<HostPort> none;
  // Rows accepted in both modes come first, then the two with port 0, where the modes differ, then
  // those refused in both. "::1:5000" is split at its first colon and fails on an empty host.
  // "host:123456" has too many digits, while "host:65536" has five but is too large. The name of
  // 254 letters is one over the limit.
  const std::vector<Case> cases = {
      {"127.0.0.1:5000", HostPort{"127.0.0.1", "5000"}, HostPort{"127.0.0.1", "5000"}},
      {"rack-7.lab:23", HostPort{"rack-7.lab", "23"}, HostPort{"rack-7.lab", "23"}},
      {"ser_2.example:1", HostPort{"ser_2.example", "1"}, HostPort{"ser_2.example", "1"}},
      {"[::1]:65535", HostPort{"::1", "65535"}, HostPort{"::1", "65535"}},
      {"[fe80::1%lo]:7", HostPort{"fe80::1%lo", "7"}, HostPort{"fe80::1%lo", "7"}},
      {"[fd00::17]:3001", HostPort{"fd00::17", "3001"}, HostPort{"fd00::17", "3001"}},
      {"localhost:0", none, HostPort{"localhost", "0"}},
      {"[::1]:0", none, HostPort{"::1", "0"}},
      {"host:00", none, none},
      {"host:080", none, none},
      {"127.0.0.1", none, none},
      {"127.0.0.1:", none, none},
      {":5000", none, none},
      {"::1:5000", none, none},
      {"[::1]5000", none, none},
      {"[]:5000", none, none},
      {"[::1:5000", none, none},
      {"[rack-7]:5000", none, none},
      {"[fe80::1%]:7", none, none},
      {"host:65536", none, none},
      {"host:123456", none, none},
      {"host:-1", none, none},
      {"host:+1", none, none},
      {"host:http", none, none},
      {"host:80/path", none, none},
      {"two words:80", none, none},
      {"-host:80", none, none},
      {".host:80", none, none},
      {"ho/st:80", none, none},
      {std::string(254, 'a') + ":80", none, none},
      {"", none, none},
  };
  for (const Case& c : cases) {
    // The text is appended to the message because the loop goes on after a failed row.
    EXPECT_EQ(ParseHostPort(c.text, PortZero::kRefused), c.connect) << c.text;
    EXPECT_EQ(ParseHostPort(c.text, PortZero::kAllowed), c.listen) << c.text;
  }
}

}  // namespace
}  // namespace kt::common
