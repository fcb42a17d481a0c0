// Reads a sound file whole for the tests, as floats -1 to 1.
#ifndef MPX_TESTS_WAV_READER_H
#define MPX_TESTS_WAV_READER_H

#include <string>
#include <vector>

namespace mpx_test {

struct SoundFile {
  bool ok = false;
  int rate = 0;
  int channels = 0;
  int format = 0;              // libsndfile's major format (SF_FORMAT_WAV, ...)
  std::vector<float> samples;  // interleaved
};

SoundFile ReadSoundFile(const std::string& path);

// The frames a sound file holds now, by its header; -1 when it cannot be opened.
long long FramesOf(const std::string& path);

// Raw 16-bit little-endian samples.
std::vector<float> FromRaw16(const std::string& bytes);

}  // namespace mpx_test

#endif  // MPX_TESTS_WAV_READER_H
