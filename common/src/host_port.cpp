/*
 * Cuts the text into a host and a port part, checks each by its own rules, and copies them into a
 * HostPort only when both pass. Nothing is resolved or connected here, and a refusal gives an
 * empty optional without a reason. Until that last copy the work is done on views into the
 * caller's text.
 */
#include "kt_common/host_port.h"

#include <arpa/inet.h>

#include <array>
#include <cctype>

namespace kt::common {

namespace {

constexpr std::size_t kMaxPortDigits = 5;
constexpr long kMaxPort = 65535;
constexpr std::size_t kMaxHostName = 253;

bool IsPortNumber(std::string_view text, PortZero zero) {
  if (text == "0") {
    return zero == PortZero::kAllowed;
  }
  // The length check comes before the digit loop, so value never exceeds 99999 and cannot
  // overflow. "080" fails here on its leading zero, "65536" only at the final comparison.
  if (text.empty() || text.size() > kMaxPortDigits || text[0] == '0') {
    return false;
  }
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    value = value * 10 + (c - '0');
  }
  return value <= kMaxPort;
}

bool IsHostName(std::string_view text) {
  if (text.empty() || text.size() > kMaxHostName || text.front() == '.' || text.front() == '-') {
    return false;
  }
  for (const char c : text) {
    const bool ok =
        std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '.' || c == '_';
    if (!ok) {
      return false;
    }
  }
  return true;
}

// An IPv6 address as inet_pton reads it, optionally followed by %zone.
bool IsIpv6Literal(std::string_view text) {
  const std::size_t percent = text.find('%');
  // Without a zone percent is npos and substr keeps the whole text; "fe80::1%lo" gives address
  // "fe80::1" and zone "lo".
  const std::string_view address = text.substr(0, percent);
  if (percent != std::string_view::npos) {
    const std::string_view zone = text.substr(percent + 1);
    if (zone.empty() || !IsHostName(zone)) {
      return false;
    }
  }
  std::array<unsigned char, 16> bytes{};
  // inet_pton needs a terminated string, which a view does not promise, hence the copy. The
  // converted bytes are dropped.
  return inet_pton(AF_INET6, std::string(address).c_str(), bytes.data()) == 1;
}

}  // namespace

std::optional<HostPort> ParseHostPort(std::string_view text, PortZero zero) {
  std::string_view host;
  std::string_view rest;
  if (!text.empty() && text.front() == '[') {
    const std::size_t close = text.find(']');
    if (close == std::string_view::npos) {
      return std::nullopt;
    }
    host = text.substr(1, close - 1);
    if (!IsIpv6Literal(host)) {
      return std::nullopt;
    }
    rest = text.substr(close + 1);
  } else {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
      return std::nullopt;
    }
    host = text.substr(0, colon);
    if (!IsHostName(host)) {
      return std::nullopt;  // also a bare IPv6 address: its colons are not allowed here
    }
    rest = text.substr(colon);
  }
  // Both branches leave the colon at the front of rest, so "[::1]5000" fails here.
  if (rest.empty() || rest.front() != ':' || !IsPortNumber(rest.substr(1), zero)) {
    return std::nullopt;
  }
  return HostPort{std::string(host), std::string(rest.substr(1))};
}

}  // namespace kt::common
