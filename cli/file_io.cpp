#include "file_io.h"

#include <cerrno>
#include <iostream>
#include <iterator>

#include "rds/whole_file.h"

namespace cli {

namespace {

constexpr char kStandardStream[] = "-";

std::string StreamFailure(Language language, rds::SeqMsg what) {
  return rds::SeqSay(language, what, {kStandardStream, rds::SystemReason(language, EIO)});
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& text, std::string& error,
                  Language language) {
  if (path != kStandardStream) {
    return rds::ReadWholeFile(path, text, error, language);
  }
  text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  if (std::cin.bad()) {
    error = StreamFailure(language, rds::SeqMsg::kCannotRead);
    return false;
  }
  return true;
}

bool WriteTextFile(const std::string& path, const std::string& text, std::string& error,
                   Language language) {
  if (path != kStandardStream) {
    return rds::ReplaceFile(path, text, error, language);
  }
  std::cout << text << std::flush;
  if (!std::cout) {
    error = StreamFailure(language, rds::SeqMsg::kCannotWrite);
    return false;
  }
  return true;
}

}  // namespace cli
