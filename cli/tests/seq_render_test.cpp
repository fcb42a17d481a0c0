// seq render: the tool's rendered signal, decoded with the tests' own receiver, carries the
// groups of the demonstration programs and of descriptions, with the parts the options ask
// for and nothing else.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "independent_decoder.h"
#include "rds/demo_programs.h"
#include "rds_demodulator.h"
#include "seq_test_files.h"
#include "tone_meter.h"
#include "tool_run.h"
#include "wav_reader.h"

namespace {

// Joins the received groups end to end, since DecodeGroups takes one run of bytes and a group
// count.
std::vector<unsigned char> Flatten(const std::vector<mpx_test::Bytes13>& groups) {
  std::vector<unsigned char> bytes;
  for (const mpx_test::Bytes13& g : groups) {
    bytes.insert(bytes.end(), g.begin(), g.end());
  }
  return bytes;
}

TEST(SeqRender, DemoProgramsDecodeToTheirPsAndRadiotext) {
  ScratchDir dir;
  for (const int demo : {1, 2}) {
    const std::string out = dir.Path("demo.wav");
    const ToolResult r = RunTool({"seq", "render", "--demo", std::to_string(demo), "-o", out});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "10 seconds of multiplex signal written to " + out + "\n");
    const mpx_test::SoundFile sound = mpx_test::ReadSoundFile(out);
    ASSERT_TRUE(sound.ok);
    ASSERT_EQ(sound.rate, 228000);
    // 10 seconds × 228000 samples per second, in a single channel.
    ASSERT_EQ(sound.samples.size(), 2280000U);
    const mpx_test::Demodulated d = mpx_test::DemodulateRds(sound.samples, sound.rate);
    // Stops here without sync, as the comparisons below would then have no received groups to work
    // on.
    ASSERT_TRUE(d.synced);
    EXPECT_EQ(d.block_errors, 0);
    const std::vector<unsigned char> bytes = Flatten(d.groups);
    const rds_test::Decoded received =
        rds_test::DecodeGroups(bytes.data(), static_cast<int>(d.groups.size()));
    const rds::DemoProgram& program = rds::DemoProgramFor(demo);
    // The program's own bytes go through the same decoder as the received ones. Comparing what
    // they say, and not the bytes in order, makes the test independent of the group at which the
    // receiver locks on.
    const rds_test::Decoded sent = rds_test::DecodeGroups(program.data, program.groups);
    EXPECT_EQ(received.check_errors, 0);
    EXPECT_EQ(received.ps, sent.ps) << demo;
    EXPECT_EQ(rds_test::Radiotext(received), rds_test::Radiotext(sent)) << demo;
    EXPECT_EQ(received.pi, sent.pi);
  }
}

