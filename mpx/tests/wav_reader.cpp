/*
 * Loads test audio as floats, through libsndfile for files with a header and by direct conversion
 * for raw bytes.
 */
#include "wav_reader.h"

#include <sndfile.h>

#include <cstdint>
#include <cstring>

namespace mpx_test {

SoundFile ReadSoundFile(const std::string& path) {
  SoundFile sound;
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    return sound;
  }
  sound.rate = info.samplerate;
  sound.channels = info.channels;
  sound.format = info.format & SF_FORMAT_TYPEMASK;
  sound.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
  const sf_count_t got =
      sf_read_float(file, sound.samples.data(), static_cast<sf_count_t>(sound.samples.size()));
  // After a short read ok stays false, but samples keeps its full size with zeros in the unread
  // part.
  sound.ok = got == static_cast<sf_count_t>(sound.samples.size());
  sf_close(file);
  return sound;
}

long long FramesOf(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (file == nullptr) {
    return -1;
  }
  sf_close(file);
  return info.frames;
}

// An odd last byte is dropped. Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just
// below 1.
std::vector<float> FromRaw16(const std::string& bytes) {
  std::vector<float> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    std::int16_t v = 0;
    // Copying avoids an unaligned read; the bytes are taken in the host's order.
    std::memcpy(&v, bytes.data() + 2 * i, 2);
    samples[i] = static_cast<float>(v) / 32768.0F;
  }
  return samples;
}

}  // namespace mpx_test
