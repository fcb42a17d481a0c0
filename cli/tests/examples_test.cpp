// Every description in examples/ builds, shows what it is for and uploads to the simulated
// generator, whose slot then holds the built groups as the tests' own decoder reads them.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "independent_decoder.h"
#include "seq_test_files.h"
#include "sim_fixture.h"

namespace {

using nlohmann::json;

// Takes each description through the whole chain: seq build writes a sequence file, seq show
// summarises it, upload sends it to slot 9, and the bytes found in the simulator's slot are
// decoded again. An entry therefore holds two expectations, one value in the JSON summary and a
// function that examines the decoded groups. The second does not depend on the tool's own reading
// of the file. A new example needs an entry in the table; the parameterised test does the rest.
struct Example {
  const char* file;
  const char* pointer;  // into the summary of seq show --json
  json expected;
  std::function<void(const rds_test::Decoded&)> decoded;  // what the slot's groups say
};

const Example kExamples[] = {
    {"alarm.toml", "/pty_name", "Alarm",
     [](const rds_test::Decoded& d) {
       EXPECT_EQ(d.pty, std::set<unsigned>{31});
       EXPECT_EQ(d.ta, std::set<unsigned>{1});
     }},
    {"long-ps.toml", "/long_ps", "Radio Südwelle – Oberbayern",
     [](const rds_test::Decoded& d) {
       // Searching backwards from position 0 can match only at the start, so this is a prefix
       // test. The carriage return ends the text, and whatever follows it is ignored.
       EXPECT_EQ(rds_test::Bytes(d.long_ps).rfind("Radio Südwelle – Oberbayern\r", 0), 0U);
     }},
    {"ert-umlauts.toml", "/ert",
     "Grüße aus Köln – heute Abend: Šostakovič, Dvořák und Ørsted-Quartett „live“ im Saal",
     [](const rds_test::Decoded& d) {
       // The number is twice the group type, plus one for version B: 12A gives 12 * 2 + 0 = 24,
       // and 11A below gives 22.
       EXPECT_EQ(d.oda.at(0x6552)[0], 24U);  // 12A
       EXPECT_EQ(rds_test::Bytes(d.ert).rfind("Grüße aus Köln – heute Abend: Šostakovič", 0), 0U);
     }},
    {"rtplus-tags.toml", "/rtplus/tags/1/text", "Queen",
     [](const rds_test::Decoded& d) {
       EXPECT_EQ(d.oda.at(0x4BD7)[0], 22U);  // 11A
       EXPECT_EQ(d.rt_plus, (std::vector<std::array<unsigned, 8>>{{0, 1, 1, 13, 17, 4, 34, 5}}));
     }},
    {"tmc-messages.toml", "/tmc/messages/1/content", json{{9, 401}, {2, 5}},
     [](const rds_test::Decoded& d) {
       // The repeats stand next to each other, so index 0 is the first message and index 2 the
       // second, the one whose content the summary pointer names.
       ASSERT_EQ(d.tmc.size(), 4U);  // two messages, each twice
       EXPECT_EQ(d.tmc[0].event, 101U);
       EXPECT_EQ(d.tmc[2].groups, 3);
       EXPECT_EQ(d.tmc[2].labels, (std::vector<std::array<unsigned, 2>>{{9, 401}, {2, 5}}));
     }},
};

class ExampleTest : public SimFixture, public ::testing::WithParamInterface<Example> {};

TEST_P(ExampleTest, BuildsShowsAndUploads) {
  const Example& e = GetParam();
  ScratchDir dir;
  const std::string file = dir.Path("example.rds");
  const ToolResult built =
      Run({"seq", "build", std::string(KT_EXAMPLES_DIR) + "/" + e.file, "-o", file});
  ASSERT_EQ(built.exit_code, 0) << built.err;
  const ToolResult shown = Run({"seq", "show", "--json", file});
  ASSERT_EQ(shown.exit_code, 0) << shown.err;
  const json summary = json::parse(shown.out)["summary"];
  EXPECT_EQ(summary["groups_with_errors"], 0);
  // A pointer that leads nowhere in the summary yields null instead of throwing, so a missing
  // entry shows up as a plain mismatch.
  EXPECT_EQ(summary.value(json::json_pointer(e.pointer), json()), e.expected);

  const ToolResult uploaded = Run({"upload", file, "--slot", "9"});
  ASSERT_EQ(uploaded.exit_code, 0) << uploaded.err;
  const auto slot = Simulator().withGenerator([](ktsim::Generator& g) { return g.slot(9); });
  ASSERT_TRUE(slot.has_value());
  const std::string bytes = dir.Read("example.rds");
  ASSERT_EQ(std::string(slot->data.begin(), slot->data.end()), bytes);
  // A group takes 13 bytes in the slot, so the size divided by 13 is the number of groups to
  // decode.
  const rds_test::Decoded d =
      rds_test::DecodeGroups(slot->data.data(), static_cast<int>(slot->data.size() / 13));
  EXPECT_EQ(d.check_errors, 0);
  e.decoded(d);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleTest, ::testing::ValuesIn(kExamples),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "long-ps.toml" loses its ending and becomes "long_ps".
                           std::string name = info.param.file;
                           name = name.substr(0, name.find('.'));
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
