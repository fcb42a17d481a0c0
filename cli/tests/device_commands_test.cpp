// status, freq, carrier, switch and reset against the simulated generator.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sim_fixture.h"

namespace {

using ktsim::Carrier;
using ktsim::Switch;

class DeviceCommands : public SimFixture {};

TEST_F(DeviceCommands, StatusAsJsonHasEveryFieldWithItsValue) {
  server().withGenerator([](ktsim::Generator& g) {
    g.setFrequencyTenths(Carrier::A, 985);
    g.setFrequencyTenths(Carrier::B, 1023);
    g.setActiveCarrier(Carrier::B);
    g.setSwitch(Switch::SK, true);
    g.setSwitch(Switch::PILOT, false);
    g.setSwitch(Switch::ST2R, true);
    return 0;
  });
  const ToolResult r = Run({"status", "--json"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto json = nlohmann::json::parse(r.out);
  const auto expected = nlohmann::json::parse(R"({"prog": 0, "freq_a": 98.5, "freq_b": 102.3,
      "carrier": "B", "sk": true, "bk": false, "dk": false, "pilot": false, "stereo": true,
      "st1l": false, "st1r": false, "st2l": false, "st2r": true})");
  EXPECT_EQ(json, expected);
}

TEST_F(DeviceCommands, StatusShowsUnknownAsNullAndReadably) {
  ktsim::Faults faults;
  faults.missingKeywords = true;  // no BK, no PROG, no FB
  Restart(faults);
  const ToolResult json = Run({"--json", "status"});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  const auto parsed = nlohmann::json::parse(json.out);
  EXPECT_TRUE(parsed.at("bk").is_null());
  EXPECT_TRUE(parsed.at("prog").is_null());
  EXPECT_TRUE(parsed.at("freq_b").is_null());
  EXPECT_EQ(parsed.at("freq_a"), 87.5);

  const ToolResult text = Run({"status"});
  ASSERT_EQ(text.exit_code, 0) << text.err;
  EXPECT_NE(text.out.find("freq_a   87.5 MHz\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("freq_b   unknown\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("pilot    on\n"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("bk       unknown\n"), std::string::npos) << text.out;

  const ToolResult german = Run({"status"}, {{"LANG", "de_DE.UTF-8"}});
  EXPECT_NE(german.out.find("freq_b   unbekannt\n"), std::string::npos) << german.out;
  EXPECT_NE(german.out.find("pilot    ein\n"), std::string::npos) << german.out;
}

}  // namespace