TEST(SeqRender, DescriptionAtAnotherRateWithTheChosenParts) {
  ScratchDir dir;
  const std::string description = dir.Write("car.toml",
                                            "pi = \"D3C2\"\n"
                                            "ps = \"TESTCAR\"\n"
                                            "rt = \"Stau auf der A3\"\n");
  const std::string groups = dir.Path("car.rds");
  // Builds the groups separately as the reference; the render below starts from the description,
  // so both routes must yield the same bytes.
  ASSERT_EQ(RunTool({"seq", "build", description, "-o", groups}).exit_code, 0);
  const std::string out = dir.Path("car.flac");
  const ToolResult r =
      RunTool({"seq", "render", description, "-o", out, "--seconds", "4", "--rate", "171000",
               "--pilot", "off", "--stereo", "off", "--tones", "st1l", "--ari", "sk,dk"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const mpx_test::SoundFile sound = mpx_test::ReadSoundFile(out);
  ASSERT_TRUE(sound.ok);
  ASSERT_EQ(sound.samples.size(), 4U * 171000);
  const std::string sent = dir.Read("car.rds");
  const mpx_test::Demodulated d = mpx_test::DemodulateRds(sound.samples, sound.rate);
  ASSERT_TRUE(d.synced);
  EXPECT_EQ(d.block_errors, 0);
  const std::size_t pass_groups = sent.size() / 13;
  // The receiver may lock on in the middle of a pass, so the comparison starts at the place in the
  // pass where its first group belongs.
  const int first = mpx_test::FirstGroupIndex(d, pass_groups);
  for (std::size_t i = 0; i < d.groups.size(); ++i) {
    // The index wraps because the groups repeat. % and * bind equally and from the left, so the
    // remainder is taken before the multiplication: with 8 groups in a pass, first = 6 and i = 3,
    // 9 % 8 = 1 gives byte 13.
    const std::size_t at = (static_cast<std::size_t>(first) + i) % pass_groups * 13;
    EXPECT_EQ(std::string(d.groups[i].begin(), d.groups[i].end()), sent.substr(at, 13)) << i;
  }
  const std::vector<float>& x = sound.samples;
  EXPECT_LT(mpx_test::Measure(x, sound.rate, 19000).amplitude, 1e-3);          // pilot off
  // A 1000 Hz tone on the left only would put a sideband of the 38 kHz stereo subcarrier at 38000
  // + 1000 Hz, so silence there shows that the difference signal is off.
  EXPECT_LT(mpx_test::Measure(x, sound.rate, 39000).amplitude, 1e-3);          // mono
  EXPECT_GT(mpx_test::Measure(x, sound.rate, 1000).amplitude, 0.2);            // left tone
  EXPECT_LT(mpx_test::Measure(x, sound.rate, 3000).amplitude, 1e-3);           // no right tone
  EXPECT_NEAR(mpx_test::Measure(x, sound.rate, 57000).amplitude, 0.05, 1e-3);  // ARI carrier
  // The DK tone of 125 Hz modulates the ARI carrier in amplitude by 30 %. Each sideband then has
  // carrier × depth / 2, that is 0.05 × 0.3 / 2 = 0.0075.
  EXPECT_NEAR(mpx_test::Measure(x, sound.rate, 57125).amplitude, 0.05 * 0.3 / 2, 1e-3);
}

TEST(SeqRender, RawSamplesOnStandardOutputAndExternalChannels) {
  ScratchDir dir;
  const std::string audio = dir.Path("ext.wav");
  const ToolResult r = RunTool({"seq", "render", "--demo", "2", "-o", "-", "--seconds", "0.5",
                                "--tones", "st2l", "--audio", audio});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // 0.5 s at 228000 Hz is 114000 samples of two bytes. The exact size also shows that no message
  // is mixed into the samples on standard output.
  ASSERT_EQ(r.out.size(), 2U * 114000);
  const std::vector<float> samples = mpx_test::FromRaw16(r.out);
  EXPECT_NEAR(mpx_test::Measure(samples, 228000, 19000).amplitude, 0.09, 1e-3);
  const mpx_test::SoundFile ext = mpx_test::ReadSoundFile(audio);
  ASSERT_TRUE(ext.ok);
  EXPECT_EQ(ext.channels, 2);
  // The count covers both channels: 24000 samples each for half a second, which is 48000 Hz.
  EXPECT_EQ(ext.samples.size(), 2U * 24000);
}

// Every receiver-test description in examples/ goes on air group for group.
TEST(SeqRender, ExamplesComeOutGroupForGroup) {
  ScratchDir dir;
  int examples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KT_EXAMPLES_DIR)) {
    if (entry.path().extension() != ".toml") {
      continue;
    }
    ++examples;
    const std::string description = entry.path().string();
    const std::string name = entry.path().filename().string();
    const std::string groups = dir.Path("example.rds");
    // The file names are reused for each example. Asserting both exit codes keeps a failed run
    // from being compared with the files of the example before it.
    ASSERT_EQ(RunTool({"seq", "build", description, "-o", groups}).exit_code, 0) << name;
    const std::string out = dir.Path("example.wav");
    // ARI shares the 57 kHz subcarrier with RDS, so decoding without block errors also shows that
    // the two do not disturb each other.
    const ToolResult r = RunTool({"seq", "render", description, "-o", out, "--ari", "sk,dk"});
    ASSERT_EQ(r.exit_code, 0) << name << ": " << r.err;
    const mpx_test::SoundFile sound = mpx_test::ReadSoundFile(out);
    ASSERT_TRUE(sound.ok) << name;
    const mpx_test::Demodulated d = mpx_test::DemodulateRds(sound.samples, sound.rate);
    ASSERT_TRUE(d.synced) << name;
    EXPECT_EQ(d.block_errors, 0) << name;
    const std::string sent = dir.Read("example.rds");
    const std::size_t pass = sent.size() / 13;
    const int first = mpx_test::FirstGroupIndex(d, pass);
    for (std::size_t i = 0; i < d.groups.size(); ++i) {
      // Stops at the first mismatch, since a shifted sequence would otherwise report a failure for
      // group after group.
      ASSERT_EQ(std::string(d.groups[i].begin(), d.groups[i].end()),
                sent.substr((static_cast<std::size_t>(first) + i) % pass * 13, 13))
          << name << ", group " << i;
    }
  }
  // Without this the test would pass with nothing checked if the directory held no descriptions.
  EXPECT_GE(examples, 1);
}

