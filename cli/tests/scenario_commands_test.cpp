// scenario build, show and upload against the in-process simulated generator, whose
// transmission runs on a stopped clock that the tests move.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "independent_decoder.h"
#include "kt47200m_sim/sim_clock.h"
#include "seq_test_files.h"
#include "sim_fixture.h"

namespace {

// One RDS group is 104 bits and the data rate is 1187.5 bit/s, so a group lasts about 0.0876 s.
// Every expected time in these tests is a multiple of it: the 24 groups of kThreePhases last about
// 2.10 s.
constexpr double kGroupSeconds = 104.0 / 1187.5;

// Three phases of one 4-group pass each (the PS alone): 8, 4 and 12 group times.
constexpr const char* kThreePhases = R"(
pi = "D3C2"
ps = "TESTCAR"

[[phase]]
name = "One"
times = 2

[[phase]]
name = "Two"
ta = true
times = 1

[[phase]]
name = "Three"
pty = 5
times = 3
)";

// Each test writes a TOML description into dir_, runs the real tool against the simulator and then
// looks at both ends: the tool's output and exit code, and the generator's own slots through
// withGenerator. Tests about timing move clock_ with At and ask the tool with Watched which slot
// is on air, so no test has to wait for real transmission time.
class ScenarioCommands : public SimFixture {
 protected:
  ScenarioCommands() { UseStoppedClock(); }

  // Makes a new clock at 0 and hands it to the current generator. The generator and clock_ share
  // it, so advancing clock_ moves the transmission. A test that restarts the simulator and still
  // wants a stopped clock has to call this again.
  void UseStoppedClock() {
    clock_ = std::make_shared<ktsim::SimClock>(0.0);
    Simulator().withGenerator([this](ktsim::Generator& g) { g.setClock(clock_); });
  }
  // Moves the simulated time to `seconds` after the test began.
  void At(double seconds) { clock_->advance(seconds - clock_->now()); }

  // The slot on air as `kt47200m watch` reports it.
  int Watched() {
    // A count of 1 makes watch end after one report instead of running on. The exit code is
    // checked with EXPECT because ASSERT returns without a value, which a function returning int
    // cannot do.
    const ToolResult r = Run({"--json", "watch", "--count", "1"});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return nlohmann::json::parse(r.out).at("prog").get<int>();
  }
  // Reads the slot from the generator itself and not through the tool, so a fault in the tool's
  // own reading cannot hide a fault in its upload. The result is optional: check it before use
  // where the slot may be empty.
  std::optional<ktsim::Slot> SlotAt(int slot) {
    return Simulator().withGenerator([slot](ktsim::Generator& g) { return g.slot(slot); });
  }
  std::vector<int> Stored() {
    return Simulator().withGenerator([](ktsim::Generator& g) { return g.storedSlots(); });
  }

  ScratchDir dir_;
  // Shared with the generator. UseStoppedClock replaces the pointer, after which At counts from
  // the new clock's 0.
  std::shared_ptr<ktsim::SimClock> clock_;
};

