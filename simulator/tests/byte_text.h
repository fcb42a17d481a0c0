// Text made of byte values, for tests that spell out binary sequences.
#ifndef KT47200M_SIM_TESTS_BYTE_TEXT_H
#define KT47200M_SIM_TESTS_BYTE_TEXT_H

#include <initializer_list>
#include <string>

namespace ktsim::testing {

inline std::string bytes(std::initializer_list<unsigned char> values) {
  std::string text;
  for (const unsigned char value : values) {
    text += static_cast<char>(value);
  }
  return text;
}

}  // namespace ktsim::testing

#endif  // KT47200M_SIM_TESTS_BYTE_TEXT_H
