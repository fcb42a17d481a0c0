#include "whole_file.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "rds/sequence_file.h"

namespace cli {

using rds::FileForReading;
using rds::OpenForReading;
using rds::UniqueFd;
namespace {

std::string Reason(Language language, SeqMsg what, const std::string& path, int error) {
  return Say(language, what, {path, SystemReason(language, error)});
}

std::string TooLarge(Language language, const std::string& path, std::uint64_t limit) {
  return Say(language, SeqMsg::kInputTooLarge, {path, std::to_string(limit)});
}

}  // namespace

bool FileReader::Open(const std::string& path, std::uint64_t limit, std::string& error,
                      Language language) {
  path_ = path;
  language_ = language;
  FileForReading file = OpenForReading(path);
  if (file.error == EISDIR) {
    error = Reason(language, SeqMsg::kCannotRead, path, EISDIR);
    return false;
  }
  if (file.error != 0) {
    error = Reason(language, SeqMsg::kCannotOpen, path, file.error);
    return false;
  }
  if (!file.regular) {
    error = Say(language, SeqMsg::kCannotRead, {path, Say(language, SeqMsg::kNotRegularFile)});
    return false;
  }
  if (file.length > limit) {
    error = TooLarge(language, path, limit);
    return false;
  }
  fd_ = std::move(file.fd);
  length_ = file.length;
  done_ = 0;
  return true;
}

bool FileReader::Read(char* buffer, std::size_t size, std::size_t& got, std::string& error) {
  got = 0;
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, length_ - done_));
  while (wanted > 0) {
    const ssize_t n = ::read(fd_.Get(), buffer, wanted);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      break;
    }
    if (errno != EINTR) {
      error = Reason(language_, SeqMsg::kCannotRead, path_, errno);
      return false;
    }
  }
  done_ += got;
  return true;
}

bool FileReader::Rewind(std::string& error) {
  if (::lseek(fd_.Get(), 0, SEEK_SET) != 0) {
    error = Reason(language_, SeqMsg::kCannotRead, path_, errno);
    return false;
  }
  done_ = 0;
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& data, std::string& error,
                   Language language, std::uint64_t limit) {
  FileReader reader;
  if (!reader.Open(path, limit, error, language)) {
    return false;
  }
  // The length is within the bound, so the buffer is too; a file that shrank meanwhile ends
  // early and is read as far as it goes.
  data.assign(static_cast<std::size_t>(reader.Length()), '\0');
  std::size_t filled = 0;
  for (;;) {
    std::size_t got = 0;
    if (!reader.Read(data.data() + filled, data.size() - filled, got, error)) {
      return false;
    }
    if (got == 0) {
      data.resize(filled);
      return true;
    }
    filled += got;
  }
}

FileReplacement::~FileReplacement() {
  if (fd_.Valid()) {
    fd_.Reset();
    static_cast<void>(::unlink(temp_.c_str()));
  }
}

bool FileReplacement::Open(const std::string& path, std::string& error, Language language) {
  // The new file lies beside the old one, so that the rename stays on one file system. O_EXCL
  // keeps it from following a link or taking over a file of someone else.
  path_ = path;
  temp_ = path + ".new-" + std::to_string(::getpid());
  language_ = language;
  do {
    fd_ = UniqueFd(::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
  } while (!fd_.Valid() && errno == EINTR);
  if (!fd_.Valid()) {
    error = Reason(language, SeqMsg::kCannotWrite, path, errno);
    return false;
  }
  return true;
}

bool FileReplacement::Write(std::string_view data, std::string& error) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd_.Get(), data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      error = Reason(language_, SeqMsg::kCannotWrite, path_, errno);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool FileReplacement::Commit(std::string& error) {
  if (::fsync(fd_.Get()) != 0 || ::close(fd_.Release()) != 0 ||
      ::rename(temp_.c_str(), path_.c_str()) != 0) {
    error = Reason(language_, SeqMsg::kCannotWrite, path_, errno);
    static_cast<void>(::unlink(temp_.c_str()));
    return false;
  }
  return true;
}

bool ReplaceFile(const std::string& path, std::string_view data, std::string& error,
                 Language language) {
  FileReplacement file;
  return file.Open(path, error, language) && file.Write(data, error) && file.Commit(error);
}

}  // namespace cli
