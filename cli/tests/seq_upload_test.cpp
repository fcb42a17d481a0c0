// A sequence described in a few lines, built, uploaded to the simulated generator and read back
// from its slot with the tests' own decoder.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "independent_decoder.h"
#include "seq_test_files.h"
#include "sim_fixture.h"

namespace {

class SeqUpload : public SimFixture {};

TEST_F(SeqUpload, TheGeneratorGetsWhatTheDescriptionSays) {
  ScratchDir dir;
  const std::string description = dir.Write("car.toml",
                                            "pi = \"D3C2\"\n"
                                            "pty = 11\n"
                                            "tp = true\n"
                                            "ta = true\n"
                                            "ms = \"speech\"\n"
                                            "di = [\"stereo\"]\n"
                                            "ps = \"TESTCAR\"\n"
                                            "rt = \"Stau auf der A3\"\n"
                                            "af = [88.0, 107.9, 98.3]\n"
                                            "ct = \"2000-01-01T00:15+01:00\"\n");
  const std::string file = dir.Path("car.rds");
  ASSERT_EQ(Run({"seq", "build", description, "-o", file}).exit_code, 0);
  const ToolResult uploaded = Run({"upload", file, "--slot", "7"});
  ASSERT_EQ(uploaded.exit_code, 0) << uploaded.err;

  const auto slot = Simulator().withGenerator([](ktsim::Generator& g) { return g.slot(7); });
  ASSERT_TRUE(slot.has_value());
  const std::string bytes = dir.Read("car.rds");
  ASSERT_EQ(slot->data.size(), bytes.size());
  const rds_test::Decoded d =
      rds_test::DecodeGroups(slot->data.data(), static_cast<int>(slot->data.size() / 13));
  EXPECT_EQ(d.check_errors, 0);
  EXPECT_EQ(d.pi, std::set<unsigned>{0xD3C2});
  EXPECT_EQ(d.pty, std::set<unsigned>{11});
  EXPECT_EQ(d.tp, std::set<unsigned>{1});
  EXPECT_EQ(d.ta, std::set<unsigned>{1});
  EXPECT_EQ(d.ms, std::set<unsigned>{0});
  EXPECT_EQ(d.ps, "TESTCAR ");
  EXPECT_EQ(d.di_by_segment, (std::array<int, 4>{0, 0, 0, 1}));
  // 227: three frequencies follow; 88.0, 107.9, 98.3 MHz; 205 fills the last pair.
  EXPECT_EQ(d.af, (std::vector<unsigned>{227, 5, 204, 108, 227, 5, 204, 108}));
  EXPECT_EQ(rds_test::Radiotext(d), "Stau auf der A3\r");
  // 00:15 local time at UTC+1 is 23:15 UTC on the day before: MJD 51543.
  EXPECT_EQ(d.clock, (std::vector<std::array<unsigned, 5>>{{51543, 23, 15, 0, 2}}));
}

}  // namespace
