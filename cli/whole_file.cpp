/*
 * Reads regular files and standard input within a byte limit, in pieces or whole. Open settles
 * which of the two it has, and from then on stream_ decides how far ReadSome may go. ReadSome does
 * the reading from the descriptor and counts in done_ what it took, while Peek parks bytes in
 * ahead_ that Read hands out before asking for more. ReadWholeFile opens a reader and loops over
 * Read until a call brings nothing.
 */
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
  limit_ = limit;
  done_ = 0;
  ahead_.clear();
  if (path == kStandardStream) {
    stream_ = true;
    length_ = 0;
    // A duplicate gives fd_ a descriptor of its own, so the process's descriptor 0 is not handed
    // over to it.
    fd_ = UniqueFd(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
    if (!fd_.Valid()) {
      error = Reason(language, SeqMsg::kCannotRead, path, errno);
      return false;
    }
    return true;
  }
  stream_ = false;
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
  // A length equal to the limit still passes.
  if (file.length > limit) {
    error = TooLarge(language, path, limit);
    return false;
  }
  fd_ = std::move(file.fd);
  length_ = file.length;
  return true;
}

bool FileReader::ReadSome(char* buffer, std::size_t size, std::size_t& got, std::string& error) {
  got = 0;
  // A file is read up to the length it had; a stream one byte past the limit, to notice it.
  const std::uint64_t end = stream_ ? limit_ + 1 : length_;
  // With a limit of 100 and 100 bytes taken, a stream is asked for one byte more: if it comes,
  // done_ is 101 and the call fails below; if none comes, the input just fitted. For a file at its
  // recorded length this is 0, which skips the loop and reports the end even if the file has
  // grown.
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, end - done_));
  while (wanted > 0) {
    const ssize_t n = ::read(fd_.Get(), buffer, wanted);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      break;
    }
    // An interrupted read took nothing, so it is tried again.
    if (errno != EINTR) {
      error = Reason(language_, SeqMsg::kCannotRead, path_, errno);
      return false;
    }
  }
  done_ += got;
  if (stream_ && done_ > limit_) {
    error = TooLarge(language_, path_, limit_);
    return false;
  }
  return true;
}

bool FileReader::Read(char* buffer, std::size_t size, std::size_t& got, std::string& error) {
  // Peeked bytes were counted in done_ when they were fetched. They go out alone, so `got` may be
  // less than `size` before the end; only 0 means the end.
  if (!ahead_.empty()) {
    got = std::min(size, ahead_.size());
    std::copy_n(ahead_.begin(), got, buffer);
    ahead_.erase(0, got);
    return true;
  }
  return ReadSome(buffer, size, got, error);
}

bool FileReader::Peek(std::size_t size, std::string_view& head, std::string& error) {
  ahead_.resize(size);
  std::size_t filled = 0;
  // A pipe may deliver less than was asked for, so this goes on until `size` bytes are there or
  // the input ends.
  while (filled < size) {
    std::size_t got = 0;
    if (!ReadSome(ahead_.data() + filled, size - filled, got, error)) {
      return false;
    }
    if (got == 0) {
      break;
    }
    filled += got;
  }
  ahead_.resize(filled);
  // The view points into ahead_, so it holds only until the next call that changes ahead_, such as
  // Read or Rewind.
  head = ahead_;
  return true;
}

bool FileReader::Rewind(std::string& error) {
  if (stream_ || ::lseek(fd_.Get(), 0, SEEK_SET) != 0) {
    error = Reason(language_, SeqMsg::kCannotRead, path_, stream_ ? ESPIPE : errno);
    return false;
  }
  // The file delivers the peeked bytes again from its start, so keeping them would return them
  // twice.
  ahead_.clear();
  done_ = 0;
  return true;
}

bool ReadWholeFile(const std::string& path, std::string& data, std::string& error,
                   Language language, std::uint64_t limit) {
  FileReader reader;
  if (!reader.Open(path, limit, error, language)) {
    return false;
  }
  // A file's length is within the bound, so the buffer is too; a file that shrank meanwhile
  // ends early and is read as far as it goes. A stream grows the buffer as it comes.
  data.assign(reader.Sized() ? static_cast<std::size_t>(reader.Length()) : 0, '\0');
  std::size_t filled = 0;
  for (;;) {
    // A full buffer would make Read ask for 0 bytes, which looks like the end. A stream therefore
    // gets room first: 65536 bytes, then 131072 and so on. For a file, the full buffer is what
    // ends the loop.
    if (!reader.Sized() && filled == data.size()) {
      data.resize(std::max<std::size_t>(filled * 2, std::size_t{1} << 16U));
    }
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

}  // namespace cli