TEST_F(ScenarioCommands, BuildWritesOneGroupFilePerPhaseAndTheIndex) {
  const std::string toml = dir_.Write("s.toml", kThreePhases);
  const ToolResult r =
      Run({"scenario", "build", toml, "-o", dir_.Path("out"), "--first-slot", "20", "--loop"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("out/phase-03.rds: 4 groups, 52 bytes"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("out/scenario.json: 3 phases"), std::string::npos) << r.out;
  const nlohmann::json index = nlohmann::json::parse(dir_.Read("out/scenario.json"));
  const int slots[] = {20, 21, 22};
  // With --loop the last phase points back to the first slot, hence 22 to 20. Without it the last
  // next would be 0, as the upload test expects.
  const int nexts[] = {21, 22, 20};
  const int times[] = {2, 1, 3};
  const char* names[] = {"One", "Two", "Three"};
  ASSERT_EQ(index.at("phases").size(), 3U);
  for (std::size_t i = 0; i < 3; ++i) {
    const nlohmann::json& p = index.at("phases").at(i);
    EXPECT_EQ(p.at("slot"), slots[i]);
    EXPECT_EQ(p.at("next"), nexts[i]);
    EXPECT_EQ(p.at("times"), times[i]);
    EXPECT_EQ(p.at("name"), names[i]);
    EXPECT_EQ(p.at("groups"), 4);
    // A pass is 4 groups, so the phases last 8, 4 and 12 group times, about 0.701, 0.350 and 1.051
    // s.
    EXPECT_NEAR(p.at("seconds").get<double>(), 4 * times[i] * kGroupSeconds, 1e-3);
    const std::string bytes = dir_.Read("out/" + p.at("file").get<std::string>());
    // 4 groups of 13 bytes make 52. This has to be an ASSERT, since the decoder below is told to
    // read 4 groups from the buffer whatever its real size.
    ASSERT_EQ(bytes.size(), 52U);
    const rds_test::Decoded d =
        rds_test::DecodeGroups(reinterpret_cast<const unsigned char*>(bytes.data()), 4);
    // The seven characters of TESTCAR are padded with a space to the eight that a PS always has.
    EXPECT_EQ(d.ps, "TESTCAR ");
    // Only the second phase carries the announcement flag and only the third the programme type.
    // Phase three showing 0 for TA proves that a phase's keys change the top level for that phase
    // alone and do not carry over into the next one.
    EXPECT_EQ(d.ta, (std::set<unsigned>{i == 1 ? 1U : 0U}));
    EXPECT_EQ(d.pty, (std::set<unsigned>{i == 2 ? 5U : 0U}));
    EXPECT_EQ(d.check_errors, 0);
  }
  EXPECT_EQ(index.at("loop"), true);
  EXPECT_NEAR(index.at("seconds").get<double>(), 24 * kGroupSeconds, 1e-3);
}

TEST_F(ScenarioCommands, ShowPrintsTheTimeline) {
  const std::string toml = dir_.Write("s.toml", kThreePhases);
  const ToolResult r = Run({"scenario", "show", toml, "--first-slot", "5"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The whole table is compared, so column widths count too. The boundaries lie at 8, 12 and 24
  // group times, which are 0.701, 1.051 and 2.102 s and print as 0.7, 1.1 and 2.1. Rounding
  // happens only on printing: adding up rounded durations would drift.
  EXPECT_EQ(r.out,
            " phase   slot  name        start s      end s      passes  changes\n"
            "     1      5  One             0.0        0.7           2  (the top level)\n"
            "     2      6  Two             0.7        1.1           1  ta = true\n"
            "     3      7  Three           1.1        2.1           3  pty = 5\n"
            "then programs off at 2.1 s\n");
  const ToolResult german =
      Run({"--lang", "de", "scenario", "show", toml, "--first-slot", "5", "--loop"});
  EXPECT_NE(german.out.find("dann wieder Platz 5: eine Runde dauert 2.1 s"), std::string::npos)
      << german.out;
  const ToolResult json = Run({"--json", "scenario", "show", toml});
  ASSERT_EQ(json.exit_code, 0) << json.err;
  const nlohmann::json doc = nlohmann::json::parse(json.out);
  EXPECT_EQ(doc.at("phases").at(1).at("changes"), nlohmann::json::array({"ta = true"}));
  // JSON carries the unrounded start, 12 group times or about 1.051 s. The table's 1.1 would miss
  // the tolerance of 0.001.
  EXPECT_NEAR(doc.at("phases").at(2).at("start").get<double>(), 12 * kGroupSeconds, 1e-3);
}

TEST_F(ScenarioCommands, FaultsAreWordedWithTheFileThePhaseAndTheKey) {
  struct Case {
    const char* toml;
    const char* lang;
    const char* message;
  };
  // Phases are counted from 1 in the messages. The first description appears in both languages to
  // show that the sentence is translated while the keys times and seconds stay as written in the
  // file. The doubled backslash in the third name reaches the TOML parser as an escape, which
  // yields a real control character, and the message must print it as \x1B and not send it raw to
  // the terminal. Some messages are only beginnings, because the test searches for them within the
  // output.
  const Case cases[] = {
      {"pi = 1\n[[phase]]\ntimes = 1\nseconds = 2", "en",
       "bad.toml: phase[1]: give times or seconds, not both"},
      {"pi = 1\n[[phase]]\ntimes = 1\nseconds = 2", "de",
       "bad.toml: phase[1]: times oder seconds angeben, nicht beides"},
      {"pi = 1\n[[phase]]\nname = \"a\\u001bb\"\ntimes = 1", "en",
       "bad.toml: phase[1].name: expected a program name of at most 8 characters without "
       "control characters, found \"a\\x1Bb\""},
      {"pi = 1\n[[phase]]\ntimes = 100", "de", "bad.toml: phase[1].times: 100 "},
      {"pi = 1\n[[phase]]\nrt = 5\ntimes = 1", "en", "bad.toml: phase[1].rt: expected a text"},
      {"pi = 1", "en", "bad.toml: phase: missing: a scenario needs at least one [[phase]] table"},
  };
  for (const Case& c : cases) {
    const std::string toml = dir_.Write("bad.toml", c.toml);
    const ToolResult r = Run({"--lang", c.lang, "scenario", "show", toml});
    // Every fault in a description ends with the same exit code, whatever the language or key, so
    // scripts can rely on 3.
    EXPECT_EQ(r.exit_code, 3) << c.toml;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(ScenarioCommands, AnUploadedScenarioIsTransmittedInOrderWithItsTiming) {
  const std::string toml = dir_.Write("s.toml", kThreePhases);
  // Built with the same first slot as the upload below, so that the files can serve as the
  // reference for the slots' contents.
  ASSERT_EQ(Run({"scenario", "build", toml, "-o", dir_.Path("out"), "--first-slot", "5"}).exit_code,
            0);
  const ToolResult r = Run({"scenario", "upload", toml, "--first-slot", "5"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("slot 5 on air: 3 phases, 2.1 s"), std::string::npos) << r.out;
  // The slots hold what build wrote, chained by next.
  const int nexts[] = {6, 7, 0};
  const int times[] = {2, 1, 3};
  for (int i = 0; i < 3; ++i) {
    const std::optional<ktsim::Slot> slot = SlotAt(5 + i);
    // An ASSERT, since the lines below dereference the slot. The message gives the number of the
    // slot that is missing.
    ASSERT_TRUE(slot) << 5 + i;
    EXPECT_EQ(slot->next, nexts[i]);
    EXPECT_EQ(slot->times, times[i]);
    const std::string built = dir_.Read("out/phase-0" + std::to_string(i + 1) + ".rds");
    // The stored bytes are compared with the file byte for byte, so build and upload must produce
    // identical groups from one description.
    EXPECT_EQ(std::string(slot->data.begin(), slot->data.end()), built);
  }
  // One group time past each boundary, and one before it.
  const double g = kGroupSeconds;
  // The phases change at 8, 12 and 24 group times. Most moments lie half a group from a boundary,
  // so rounding in the clock cannot tip the result: 11.5 is still slot 6 and 12.5 is slot 7. From
  // 24 on the chain has ended and 0 means no program, which must still hold at 1000 s. The list is
  // in ascending order, so each At moves the clock forward.
  const std::vector<std::pair<double, int>> moments = {{0.0, 5},      {7 * g, 5},    {8.5 * g, 6},
                                                       {11.5 * g, 6}, {12.5 * g, 7}, {23.5 * g, 7},
                                                       {24.5 * g, 0}, {1000.0, 0}};
  for (const auto& [seconds, slot] : moments) {
    At(seconds);
    EXPECT_EQ(Watched(), slot) << "at " << seconds << " s";
  }
}

TEST_F(ScenarioCommands, ALoopingScenarioStartsOverAfterItsLastPhase) {
  const std::string toml = dir_.Write("s.toml", kThreePhases);
  ASSERT_EQ(Run({"scenario", "upload", toml, "--first-slot", "40", "--loop"}).exit_code, 0);
  EXPECT_EQ(SlotAt(42)->next, 40);
  const double g = kGroupSeconds;
  const double round = 24 * g;
  // A round is 24 group times. 24.5 is therefore half a group into the second round and back in
  // slot 40, while 8.5 and 12.5 past the start of a round fall into slots 41 and 42. The moments
  // after 100 rounds, some 210 s, would show an error that adds up from round to round.
  const std::vector<std::pair<double, int>> moments = {{24.5 * g, 40},
                                                       {round + 8.5 * g, 41},
                                                       {100 * round + 12.5 * g, 42},
                                                       {100 * round + 24.5 * g, 40}};
  for (const auto& [seconds, slot] : moments) {
    At(seconds);
    EXPECT_EQ(Watched(), slot) << "at " << seconds << " s";
  }
}

struct Refusal {
  const char* name;
  const char* toml;
  std::vector<std::string> options;
  // The generator's size in bytes, passed to Restart before the case runs.
  int memory;
  int exit_code;
  const char* message;
};

TEST_F(ScenarioCommands, ABadScenarioIsRefusedBeforeAnythingIsStored) {
  // Each case fails for a different reason, and all of them must be noticed before phase one is
  // sent. The unknown key sits in the second phase on purpose, so checking phase by phase while
  // uploading would fail here. Starting at 62, three phases would need slot 64. The memory is 13 *
  // 4 * 3 - 1 = 155 bytes, one short of the 156 needed; that is the generator's state and not a
  // fault in the file, hence 15 and not 3. With times = 0 the last phase never ends, so its next
  // could never take effect.
  const Refusal cases[] = {
      {"unknown key",
       "pi = 1\n[[phase]]\ntimes = 1\n[[phase]]\ncolour = 1\ntimes = 1",
       {},
       32768,
       3,
       "phase[2].colour: unknown key"},
      {"beyond slot 63",
       kThreePhases,
       {"--first-slot", "62"},
       32768,
       3,
       "--first-slot 62: 3 phases need slots 62 to 64, but the last slot is 63"},
      {"too little memory",
       kThreePhases,
       {},
       13 * 4 * 3 - 1,
       15,
       "the phases need 156 bytes, the generator has 155 bytes free; nothing was sent"},
      {"loop after an endless phase",
       "pi = 1\n[[phase]]\ntimes = 0",
       {"--loop"},
       32768,
       3,
       "--loop: the last phase runs endlessly"},
  };
  for (const Refusal& c : cases) {
    Restart({}, c.memory);
    const std::string toml = dir_.Write("bad.toml", c.toml);
    std::vector<std::string> args = {"scenario", "upload", toml};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // Cases that don't choose a first slot get slot 1. Only the first option is looked at, so a
    // case that gives --first-slot must put it first. The empty check has to come before front(),
    // which is undefined on an empty vector.
    if (c.options.empty() || c.options.front() != "--first-slot") {
      args.insert(args.end(), {"--first-slot", "1"});
    }
    const ToolResult r = Run(args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
    // At most the directory was listed: no upload header, no selection.
    EXPECT_EQ(Simulator().received().find("PROG"), std::string::npos) << c.name;
    EXPECT_TRUE(Stored().empty()) << c.name;
  }
}

TEST_F(ScenarioCommands, OccupiedSlotsAreKeptUnlessReplaced) {
  // 500 groups of 13 bytes, 6500 in all, far more than the scenario's 156. The size matters for
  // the second half of the test.
  ktsim::Slot old{"OLD", 1, 0, std::vector<std::uint8_t>(std::size_t{13} * 500, 0x5A)};
  ASSERT_EQ(Simulator().withGenerator([&](ktsim::Generator& g) { return g.store(6, old); }),
            ktsim::StoreResult::Stored);
  const std::string toml = dir_.Write("s.toml", kThreePhases);
  const ToolResult kept = Run({"scenario", "upload", toml, "--first-slot", "5"});
  EXPECT_EQ(kept.exit_code, 3);
  EXPECT_NE(kept.err.find("slots 6 hold programs already; delete them or give --replace"),
            std::string::npos)
      << kept.err;
  // Slot 6 lies in the middle of the range 5 to 7. That 5 and 7 stayed empty shows that the whole
  // range is checked before the first phase is stored.
  EXPECT_EQ(Stored(), (std::vector<int>{6}));
  // The replaced program's bytes count as free: the memory holds the old one or the scenario.
  Restart({}, 13 * 500);
  UseStoppedClock();
  ASSERT_EQ(Simulator().withGenerator([&](ktsim::Generator& g) { return g.store(6, old); }),
            ktsim::StoreResult::Stored);
  const ToolResult replaced = Run({"scenario", "upload", toml, "--first-slot", "5", "--replace"});
  ASSERT_EQ(replaced.exit_code, 0) << replaced.err;
  EXPECT_EQ(Stored(), (std::vector<int>{5, 6, 7}));
  // Slot 6 was occupied before as well, so its number alone proves nothing; the name shows that
  // the second phase took the old program's place.
  EXPECT_EQ(SlotAt(6)->name, "Two");
}

TEST_F(ScenarioCommands, AFailedUploadTakesBackWhatItStored) {
  ktsim::Faults faults;
  faults.storeDiffers = true;  // every slot ends up with times one higher than sent
  Restart(faults);
  const std::string toml = dir_.Write("s.toml", kThreePhases);
  const ToolResult r = Run({"scenario", "upload", toml, "--first-slot", "5"});
  EXPECT_EQ(r.exit_code, 17) << r.err;
  // The closing parenthesis is part of the check: only slot 5 is listed, so the upload stopped at
  // the first phase that differed and did not go on to slots 6 and 7.
  EXPECT_NE(r.err.find("deleted again (slots 5)"), std::string::npos) << r.err;
  EXPECT_TRUE(Stored().empty());
  // Program 0 means that nothing is on air: a failed upload must not leave a deleted slot
  // selected.
  EXPECT_EQ(Simulator().withGenerator([](ktsim::Generator& g) { return g.program(); }), 0);
}

TEST_F(ScenarioCommands, CtrlCFinishesThePhaseUnderWayAndTakesBackWhatWasStored) {
  ktsim::Faults paced;
  paced.paced = true;  // each phase takes a few tenths of a second on the line
  Restart(paced);
  const std::string toml = dir_.Write("s.toml", kThreePhases);
  // Runs in the background, because the test has to act while the upload is still going on.
  RunningTool tool({"-d", Simulator().path(), "scenario", "upload", toml, "--first-slot", "5"},
                   {{"LANG", "C.UTF-8"}});
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits until the header of the first phase has reached the generator, so that the signal
  // arrives in the middle of that phase. The deadline keeps a tool that never sends it from
  // hanging the test.
  while (Simulator().received().find("PROG 5 ") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  tool.Signal(SIGINT);
  // The three lines are read in the order they must appear: the promise to finish the phase, the
  // interruption, then what was deleted again.
  EXPECT_NE(tool.ReadErrorLine().find("finishing the upload first"), std::string::npos);
  EXPECT_EQ(tool.ReadErrorLine(), "kt47200m: interrupted");
  // The list is left open after 5, so the check also holds if further slots were stored before the
  // tool stopped.
  EXPECT_NE(tool.ReadErrorLine().find("kt47200m: what this upload stored was deleted again "
                                      "(slots 5"),
            std::string::npos);
  // The shell's convention for a process ended by a signal: 128 plus 2 for SIGINT, so 130.
  EXPECT_EQ(tool.Wait(), 128 + SIGINT);
  ASSERT_TRUE(Simulator().settle());
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(Simulator().withGenerator([](ktsim::Generator& g) { return g.program(); }), 0);
}

TEST_F(ScenarioCommands, JsonReportsWhatWasStored) {
  const std::string toml = dir_.Write("s.toml", kThreePhases);
  const ToolResult r = Run({"--json", "scenario", "upload", toml, "--first-slot", "5", "--loop"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const nlohmann::json report = nlohmann::json::parse(r.out);
  EXPECT_EQ(report.at("first_slot"), 5);
  // The loop shows in the report as well: the third phase, in slot 7, leads back to slot 5.
  EXPECT_EQ(report.at("phases").at(2).at("next"), 5);
  EXPECT_EQ(report.at("phases").at(1).at("name"), "Two");
}

TEST_F(ScenarioCommands, OneProgressBarCoversTheWholeUpload) {
  const std::string toml = dir_.Write("s.toml", kThreePhases);
  const ToolResult r = RunToolOnTerminal(
      {"-d", Simulator().path(), "scenario", "upload", toml, "--first-slot", "5"}, {{"LANG", "C"}});
  ASSERT_EQ(r.exit_code, 0) << r.out;
  const std::string full = "[####################] 100 %";
  const std::size_t at = r.out.find(full);
  ASSERT_NE(at, std::string::npos) << r.out;
  // The full bar may appear only once. A bar for each phase would reach 100 % three times.
  EXPECT_EQ(r.out.find(full, at + 1), std::string::npos) << r.out;
  EXPECT_LT(at, r.out.find("phase 1 'One' stored in slot 5")) << r.out;
}

// Every example builds, shows and uploads.
TEST_F(ScenarioCommands, TheExamplesBuildShowAndUpload) {
  // Counts the scenarios that were really tried. Without the check at the end, a wrong directory
  // or a filter that skips everything would let the test pass with no work done.
  int seen = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(KT_EXAMPLES_DIR) + "/scenarios")) {
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (entry.path().extension() != ".toml" || text.find("[[phase]]") == std::string::npos) {
      continue;  // a description for seq build
    }
    ++seen;
    // A fresh simulator for each file, so the slots from 10 on are empty and an earlier example
    // cannot cause a refusal without --replace.
    Restart({});
    const std::string file = entry.path().string();
    const ToolResult built = Run({"scenario", "build", file, "-o", dir_.Path("ex")});
    EXPECT_EQ(built.exit_code, 0) << file << ": " << built.err;
    const ToolResult shown = Run({"scenario", "show", file});
    EXPECT_EQ(shown.exit_code, 0) << file << ": " << shown.err;
    // The first row of the table: phase 1 in slot 1, which is the first slot when none is given.
    EXPECT_NE(shown.out.find("     1      1  "), std::string::npos) << shown.out;
    const ToolResult uploaded = Run({"scenario", "upload", file, "--first-slot", "10", "--loop"});
    EXPECT_EQ(uploaded.exit_code, 0) << file << ": " << uploaded.err;
    EXPECT_EQ(Simulator().withGenerator([](ktsim::Generator& g) { return g.program(); }), 10)
        << file;
  }
  EXPECT_GE(seen, 4);
}

// The RT+ example: each song's tags mark its title and artist, and the toggle flips at the
// second song, as `seq show` decodes the phases' files.
TEST_F(ScenarioCommands, TheRtPlusExampleTagsEachSongAndFlipsTheToggle) {
  const std::string file = std::string(KT_EXAMPLES_DIR) + "/scenarios/rtplus-song-change.toml";
  ASSERT_EQ(Run({"scenario", "build", file, "-o", dir_.Path("rt")}).exit_code, 0);
  struct Expected {
    const char* file;
    bool running;
    bool toggle;
    std::vector<std::string> texts;
  };
  // The toggle tells a receiver that a new item has begun. It stays as it was in the second phase,
  // where no item is running and only the station name is tagged, and changes with the second
  // song.
  const Expected phases[] = {
      {"phase-01.rds", true, false, {"Bohemian Rhapsody", "Queen"}},
      {"phase-02.rds", false, false, {"POPWELLE"}},
      {"phase-03.rds", true, true, {"Yellow Submarine", "The Beatles"}},
  };
  for (const Expected& e : phases) {
    const ToolResult shown = Run({"--json", "seq", "show", dir_.Path(std::string("rt/") + e.file)});
    ASSERT_EQ(shown.exit_code, 0) << shown.err;
    const nlohmann::json rtplus = nlohmann::json::parse(shown.out).at("summary").at("rtplus");
    EXPECT_EQ(rtplus.at("running"), e.running) << e.file;
    EXPECT_EQ(rtplus.at("toggle"), e.toggle) << e.file;
    std::vector<std::string> texts;
    for (const nlohmann::json& tag : rtplus.at("tags")) {
      texts.push_back(tag.at("text").get<std::string>());
    }
    EXPECT_EQ(texts, e.texts) << e.file;
  }
}

// The TMC example as a receiver gets it from the stored slots: the system information
// throughout, the jam during the announcement, then a cancellation that names the jam's
// location and direction, and the chain from the one to the next.
TEST_F(ScenarioCommands, TheTmcExampleCancelsTheJamItAnnounced) {
  const std::string file = std::string(KT_EXAMPLES_DIR) + "/scenarios/tmc-jam-cancellation.toml";
  ASSERT_EQ(Run({"scenario", "upload", file, "--first-slot", "20"}).exit_code, 0);
  using Message = rds_test::Decoded::TmcMessage;
  Message jam;
  jam.event = 101;
  jam.location = 12345;
  jam.extent = 2;
  jam.negative = 1;
  jam.duration = 2;
  jam.groups = 1;
  // Copied from the jam so that location, extent and direction agree by construction; only the
  // event and the duration differ. A receiver can match a cancellation to its message only through
  // these shared fields.
  Message cancel = jam;
  cancel.event = 128;
  cancel.duration = 0;
  struct Expected {
    int next;
    unsigned ta;
    std::vector<Message> messages;  // each as sent, repeats included
  };
  // Each message is expected twice in a row, as it is repeated on air. The first phase has no
  // messages, and TA is set only while the jam is announced.
  const Expected phases[] = {
      {21, 0, {}},
      {22, 1, {jam, jam}},
      {0, 0, {cancel, cancel}},
  };
  for (int i = 0; i < 3; ++i) {
    const std::optional<ktsim::Slot> slot = SlotAt(20 + i);
    ASSERT_TRUE(slot) << 20 + i;
    EXPECT_EQ(slot->next, phases[i].next);
    const rds_test::Decoded d =
        rds_test::DecodeGroups(slot->data.data(), static_cast<int>(slot->data.size() / 13));
    EXPECT_EQ(d.check_errors, 0);
    // 0xCD46 is the application identification of TMC. The group type is coded as the number times
    // two plus the version, so 8A gives 16. Because at() throws on a missing key, this also fails
    // if a phase does not announce the application at all.
    EXPECT_EQ(d.oda.at(0xCD46)[0], 16U) << 20 + i;  // 8A
    EXPECT_EQ(d.ta, std::set<unsigned>{phases[i].ta}) << 20 + i;
    EXPECT_EQ(d.tmc, phases[i].messages) << 20 + i;
  }
}

}  // namespace
