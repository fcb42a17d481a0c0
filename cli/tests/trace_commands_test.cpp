// --trace and trace show: the tool's trace against the simulated generator on every route,
// and what trace show makes of traces with faults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "generator_route.h"
#include "sim_fixture.h"
#include "temp_dir.h"
#include "trace_lines.h"

namespace {

using kt_test::GeneratorRoute;
using kt_test::Route;
using kt_test::TraceLines;
using ::testing::HasSubstr;

std::string WriteGroups(const std::string& dir) {
  std::string path = dir + "/groups.rds";
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < 5 * 13; ++i) {
    out.put(static_cast<char>(i * 29 + 3));
  }
  return path;
}

// The session of the tool that the trace has to show exactly.
std::vector<std::vector<std::string>> Session(const std::string& groups) {
  return {
      {"status"}, {"list"}, {"upload", groups, "--slot", "5", "--name", "TRACE"}, {"select", "5"}};
}

class TraceRoutes : public ::testing::TestWithParam<Route> {
 protected:
  // Runs the session against a fresh generator on the route, traced to `trace` when it is
  // not empty; the generator's own trace of what it received and sent.
  TraceLines RunSession(const std::string& trace, std::string& received) {
    GeneratorRoute route(GetParam());
    const std::string generator_trace = dir_.path() + "/generator-" + std::to_string(runs_++);
    route.Simulator().traceTo(generator_trace);
    for (const auto& command : Session(WriteGroups(dir_.path()))) {
      std::vector<std::string> arguments = {"-d", route.Device()};
      if (!trace.empty()) {
        arguments.insert(arguments.end(), {"--trace", trace});
      }
      arguments.insert(arguments.end(), command.begin(), command.end());
      const ToolResult result = RunTool(arguments, {{"LANG", "C.UTF-8"}});
      EXPECT_EQ(result.exit_code, 0) << command.front() << ": " << result.err;
      EXPECT_TRUE(route.Simulator().settle());
    }
    received = route.Simulator().received();
    return TraceLines::Read(generator_trace);
  }

  ktsim::testing::TempDir dir_;
  int runs_ = 0;
};

std::string RouteTestName(const ::testing::TestParamInfo<Route>& info) {
  return kt_test::RouteName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Routes, TraceRoutes,
                         ::testing::Values(Route::kPty, Route::kSimTcp, Route::kSimRfc2217,
                                           Route::kSer2netRaw, Route::kSer2netRfc2217),
                         RouteTestName);

// Every byte the generator received is in the trace's '>' records and every byte it sent in
// its '<' records, in order; and with the trace or without, the same bytes pass.
TEST_P(TraceRoutes, TheTraceHoldsExactlyTheLinesBytes) {
  if (kt_test::NeedsSer2net(GetParam()) && !kt_test::Ser2netBridge::Available()) {
    GTEST_SKIP() << "ser2net is not installed (scripts/install-deps installs it)";
  }
  const std::string trace = dir_.path() + "/tool.trace";
  std::string received_traced;
  const TraceLines generator = RunSession(trace, received_traced);
  const TraceLines tool = TraceLines::Read(trace);
  EXPECT_TRUE(tool.unreadable.empty());
  EXPECT_EQ(tool.Bytes('>'), received_traced);
  EXPECT_EQ(tool.Bytes('>'), generator.Bytes('>'));
  EXPECT_EQ(tool.Bytes('<'), generator.Bytes('<'));
  EXPECT_THAT(received_traced, HasSubstr("PROG 5 65 0 0 TRACE "));

  std::string received_untraced;
  const TraceLines untraced = RunSession("", received_untraced);
  EXPECT_EQ(received_untraced, received_traced);
  EXPECT_EQ(untraced.Bytes('<'), generator.Bytes('<'));
}

class TraceShow : public SimFixture {
 protected:
  // Runs `command` against a generator with `faults`, traced on both sides; the trace
  // files of the tool and of the generator.
  std::pair<std::string, std::string> Traced(const ktsim::Faults& faults,
                                             const std::vector<std::string>& command) {
    Restart(faults);
    const std::string tool = dir_.path() + "/tool" + std::to_string(runs_) + ".trace";
    const std::string generator = dir_.path() + "/generator" + std::to_string(runs_++) + ".trace";
    Simulator().traceTo(generator);
    std::vector<std::string> arguments = {"--trace", tool};
    arguments.insert(arguments.end(), command.begin(), command.end());
    Run(arguments);
    return {tool, generator};
  }

