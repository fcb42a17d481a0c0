/*
 * Builds upload text for the engine tests: uploadLine joins the header from uploadHeader, the
 * digits from hexDigits and a CR LF.
 */
#include "engine_fixture.h"

namespace ktsim::testing {

std::string hexDigits(const std::vector<std::uint8_t>& data) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : data) {
    // High half first: 0x3C gives 3, then C.
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

std::string uploadHeader(int slot, std::size_t length, int times, int next,
                         const std::string& name) {
  return "PROG " + std::to_string(slot) + " " + std::to_string(length) + " " +
         std::to_string(times) + " " + std::to_string(next) + " " + name + " ";
}

std::string uploadLine(int slot, const std::vector<std::uint8_t>& data, int times, int next,
                       const std::string& name) {
  // The length counts bytes, not digits: two bytes announce 2 and send four digits.
  return uploadHeader(slot, data.size(), times, next, name) + hexDigits(data) + "\r\n";
}

}  // namespace ktsim::testing
