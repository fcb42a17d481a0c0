/*
 * Converts float samples to 16 bits and sends them to standard output or through libsndfile to a
 * file. Open() picks the way and Write() follows it: raw_ marks standard output, file_ an open
 * sound file, and a non-empty temp_ a replacement still to be renamed. Close() completes that
 * rename, and until then the old file stays as it was. Destroying the object with a replacement
 * still open discards it instead.
 */
#include "mpx/sample_file.h"

#include <poll.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace mpx {

namespace {

// The same factor for both signs, so -1 becomes -32767 and +1 still fits 16 bits.
constexpr float kFullScale = 32767.0F;

SNDFILE* Handle(void* file) {
  return static_cast<SNDFILE*>(file);
}

// Only `text` is lowered, so `end` must be given in lower case.
bool EndsWith(const std::string& text, const std::string& end) {
  if (text.size() < end.size()) {
    return false;
  }
  return std::equal(end.rbegin(), end.rend(), text.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

std::string SystemError(const std::string& path, int code) {
  return path + ": " + std::strerror(code);
}

// Writes all of `size` bytes to standard output, a pipe's worth at a time once there is room
// for it, so that a reader that stops reading cannot hold the writer beyond `cancelled`.
bool WriteAll(const char* data, std::size_t size, const std::atomic<bool>& cancelled) {
  constexpr int kPollMilliseconds = 100;
  while (size > 0) {
    pollfd out{STDOUT_FILENO, POLLOUT, 0};
    // The timeout wakes the loop even when the reader takes nothing, so that the flag is looked at
    // before each write.
    const int ready = ::poll(&out, 1, kPollMilliseconds);
    if (cancelled) {
      errno = ECANCELED;
      return false;
    }
    if (ready < 0 && errno != EINTR) {
      return false;
    }
    // A timeout or an interrupting signal: nothing was written, so wait again.
    if (ready <= 0) {
      continue;
    }
    const ssize_t done = ::write(STDOUT_FILENO, data, std::min<std::size_t>(size, PIPE_BUF));
    if (done < 0) {
      if (errno == EINTR || errno == EAGAIN) {
        continue;
      }
      return false;
    }
    data += done;
    size -= static_cast<std::size_t>(done);
  }
  return true;
}

// The file that a path names at the end of its symbolic links; the path itself when it
// does not exist yet.
std::string Target(const std::string& path) {
  // Given a null buffer, realpath allocates the result with malloc, hence free as the deleter.
  const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                             &std::free);
  return resolved ? std::string(resolved.get()) : path;
}

}  // namespace

SampleFile::~SampleFile() {
  std::string ignored;
  if (!temp_.empty() && file_ != nullptr) {
    // Not closed by the owner: the replacement was not finished.
    sf_close(Handle(file_));
    file_ = nullptr;
    ::unlink(temp_.c_str());
    return;
  }
  Close(ignored);
}

bool SampleFile::Open(const std::string& path, int rate, int channels, Mode mode,
                      std::string& error) {
  path_ = path;
  if (path == "-") {
    raw_ = true;
    return true;
  }
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = (EndsWith(path, ".flac") ? SF_FORMAT_FLAC : SF_FORMAT_WAV) | SF_FORMAT_PCM_16;
  std::string where = path;
  struct stat existing {};
  const std::string target = Target(path);
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  // Anything else that exists, such as a device or a pipe, is opened directly, since a rename
  // would put a regular file in its place.
  if (mode == Mode::kReplace && (!exists || S_ISREG(existing.st_mode))) {
    path_ = target;
    // In the target's own folder, because rename cannot move a file to another file system.
    temp_ = target + ".new-" + std::to_string(::getpid());
    where = temp_;
  }
  file_ = sf_open(where.c_str(), SFM_WRITE, &info);
  if (file_ == nullptr) {
    error = path + ": " + sf_strerror(nullptr);
    temp_.clear();
    return false;
  }
  // Done before any sample is written. A target that did not exist keeps the mode the new file was
  // created with.
  if (!temp_.empty() && exists && ::chmod(temp_.c_str(), existing.st_mode & 07777) != 0) {
    error = SystemError(path, errno);
    sf_close(Handle(file_));
    file_ = nullptr;
    ::unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  if (mode == Mode::kLive) {
    sf_command(Handle(file_), SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
  }
  return true;
}

bool SampleFile::Write(std::span<const float> samples, std::string& error) {
  buffer_.resize(samples.size());
  std::transform(samples.begin(), samples.end(), buffer_.begin(), [](float v) {
    // Clamping comes first, as 1.5 would scale to 49150, beyond 16 bits.
    return static_cast<std::int16_t>(std::lrint(std::clamp(v, -1.0F, 1.0F) * kFullScale));
  });
  if (raw_) {
    // Little-endian samples, which is how this machine keeps them.
    static_assert(sizeof(std::int16_t) == 2);
    if (!WriteAll(reinterpret_cast<const char*>(buffer_.data()),  // NOLINT: bytes of samples
                  buffer_.size() * sizeof(std::int16_t), cancelled_)) {
      error = SystemError("standard output", errno);
      return false;
    }
    return true;
  }
  if (file_ == nullptr) {
    error = path_ + ": not open";
    return false;
  }
  const auto count = static_cast<sf_count_t>(buffer_.size());
  // The count is in single samples, not frames, so with two channels it must be even.
  if (sf_write_short(Handle(file_), buffer_.data(), count) != count) {
    error = path_ + ": " + sf_strerror(Handle(file_));
    return false;
  }
  return true;
}

bool SampleFile::Close(std::string& error) {
  // Standard output itself stays open. Closing again, or without a file, succeeds.
  raw_ = false;
  if (file_ == nullptr) {
    return true;
  }
  const int closed = sf_close(Handle(file_));
  // sf_close releases the handle even when it reports an error, so the text below comes from the
  // code, not from the handle.
  file_ = nullptr;
  if (closed != 0) {
    error = path_ + ": " + sf_error_number(closed);
    if (!temp_.empty()) {
      ::unlink(temp_.c_str());
      temp_.clear();
    }
    return false;
  }
  if (!temp_.empty()) {
    const std::string temp = temp_;
    // Cleared before the rename, so that neither outcome leaves a replacement pending.
    temp_.clear();
    if (std::rename(temp.c_str(), path_.c_str()) != 0) {
      error = SystemError(path_, errno);
      ::unlink(temp.c_str());
      return false;
    }
  }
  return true;
}

}  // namespace mpx