  ktsim::testing::TempDir dir_;
  int runs_ = 0;
};

struct FaultCase {
  const char* name;
  ktsim::Faults faults;
  std::vector<std::string> command;
  const char* text;     // what trace show says about it
  const char* kind;     // the same in --json
  bool generator_sees;  // whether the generator's own trace shows it too
  int failed_calls;     // the library copes with noise: the call succeeds
};

ktsim::Faults Silent() {
  ktsim::Faults faults;
  faults.silent = true;
  return faults;
}

ktsim::Faults Noisy() {
  ktsim::Faults faults;
  faults.noise = true;
  return faults;
}

ktsim::Faults WrongAck() {
  ktsim::Faults faults;
  faults.ackByte = 'P';
  return faults;
}

TEST_F(TraceShow, ExplainsTimeOutsNoiseAndWrongAcknowledgements) {
  const FaultCase cases[] = {
      {"time-out", Silent(), {"status"}, "time-out: no byte for ", "timeout", false, 1},
      {"noise",
       Noisy(),
       {"status"},
       "34 bytes before the reply: \\r\\n\\x02 line noise",
       "noise",
       true,
       0},
      {"wrong acknowledgement",
       WrongAck(),
       {"reset"},
       "wrong acknowledgement P (expected \\x11)",
       "wrong_acknowledgement",
       true,
       1},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [tool, generator] = Traced(c.faults, c.command);
    const ToolResult shown = Run({"trace", "show", tool});
    EXPECT_EQ(shown.exit_code, 0) << shown.err;
    EXPECT_THAT(shown.out, HasSubstr(c.text));
    EXPECT_THAT(shown.out, HasSubstr("failed calls: " + std::to_string(c.failed_calls)));
    EXPECT_EQ(shown.out.find("(no answer from the RDS-coder)") != std::string::npos,
              c.failed_calls == 1);

    const ToolResult json = Run({"trace", "show", "--json", tool});
    ASSERT_EQ(json.exit_code, 0) << json.err;
    std::istringstream lines(json.out);
    std::string line;
    std::vector<nlohmann::json> objects;
    while (std::getline(lines, line)) {
      objects.push_back(nlohmann::json::parse(line));
    }
    ASSERT_GE(objects.size(), 2U);
    EXPECT_EQ(objects.back()["summary"]["failed_calls"], c.failed_calls);
    bool found = false;
    for (const auto& object : objects) {
      for (const auto& finding : object.value("unexpected", nlohmann::json::array())) {
        found = found || finding["kind"] == c.kind;
      }
    }
    EXPECT_TRUE(found) << json.out;

    const ToolResult other = Run({"trace", "show", generator});
    EXPECT_EQ(other.exit_code, 0) << other.err;
    EXPECT_THAT(other.out, HasSubstr("serving " + Simulator().path()));
    EXPECT_EQ(other.out.find(c.text) != std::string::npos, c.generator_sees) << other.out;
  }
}

TEST_F(TraceShow, SpeaksGermanAndSummarises) {
  const auto [tool, generator] = Traced({}, {"list"});
  const ToolResult shown = Run({"--lang", "de", "trace", "show", tool});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_THAT(shown.out, HasSubstr("Sitzung 1: library 1.0.0 pid "));
  EXPECT_THAT(shown.out, HasSubstr("KT_GetProgList -> 0 (kein Fehler)"));
  EXPECT_THAT(shown.out, HasSubstr("> LIST\\r\\n"));
  EXPECT_THAT(shown.out, HasSubstr("< 0 _ 0 0 0\\r\\nFREE=32768\\r\\n"));
  EXPECT_THAT(shown.out, HasSubstr("die 9600-Baud-Leitung braucht 30.2 ms für 29 Zeichen"));
  EXPECT_THAT(shown.out, HasSubstr("1 Kommandos, 0 mit Unerwartetem, fehlgeschlagene Aufrufe: 0"));
  EXPECT_THAT(shown.out, HasSubstr("langsamste Antwort: "));
}

