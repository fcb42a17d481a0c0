// Alternative frequency codes of the VHF/FM band and lists sent by method A (IEC 62106 /
// EN 50067, clause 3.2.1.6).
#ifndef RDS_ALTERNATIVE_FREQUENCY_H
#define RDS_ALTERNATIVE_FREQUENCY_H

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rds {

// Codes 1 to 204 are 87.6 to 107.9 MHz in steps of 100 kHz.
inline constexpr std::uint8_t kAfFirstFrequency = 1;
inline constexpr std::uint8_t kAfLastFrequency = 204;
inline constexpr std::uint8_t kAfFiller = 205;       // fills the last pair of an odd list
inline constexpr std::uint8_t kAfNoneExist = 224;    // "no AF exists"
inline constexpr std::uint8_t kAfCountBase = 224;    // 224 + n: n frequencies follow, n 1 to 25
inline constexpr std::uint8_t kAfLowOrMedium = 250;  // an LF/MF frequency follows
inline constexpr int kAfMaxCount = 25;

// The code for a frequency given in units of 100 kHz (876 for 87.6 MHz), or nothing outside
// 87.6 to 107.9 MHz.
std::optional<std::uint8_t> AfCodeFromTenths(int tenths_mhz);

// The frequency of a code 1 to 204 in units of 100 kHz, or nothing for any other code.
std::optional<int> AfTenthsFromCode(std::uint8_t code);

// "98.0" style text of a frequency in units of 100 kHz.
std::string AfText(int tenths_mhz);

// The blocks of a method A list, each two codes: the count code with the first frequency, then
// the others in pairs, the last pair filled with 205 when needed. An empty list gives the single
// block 224, 205. At most 25 codes: the caller checks.
std::vector<std::array<std::uint8_t, 2>> AfMethodABlocks(const std::vector<std::uint8_t>& codes);

// Collects a method A list from its blocks as they come in. The list is complete once the count
// code and as many frequencies as it announces have arrived; a repeated frequency is kept once.
class AfListCollector {
 public:
  void Add(std::uint8_t first, std::uint8_t second);

  [[nodiscard]] bool Started() const { return expected_ >= 0; }
  [[nodiscard]] bool Complete() const {
    return expected_ >= 0 && static_cast<int>(codes_.size()) >= expected_;
  }
  [[nodiscard]] int Expected() const { return expected_; }
  // Frequency codes in the order of their first arrival.
  [[nodiscard]] const std::vector<std::uint8_t>& Codes() const { return codes_; }

 private:
  void AddCode(std::uint8_t code);

  int expected_ = -1;
  std::vector<std::uint8_t> codes_;
};

}  // namespace rds

#endif  // RDS_ALTERNATIVE_FREQUENCY_H
