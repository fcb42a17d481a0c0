// The simulator on the air, in this process: the multiplex follows switch changes, slot
// changes and RESET within one group's time and a slot's passes into its next slot, the
// external modulator's channels go to their own file, and the real-time thread keeps to
// the generator's clock.
#include "kt47200m_sim/mpx_transmitter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "kt47200m_sim/server.h"
#include "line_client.h"
#include "rds_demodulator.h"
#include "temp_dir.h"
#include "test_signals.h"
#include "tone_meter.h"
#include "wav_reader.h"

namespace ktsim::testing {
namespace {

constexpr int kRate = mpx::kDefaultRate;
// One RDS group is 104 bits at 1187.5 bit/s, about 87.6 ms.
constexpr double kGroupSeconds = 104 / 1187.5;
constexpr double kAbsent = 1e-3;

// Fractions of a sample are cut off, so two adjoining stretches can add up to one sample less than
// the whole, never more.
std::size_t samples(double seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

class MpxTransmitterTest : public ::testing::Test {
 protected:
  // The generator's clock stands still and moves on with the signal produced, as the
  // transmitter's thread would keep them.
  MpxTransmitterTest() : client(server.path()) {
    output.path = dir.path() + "/out.wav";
    output.audioPath = dir.path() + "/audio.wav";
    // Generator and fixture share one clock object, so advancing the fixture's clock moves the
    // generator's time as well.
    server.withGenerator([this](Generator& g) { g.setClock(clock); });
  }

  // Sends a command line and waits until the generator has carried it out.
  void send(const std::string& line) {
    client.write(line + "\r\n");
    // A failed ASSERT leaves only this helper, not the calling test. The reply is read and
    // discarded afterwards so that it doesn't pile up on the line.
    ASSERT_TRUE(server.settle());
    client.readAvailable();
  }

  // Stores directly in the generator, without an upload over the line. With times left at 0 the
  // slot repeats until another is selected, which the slot change test relies on when 20 groups
  // play from a slot of 15.
  void store(int slot, std::vector<std::uint8_t> data, int times = 0, int next = 0) {
    Slot program;
    program.name = "S" + std::to_string(slot);
    program.times = times;
    program.next = next;
    program.data = std::move(data);
    ASSERT_EQ(server.withGenerator([&](Generator& g) { return g.store(slot, program); }),
              StoreResult::Stored);
  }

  // The signal is made first and the clock then moves by the samples actually requested, not by
  // `seconds`. Rounding therefore can't make the two drift apart, and a command sent between two
  // calls takes effect exactly at the seam.
  void produce(MpxTransmitter& transmitter, double seconds) {
    std::string error;
    const std::size_t n = samples(seconds);
    ASSERT_TRUE(transmitter.produce(n, error)) << error;
    clock->advance(static_cast<double>(n) / kRate);
  }

  // EXPECT is used because ASSERT can't be used in a function that returns a value. The file is
  // read only after the transmitter has finished it.
  std::vector<float> finish(MpxTransmitter& transmitter) {
    EXPECT_EQ(transmitter.finish(), "");
    const mpx_test::SoundFile sound = mpx_test::ReadSoundFile(output.path);
    EXPECT_TRUE(sound.ok);
    return sound.samples;
  }

  // Amplitude at `hz` between two times in seconds. The span isn't checked against the signal's
  // length, so the caller must have produced at least up to `to`.
  static double level(const std::vector<float>& signal, double from, double to, double hz) {
    const std::span<const float> part(signal.data() + samples(from), samples(to - from));
    return mpx_test::Measure(part, kRate, hz).amplitude;
  }

  // The order of these members matters: the client is built from the server's path, so the server
  // must come before it. Destruction runs the other way, so the client closes first and the
  // directory goes last.
  TempDir dir;
  std::shared_ptr<SimClock> clock = std::make_shared<SimClock>(0.0);
  Server server;
  LineClient client;
  MpxOutput output;
};

TEST_F(MpxTransmitterTest, SwitchChangesShowWithinOneGroup) {
  MpxTransmitter transmitter(server, output);
  produce(transmitter, 0.5);
  send("PILOT 0");
  send("ST1L 1");
  send("SK 1");
  send("ST2R 1");
  produce(transmitter, 0.5);
  const std::vector<float> signal = finish(transmitter);
  ASSERT_EQ(signal.size(), samples(1.0));
  const mpx::Levels levels;
  // Factory settings: pilot on, no tone, no ARI.
  EXPECT_NEAR(level(signal, 0.2, 0.5, 19000), levels.pilot, 1e-3);
  EXPECT_LT(level(signal, 0.2, 0.5, 1000), kAbsent);
  EXPECT_LT(level(signal, 0.2, 0.5, 57000), kAbsent);
  // Changes may take up to one group to show, so the second window opens at about 0.588 s. What
  // the signal does in between is not checked.
  const double after = 0.5 + kGroupSeconds;
  EXPECT_LT(level(signal, after, 1.0, 19000), kAbsent);
  EXPECT_GT(level(signal, after, 1.0, 1000), 0.2);
  EXPECT_NEAR(level(signal, after, 1.0, 57000), levels.ari, 1e-3);
  EXPECT_LT(level(signal, after, 1.0, 3000), kAbsent);  // ST2R is not in the multiplex

  const mpx_test::SoundFile audio = mpx_test::ReadSoundFile(output.audioPath);
  ASSERT_TRUE(audio.ok);
  ASSERT_EQ(audio.channels, 2);
  ASSERT_EQ(audio.samples.size(), 2U * mpx::kAudioRate);  // one second, kept in step
  std::vector<float> left;
  std::vector<float> right;
  // Samples alternate left and right, so kAudioRate values are half a second of stereo. The start
  // index has to be even, or the two channels would swap.
  for (std::size_t i = mpx::kAudioRate; i + 1 < audio.samples.size(); i += 2) {  // 2nd half
    left.push_back(audio.samples[i]);
    right.push_back(audio.samples[i + 1]);
  }
  EXPECT_LT(mpx_test::Measure(left, mpx::kAudioRate, 3000).amplitude, kAbsent);
  EXPECT_GT(mpx_test::Measure(right, mpx::kAudioRate, 3000).amplitude, 0.4);
}

TEST_F(MpxTransmitterTest, SlotChangeShowsWithinOneGroup) {
  const std::vector<std::uint8_t> all = mpx_test::VariedGroups(30);
  // Thirty distinct groups of 13 bytes are split into two slots of 15, so a group received tells
  // which slot it came from and its place there.
  const std::vector<std::uint8_t> first(all.begin(), all.begin() + std::ptrdiff_t{15} * 13);
  const std::vector<std::uint8_t> second(all.begin() + std::ptrdiff_t{15} * 13, all.end());
  store(1, first);
  store(2, second);
  send("PROG 1");
  MpxTransmitter transmitter(server, output);
  // The change falls 0.3 into the group with index 20. That group has to finish, and the second
  // slot begins with index 21, some 0.7 of a group later.
  const double change = 20.3 * kGroupSeconds;
  produce(transmitter, change);
  send("PROG 2");
  produce(transmitter, 20 * kGroupSeconds);
  const std::vector<float> signal = finish(transmitter);
  const mpx_test::Demodulated d = mpx_test::DemodulateRds(signal, kRate);
  ASSERT_TRUE(d.synced);
  EXPECT_EQ(d.block_errors, 0);
  // About 40 whole groups are produced; the margin allows for those the demodulator needs to get
  // in sync.
  ASSERT_GE(d.groups.size(), 35U);
  const double changeSample = change * kRate;
  int fromSecond = 0;
  for (std::size_t i = 0; i < d.groups.size(); ++i) {
    const double start = d.first_group_sample + static_cast<double>(i) * d.samples_per_group;
    std::size_t at = 0;
    const std::vector<std::uint8_t>* slot = &first;
    if (start < changeSample) {
      // The measured start is rounded to a group number because it can be slightly off. A start
      // near 20 groups gives 20 % 15 = 5, so the bytes from 65 on are expected.
      at = static_cast<std::size_t>(std::lround(start / d.samples_per_group)) % 15 * 13;
    } else {
      // The group on air at the change goes on to its end; the new slot starts after it,
      // from its first group.
      if (fromSecond == 0) {
        EXPECT_LE(start - changeSample, d.samples_per_group);
      }
      slot = &second;
      // Counts groups since the change, wrapping at 15: the first is read at byte 0, the second at
      // 13, the sixteenth at 0 again.
      at = static_cast<std::size_t>(fromSecond++ % 15) * 13;
    }
    const std::vector<std::uint8_t> sent(slot->begin() + static_cast<std::ptrdiff_t>(at),
                                         slot->begin() + static_cast<std::ptrdiff_t>(at + 13));
    EXPECT_EQ(std::vector<std::uint8_t>(d.groups[i].begin(), d.groups[i].end()), sent)
        << "group " << i;
  }
  // Indexes 21 to 39 make 19 whole groups, with one allowed to be lost at the end. This also fails
  // if the loop never got to the second slot.
  EXPECT_GE(fromSecond, 18);
}

TEST_F(MpxTransmitterTest, ResetSilencesRdsAndRestoresFactorySwitches) {
  store(4, mpx_test::VariedGroups(8));
  send("PROG 4");
  send("PILOT 0");
  MpxTransmitter transmitter(server, output);
  produce(transmitter, 1.0);
  send("RESET");
  produce(transmitter, 2.0);
  const std::vector<float> signal = finish(transmitter);
  const mpx_test::Demodulated before =
      mpx_test::DemodulateRds(std::span<const float>(signal.data(), samples(1.0)), kRate);
  EXPECT_TRUE(before.synced);
  EXPECT_LT(level(signal, 0.2, 1.0, 19000), kAbsent);
  // The group on air at RESET may still run out, so silence is required from one group later.
  const double after = 1.0 + kGroupSeconds;
  const mpx_test::Demodulated reset = mpx_test::DemodulateRds(
      std::span<const float>(signal.data() + samples(after), samples(3.0 - after)), kRate);
  EXPECT_FALSE(reset.synced);
  // Silence is measured against the strength before RESET, so the limit doesn't depend on the
  // demodulator's scale.
  EXPECT_LT(reset.symbol_strength, before.symbol_strength * 1e-3);
  // The pilot was switched off before, so its return shows that RESET restored the switch.
  EXPECT_NEAR(level(signal, after, 3.0, 19000), mpx::Levels{}.pilot, 1e-3);
}

TEST_F(MpxTransmitterTest, RealTimeThreadKeepsToItsClock) {
  // Replaces the fixture's stopped clock with one that runs 40 times as fast as real time.
  server.withGenerator([](Generator& g) { g.setClock(std::make_shared<const SimClock>(40.0)); });
  const auto begin = std::chrono::steady_clock::now();  // the signal begins with it
  MpxTransmitter transmitter(server, output);
  transmitter.start([](const std::string& error) { ADD_FAILURE() << error; });
  const auto deadline = begin + std::chrono::seconds(10);
  // The deadline turns a stalled thread into a failed check below instead of an endless wait.
  while (transmitter.produced() < samples(1.0) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  const std::uint64_t produced = transmitter.produced();
  EXPECT_EQ(transmitter.finish(), "");
  EXPECT_GE(produced, samples(1.0));
  // Never ahead of its clock: one second of signal takes at least 1/40 s.
  EXPECT_GE(wall * 40 * kRate + static_cast<double>(transmitter.blockSamples()),
            static_cast<double>(produced));
  const mpx_test::SoundFile sound = mpx_test::ReadSoundFile(output.path);
  // produced() is asked again here because the thread may have written more blocks between the
  // earlier reading and finish().
  EXPECT_EQ(sound.samples.size(), transmitter.produced());  // every block written is in it
}

TEST_F(MpxTransmitterTest, StoppedClockHoldsTheThreadUntilAdvanced) {
  MpxTransmitter transmitter(server, output);
  transmitter.start([](const std::string& error) { ADD_FAILURE() << error; });
  clock->advance(0.25);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The thread may stop up to one block short of the clock, so the wait ends there and not at the
  // full quarter second.
  while (transmitter.produced() < samples(0.25) - transmitter.blockSamples() &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const std::uint64_t produced = transmitter.produced();
  EXPECT_EQ(transmitter.finish(), "");
  EXPECT_GE(produced, samples(0.25) - transmitter.blockSamples());
  EXPECT_LE(produced, samples(0.25));  // never past the stopped clock
}

TEST_F(MpxTransmitterTest, SignalFollowsTheSlotsPassesIntoItsNextSlotAndEnds) {
  const std::vector<std::uint8_t> all = mpx_test::VariedGroups(7);
  const std::vector<std::uint8_t> a(all.begin(), all.begin() + std::ptrdiff_t{3} * 13);
  const std::vector<std::uint8_t> b(all.begin() + std::ptrdiff_t{3} * 13, all.end());
  store(1, a, 2, 2);  // twice, then slot 2
  store(2, b, 1, 0);  // once, then nothing
  send("PROG 1");
  MpxTransmitter transmitter(server, output);
  // The chain lasts 2 * 3 + 4 = 10 groups; the other six leave room to observe the silence after
  // it.
  produce(transmitter, 16 * kGroupSeconds);
  const std::vector<float> signal = finish(transmitter);
  // Only the first 10.5 groups are demodulated, so the long silence doesn't affect the result.
  const mpx_test::Demodulated d = mpx_test::DemodulateRds(
      std::span<const float>(signal.data(), samples(10.5 * kGroupSeconds)), kRate);
  ASSERT_TRUE(d.synced);
  EXPECT_EQ(d.block_errors, 0);
  // Slot 1's three groups twice, then slot 2's four groups once.
  std::vector<std::vector<std::uint8_t>> expected;
  for (const std::vector<std::uint8_t>* slot : {&a, &a, &b}) {
    for (std::size_t at = 0; at < slot->size(); at += 13) {
      expected.emplace_back(slot->begin() + static_cast<std::ptrdiff_t>(at),
                            slot->begin() + static_cast<std::ptrdiff_t>(at + 13));
    }
  }
  // The demodulator may miss the first group while getting in sync, so this finds where its output
  // starts in the expected list.
  const int first = mpx_test::FirstGroupIndex(d, expected.size());
  ASSERT_GE(first, 0);
  EXPECT_LE(first, 1);  // in sync from the start
  // Apart from a missed first group, everything up to the end of the chain must have been
  // received, with nothing after it.
  ASSERT_EQ(d.groups.size() + static_cast<std::size_t>(first), expected.size());
  for (std::size_t i = 0; i < d.groups.size(); ++i) {
    EXPECT_EQ(std::vector<std::uint8_t>(d.groups[i].begin(), d.groups[i].end()),
              expected.at(i + static_cast<std::size_t>(first)))
        << "group " << i;
  }
  // The chain has ended: the subcarrier is silent from the eleventh group on.
  const double after = 10 * kGroupSeconds;
  // The window runs from 10.5 to 15.5 groups, clear of the last group's end and inside the 16
  // produced.
  const mpx_test::Demodulated end = mpx_test::DemodulateRds(
      std::span<const float>(signal.data() + samples(after + 0.5 * kGroupSeconds),
                             samples(5 * kGroupSeconds)),
      kRate);
  EXPECT_FALSE(end.synced);
  EXPECT_LT(end.symbol_strength, d.symbol_strength * 1e-3);
}

TEST_F(MpxTransmitterTest, UnwritableFileIsNamed) {
  // The directory "missing" is never created, so opening the file has to fail in the constructor,
  // before any signal is produced.
  output.path = dir.path() + "/missing/out.wav";
  try {
    MpxTransmitter transmitter(server, output);
    ADD_FAILURE() << "opened";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(output.path), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace ktsim::testing