TEST_F(TraceShow, TraceToStandardErrorAndUnwritableTraces) {
  const ToolResult traced = Run({"--trace", "-", "status"});
  EXPECT_EQ(traced.exit_code, 0);
  EXPECT_THAT(traced.err, HasSubstr(" # KT_GetState\n"));
  EXPECT_THAT(traced.err, HasSubstr(" > FLAGS\\r\\n\n"));

  // Asked for by name, a trace that cannot be written is an error and nothing is sent.
  Simulator().clearReceived();
  const ToolResult refused = Run({"--trace", dir_.path() + "/missing/x.trace", "reset"});
  EXPECT_EQ(refused.exit_code, 3);
  EXPECT_THAT(refused.err,
              HasSubstr("cannot write the trace to " + dir_.path() + "/missing/x.trace"));
  EXPECT_EQ(Simulator().received(), "");
}

// A tool stopped while it waits for a generator that does not answer leaves the command it
// waits for in the trace.
TEST_F(TraceShow, AToolStoppedWhileWaitingLeavesTheCommandBehind) {
  Restart(Silent());
  const std::string path = dir_.path() + "/stopped.trace";
  RunningTool tool({"-d", Simulator().path(), "--trace", path, "status"}, {{"LANG", "C.UTF-8"}});
  // The reply would time out after 2 s; the records are there long before.
  bool written = false;
  for (int i = 0; i < 150 && !written; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    written = TraceLines::Read(path).Bytes('>') == "FLAGS\r\n";
  }
  tool.Signal(SIGINT);
  EXPECT_EQ(tool.Wait(), 128 + SIGINT);
  EXPECT_TRUE(written);
  const std::vector<std::string> notes = TraceLines::Read(path).Notes();
  EXPECT_NE(std::find(notes.begin(), notes.end(), "KT_GetState"), notes.end());
}

// A call counts once however many commands it sent; two calls of one name count twice.
TEST_F(TraceShow, CountsEachFailedCallOnce) {
  const std::string path = dir_.path() + "/calls.trace";
  std::ofstream(path) << "0.000000 # trace library 1.0.0 pid 9 2027-01-01T00:00:00Z\n"
                         "0.000001 # KT_StoreProg\n"
                         "0.000002 > PROG 5 13 1 0 A \n"
                         "0.010000 < \\x11\n"
                         "0.010001 > 0A0B0C0D0E0F10111213141516\\r\\n\n"
                         "0.020000 > LIST\\r\\n\n"
                         "0.030000 < 5 A 0 2 13\\r\\n0 _ 0 0 0\\r\\nFREE=9\\r\\n\n"
                         "0.030001 # KT_StoreProg -> -7\n"
                         "1.000000 # KT_GetState\n"
                         "1.000001 > FLAGS\\r\\n\n"
                         "3.000000 # time-out after 2010 ms without a byte\n"
                         "3.000001 # KT_GetState -> -4\n"
                         "4.000000 # KT_GetState\n"
                         "4.000001 > FLAGS\\r\\n\n"
                         "6.000000 # time-out after 2010 ms without a byte\n"
                         "6.000001 # KT_GetState -> -4\n";
  const ToolResult shown = Run({"trace", "show", path});
  EXPECT_EQ(shown.exit_code, 0) << shown.err;
  EXPECT_THAT(shown.out, HasSubstr("5 commands, 2 with something unexpected, failed calls: 3"));
  EXPECT_THAT(shown.out, HasSubstr("KT_StoreProg -> -7 (The program slot was programmed faulty.)"));
  EXPECT_THAT(shown.out, HasSubstr("slowest answer: 10.0 ms (LIST at 0.020000 s)"));
}

TEST_F(TraceShow, RefusesWhatIsNoTrace) {
  const std::string empty = dir_.path() + "/empty.trace";
  std::ofstream(empty) << "no record here\n";
  const struct {
    std::string path;
    const char* message;
  } cases[] = {
      {dir_.path() + "/missing.trace", "cannot read"},
      {empty, "holds no trace records"},
      {"-", "- holds no trace records"},
  };
  for (const auto& c : cases) {
    const ToolResult shown = Run({"trace", "show", c.path});
    EXPECT_EQ(shown.exit_code, 3) << c.path;
    EXPECT_THAT(shown.err, HasSubstr(c.message)) << c.path;
  }
}

}  // namespace
