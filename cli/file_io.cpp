/*
 * Moves text between a string and either a named file or, for "-", a standard stream. Named files
 * are left to ReadWholeFile and ReplaceFile; the stream branches do their own size and error
 * checks.
 */
#include "file_io.h"

#include <array>
#include <cerrno>
#include <iostream>

#include "rds/input_bounds.h"
#include "seq/seq_messages.h"
#include "whole_file.h"

namespace cli {

namespace {

constexpr char kStandardStream[] = "-";

std::string StreamFailure(Language language, SeqMsg what) {
  // Streams report no dependable errno, so EIO serves as the reason.
  return Say(language, what, {kStandardStream, SystemReason(language, EIO)});
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& text, std::string& error,
                  Language language) {
  if (path != kStandardStream) {
    return ReadWholeFile(path, text, error, language);
  }
  // A pipe has no length to check beforehand: it is read up to the bound and refused beyond.
  text.clear();
  std::array<char, 1U << 16U> piece{};
  // The last, short read fails yet leaves gcount above 0: 70000 bytes come as 65536, then 4464.
  while (std::cin.read(piece.data(), piece.size()) || std::cin.gcount() > 0) {
    text.append(piece.data(), static_cast<std::size_t>(std::cin.gcount()));
    if (text.size() > rds::kMaxTextInputBytes) {
      error = Say(language, SeqMsg::kInputTooLarge,
                  {kStandardStream, std::to_string(rds::kMaxTextInputBytes)});
      return false;
    }
  }
  // A plain end of input sets eofbit and failbit, but not badbit.
  if (std::cin.bad()) {
    error = StreamFailure(language, SeqMsg::kCannotRead);
    return false;
  }
  return true;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error,
                   Language language) {
  if (path != kStandardStream) {
    return ReplaceFile(path, text, error, language);
  }
  // Without the flush, a failed write could stay hidden in the buffer past the check below.
  std::cout << text << std::flush;
  if (!std::cout) {
    error = StreamFailure(language, SeqMsg::kCannotWrite);
    return false;
  }
  return true;
}

}  // namespace cli
