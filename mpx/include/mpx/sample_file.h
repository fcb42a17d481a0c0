// Where rendered samples go: a WAV or FLAC file (16 bits, by its name's extension; any
// other name is WAV), or raw 16-bit little-endian samples on standard output ("-").
// A WAV file's header is brought up to date after every write, so that the file stays
// valid however the program ends.
#ifndef MPX_SAMPLE_FILE_H
#define MPX_SAMPLE_FILE_H

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mpx {

class SampleFile {
 public:
  SampleFile() = default;
  ~SampleFile();
  SampleFile(const SampleFile&) = delete;
  SampleFile& operator=(const SampleFile&) = delete;
  SampleFile(SampleFile&&) = delete;
  SampleFile& operator=(SampleFile&&) = delete;

  enum class Mode {
    kLive,     // written in place, readable while it grows
    kReplace,  // written beside a regular file and renamed over it by Close(), keeping its
               // mode; a symbolic link is followed
  };

  // False with `error` set ("out.wav: Permission denied") when it cannot be opened.
  bool Open(const std::string& path, int rate, int channels, Mode mode, std::string& error);
  // Interleaved samples, -1 to 1 (clipped beyond); false with `error` set on failure.
  bool Write(std::span<const float> samples, std::string& error);
  // Makes a write to standard output that waits for its reader give up (from any thread):
  // it fails with ECANCELED within a tenth of a second.
  void Cancel() { cancelled_ = true; }
  // Finishes the file; false with `error` set on failure. Also done by the destructor.
  bool Close(std::string& error);

  [[nodiscard]] bool IsOpen() const { return file_ != nullptr || raw_; }

 private:
  std::string path_;      // where the samples end up
  std::string temp_;      // written first, when replacing
  void* file_ = nullptr;  // the SNDFILE
  bool raw_ = false;      // standard output
  std::atomic<bool> cancelled_{false};
  std::vector<std::int16_t> buffer_;
};

}  // namespace mpx

#endif  // MPX_SAMPLE_FILE_H