// The options that shape the signal reach it: levels, pre-emphasis, the ARI area.
TEST(SeqRender, LevelPreEmphasisAndAreaOptionsShapeTheSignal) {
  ScratchDir dir;
  // `options` are added to a one-second render of demo 1; the signal must then have `amplitude` at
  // `hz`.
  struct Case {
    std::vector<std::string> options;
    double hz;
    double amplitude;
  };
  const double carrier = 0.05;
  // An AM sideband is carrier × depth / 2, so BK at 60 % gives 0.05 × 0.6 / 2 = 0.015 at area C's
  // 57000 / 1632 = 34.93 Hz, and nothing at area A's 23.75 Hz. Pre-emphasis of 75 µs raises 1 kHz
  // by 1.1055 and 3 kHz by 1.7316; the 3 kHz tone is the one held at the tones level, so 1 kHz
  // comes to 0.775 × 1.1055 / 1.7316 = 0.4948, halved in mono. The last case shows that a second
  // --level does not undo the first.
  const std::vector<Case> cases = {
      {{"--level", "pilot=0.05"}, 19000, 0.05},
      {{"--level", "pilot=0.05", "--pilot", "off"}, 19000, 0.0},
      // Both tones at the tones level without pre-emphasis; mono carries (L+R)/2.
      {{"--stereo", "off", "--tones", "st1l,st1r", "--pre-emphasis", "off"}, 1000, 0.775 / 2},
      {{"--stereo", "off", "--tones", "st1l", "--pre-emphasis", "75"}, 1000, 0.4948 / 2},
      {{"--stereo", "off", "--tones", "st1r", "--level", "tones=0.5"}, 3000, 0.25},
      {{"--ari", "sk,bk", "--ari-area", "C"}, 57000 + 57000.0 / 1632, carrier * 0.6 / 2},
      {{"--ari", "sk,bk", "--ari-area", "C"}, 57000 + 57000.0 / 2400, 0.0},
      {{"--ari", "sk", "--level", "ari=0.02", "--level", "tones=0.8"}, 57000, 0.02},
  };
  for (const Case& c : cases) {
    const std::string out = dir.Path("out.wav");
    std::vector<std::string> args = {"seq", "render", "--demo", "1", "-o", out, "--seconds", "1"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolResult r = RunTool(args);
    // out.wav is shared by the cases, so a failed render must end the test before an older file is
    // measured.
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const mpx_test::SoundFile sound = mpx_test::ReadSoundFile(out);
    ASSERT_TRUE(sound.ok);
    const double measured = mpx_test::Measure(sound.samples, sound.rate, c.hz).amplitude;
    EXPECT_NEAR(measured, c.amplitude, 1e-3) << c.options.back() << " at " << c.hz << " Hz";
  }
}

TEST(SeqRender, BadInputsAndOptionsAreRefused) {
  ScratchDir dir;
  // 14 bytes are one whole group and one byte over.
  const std::string partial = dir.Write("partial.rds", std::string(14, '\0'));
  const std::string out = dir.Path("out.wav");
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string says;
  };
  // Exit code 2 stands for options that are wrong or do not go together, 3 for input files that
  // cannot be used. 96000 Hz is refused because it carries nothing above 48 kHz, well below the 57
  // kHz of RDS. A pilot of 0.5 on top of tones at 0.775 already makes 1.275 of full deviation.
  const std::vector<Case> cases = {
      {{"--demo", "1", "--rate", "96000"}, 2, "invalid value: --rate 96000"},
      {{"--demo", "1", "--tones", "st2r"}, 2, "--tones st2l and st2r need --audio FILE"},
      {{"--demo", "1", "--audio", out}, 2, "--audio needs a file of its own"},
      {{"--demo", "1", "--level", "pilot=0.5"}, 2, "more than full deviation"},
      {{"--demo", "1", "--ari-area", "Z"}, 2, "invalid value: --ari-area Z"},
      {{"--demo", "3"}, 2, "--demo"},
      {{partial, "--demo", "1"}, 2, "give either a file or --demo"},
      {{partial}, 3, "not a whole number of 13-byte groups: " + partial},
      {{dir.Path("missing.rds")}, 3, "missing.rds"},
      {{dir.Write("bad.toml", "ps = 5\n")}, 3, "ps"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"seq", "render", "-o", out};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ToolResult r = RunTool(args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // The directory is shared, so a file written by one case would fail the later ones as well.
    EXPECT_FALSE(dir.Exists("out.wav")) << c.says;
  }
}

}  // namespace
