/*
 * Splits an address of the form HOST:PORT into two strings, checking the form without looking the
 * host up; IPv6 addresses must be in brackets, which are removed from the result.
 */
#include <algorithm>
#include <cctype>

#include "kt47200m_sim/network_endpoint.h"

namespace ktsim {

namespace {

constexpr std::size_t kMaxPortDigits = 5;
constexpr long kMaxPort = 65535;

bool validPort(std::string_view port) {
  // Limiting the length first keeps std::stol from overflowing. "0" and "00080" pass, "65536" does
  // not.
  if (port.empty() || port.size() > kMaxPortDigits ||
      !std::all_of(port.begin(), port.end(),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
    return false;
  }
  return std::stol(std::string(port)) <= kMaxPort;
}

}  // namespace

std::optional<HostPort> parseHostPort(std::string_view text) {
  // The last colon separates the port, so "[::1]:4000" splits into "[::1]" and "4000".
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    return std::nullopt;
  }
  std::string_view host = text.substr(0, colon);
  const std::string_view port = text.substr(colon + 1);
  if (host.starts_with('[')) {
    // Three characters is the shortest bracketed host with content; "[]" is refused.
    if (!host.ends_with(']') || host.size() < 3) {
      return std::nullopt;
    }
    host = host.substr(1, host.size() - 2);
  } else if (host.find_first_of(":[]") != std::string_view::npos) {
    return std::nullopt;  // an IPv6 address needs its brackets
  }
  if (host.empty() || !validPort(port) || host.find_first_of(" \t\r\n") != std::string_view::npos) {
    return std::nullopt;
  }
  return HostPort{std::string(host), std::string(port)};
}

}  // namespace ktsim
