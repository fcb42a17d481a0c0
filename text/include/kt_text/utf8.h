// UTF-8 decoding and encoding, strict: one place for the conversions of the tool, the
// program and the RDS character set.
#ifndef KT_TEXT_UTF8_H
#define KT_TEXT_UTF8_H

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kt_text {

// Decodes the character at `pos` and moves `pos` past it. Nothing, with `pos` unchanged,
// for a malformed sequence: a bad lead or continuation byte, an overlong form, a surrogate,
// a value beyond U+10FFFF, or a sequence cut short by the end of `text`. `pos` must lie
// within `text`.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& pos);

// Appends `c` (at most U+10FFFF) in UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// `text` with spaces after it to `width` characters (UTF-8 lead bytes counted); as it is when
// it is that long already.
std::string PadRight(std::string_view text, std::size_t width);

// Appends `input` with control characters, C1 controls and bytes that are not UTF-8 written as
// \xNN, until `limit` bytes have been appended (the character that reaches it whole); returns
// how much of the input that took.
std::size_t AppendEscaped(std::string& out, std::string_view input,
                          std::size_t limit = std::string::npos);

}  // namespace kt_text

#endif  // KT_TEXT_UTF8_H
