/*
 * Checks command-line parsing and the usage text as plain function calls, without starting a
 * simulator. Each test hands parseCliOptions a list of arguments, without a program name, and
 * looks at the result it returns: an error text, empty on success, beside the options as filled
 * in. The tests go from defaults through single flags, value forms and range edges to rejected
 * command lines, and end with the multiplex settings and the help text. Error messages are
 * compared whole, so rewording one in the parser means changing its row here too.
 */
#include "kt47200m_sim/cli_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ktsim {
namespace {

// An empty argument list is valid input, and these values are the baseline for the other tests: a
// fault is seen to be set only because it starts out off, and 0x11 is the acknowledgement byte
// when --ack-byte is absent.
TEST(CliOptionsTest, NoArgumentsGiveAWellBehavedGenerator) {
  const CliParseResult result = parseCliOptions({});
  EXPECT_EQ(result.error, "");
  EXPECT_FALSE(result.options.help);
  EXPECT_EQ(result.options.linkPath, "");
  EXPECT_EQ(result.options.tracePath, "");
  EXPECT_EQ(result.options.memoryBytes, 32768);
  EXPECT_FALSE(result.options.faults.silent);
  EXPECT_EQ(result.options.faults.ackByte, 0x11);
}

// Parses each flag alone in a fresh call, then checks that the other fields in the table stayed
// false. A flag wired to the wrong field, or to two of them, therefore fails.
TEST(CliOptionsTest, EachFlagSetsItsFault) {
  struct Case {
    std::string flag;
    // A pointer to member lets a table row name the field its flag controls, so one loop can read
    // any of them from a result.
    bool Faults::*field;
  };
  // Only flags listed here are covered, so a new on/off fault needs its own row. Each field may
  // appear once: the inner loop recognises a flag's own row by its field.
  const std::vector<Case> cases = {
      {"--silent", &Faults::silent},
      {"--noise", &Faults::noise},
      {"--keep-after-delete", &Faults::keepAfterDelete},
      {"--ignore-settings", &Faults::ignoreSettings},
      {"--store-differs", &Faults::storeDiffers},
      {"--both-carriers", &Faults::bothCarriersActive},
      {"--freq-out-of-range", &Faults::freqOutOfRange},
      {"--missing-keywords", &Faults::missingKeywords},
      {"--paced", &Faults::paced},
  };
  for (const Case& c : cases) {
    const CliParseResult result = parseCliOptions({c.flag});
    EXPECT_EQ(result.error, "") << c.flag;
    EXPECT_TRUE(result.options.faults.*(c.field)) << c.flag;
    for (const Case& other : cases) {
      // Skips the field that was just set; with --paced, for example, the eight remaining fields
      // must be false.
      if (other.field != c.field) {
        EXPECT_FALSE(result.options.faults.*(other.field)) << c.flag << " set " << other.flag;
      }
    }
  }
}

TEST(CliOptionsTest, ValuesAreTakenSeparatelyOrAfterEquals) {
  // Mixes both ways of giving a value in one call, so taking the next argument as a value must not
  // upset the options after it. The acknowledgement byte is given in hexadecimal, --trace accepts
  // a lone dash as its value, and --help does not end parsing, since --trace comes after it and
  // still counts.
  const CliParseResult result =
      parseCliOptions({"--link", "/tmp/com1", "--ack-byte=0x50", "--list-cut", "2", "--memory=4096",
                       "--help", "--trace=-"});
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(result.options.linkPath, "/tmp/com1");
  EXPECT_EQ(result.options.tracePath, "-");
  EXPECT_EQ(result.options.faults.ackByte, 0x50);
  EXPECT_EQ(result.options.faults.listCutAfter, 2);
  EXPECT_EQ(result.options.memoryBytes, 4096);
  EXPECT_TRUE(result.options.help);
}

TEST(CliOptionsTest, InformationOptionsAndTheEndOfOptions) {
  EXPECT_TRUE(parseCliOptions({"-h"}).options.help);
  EXPECT_FALSE(parseCliOptions({"-h"}).options.version);
  EXPECT_TRUE(parseCliOptions({"--version"}).options.version);
  EXPECT_FALSE(parseCliOptions({"--version"}).options.help);
  // The double dash ends the options without being an error itself, and what came before it keeps
  // its effect. An argument after it is rejected, as the table of bad command lines shows.
  const CliParseResult ended = parseCliOptions({"--silent", "--"});
  EXPECT_EQ(ended.error, "");
  EXPECT_TRUE(ended.options.faults.silent);
  EXPECT_FALSE(ended.options.help);
}

TEST(CliOptionsTest, NetworkOptionsChooseTheProtocol) {
  EXPECT_FALSE(parseCliOptions({}).options.network.has_value());
  const CliParseResult tcp = parseCliOptions({"--tcp", "[::1]:0"});
  // Must be an ASSERT: the next lines dereference the optional, which is undefined when it is
  // empty. The parser's error is printed to tell why.
  ASSERT_TRUE(tcp.options.network.has_value()) << tcp.error;
  // The address is kept as written, with its brackets and port 0; parsing does not replace the 0
  // by a real port.
  EXPECT_EQ(tcp.options.network->address, "[::1]:0");
  EXPECT_EQ(tcp.options.network->protocol, NetworkProtocol::Raw);
  const CliParseResult telnet = parseCliOptions({"--rfc2217=localhost:2217", "--paced"});
  ASSERT_TRUE(telnet.options.network.has_value()) << telnet.error;
  EXPECT_EQ(telnet.options.network->address, "localhost:2217");
  EXPECT_EQ(telnet.options.network->protocol, NetworkProtocol::Rfc2217);
  EXPECT_TRUE(telnet.options.faults.paced);
}

TEST(CliOptionsTest, RangeEdgesAreAccepted) {
  // Zero differs from the default 0x11, so this also shows that a given 0 is stored and not
  // mistaken for an absent value.
  EXPECT_EQ(parseCliOptions({"--ack-byte", "0"}).options.faults.ackByte, 0);
  EXPECT_EQ(parseCliOptions({"--ack-byte", "255"}).options.faults.ackByte, 255);
  EXPECT_EQ(parseCliOptions({"--list-cut", "0"}).options.faults.listCutAfter, 0);
  EXPECT_EQ(parseCliOptions({"--memory", "0"}).options.memoryBytes, 0);
  // The upper limit is 16 * 1024 * 1024 bytes and is itself allowed.
  EXPECT_EQ(parseCliOptions({"--memory", "16777216"}).options.memoryBytes, 16777216);
  EXPECT_EQ(parseCliOptions({}).options.clockSpeed, 1);
  EXPECT_EQ(parseCliOptions({"--clock-speed", "1000000"}).options.clockSpeed, 1000000);
  // Both names of the one clock speed, alone or agreeing.
  EXPECT_EQ(parseCliOptions({"--mpx-speed", "1000000"}).options.clockSpeed, 1000000);
  // Giving both names is accepted only because the values agree; 50 with 1 is an error in the next
  // test.
  const CliParseResult both =
      parseCliOptions({"--mpx", "-", "--clock-speed", "50", "--mpx-speed=50"});
  EXPECT_EQ(both.error, "");
  EXPECT_EQ(both.options.clockSpeed, 50);
}

TEST(CliOptionsTest, BadCommandLinesAreReported) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Some rows differ only slightly on purpose. An empty value after an equals sign counts as
  // missing, while a separate empty argument is a value that is then refused as a path or file.
  // Twenty nines exceed 64 bits and must give the ordinary range message, not a wrapped number.
  // With pilot=0.2 the sum of 1.11 includes the default levels, which contribute the other 0.91.
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"stray"}, "unknown option stray"},
      {{"--link"}, "option --link needs a value"},
      {{"--link="}, "option --link needs a value"},
      {{"--link", ""}, "option --link needs a path"},
      {{"--trace"}, "option --trace needs a value"},
      {{"--trace", ""}, "option --trace needs a file"},
      {{"--memory"}, "option --memory needs a value"},
      {{"--silent=1"}, "option --silent takes no value"},
      {{"--help=yes"}, "option --help takes no value"},
      {{"--version=1"}, "option --version takes no value"},
      {{"-x"}, "unknown option -x"},
      {{"--", "--help"}, "unexpected argument --help"},
      {{"--", "stray"}, "unexpected argument stray"},
      {{"--tcp"}, "option --tcp needs a value"},
      {{"--tcp", "::1:80"},
       "option --tcp needs HOST:PORT (an IPv6 address in brackets), not '::1:80'"},
      {{"--rfc2217", "host"},
       "option --rfc2217 needs HOST:PORT (an IPv6 address in brackets), not 'host'"},
      // The grammar of network device strings: no leading zeros, no path, a real IPv6 address.
      {{"--tcp", "host:080"},
       "option --tcp needs HOST:PORT (an IPv6 address in brackets), not 'host:080'"},
      {{"--tcp", "ho/st:80"},
       "option --tcp needs HOST:PORT (an IPv6 address in brackets), not 'ho/st:80'"},
      {{"--tcp", "[rack-7]:80"},
       "option --tcp needs HOST:PORT (an IPv6 address in brackets), not '[rack-7]:80'"},
      {{"--tcp", "a:1", "--tcp", "b:2"}, "only one of --tcp and --rfc2217 may be given"},
      // The multiplex output's options.
      {{"--rate", "228000"}, "option --rate needs --mpx"},
      {{"--level", "pilot=0.1"}, "option --level needs --mpx"},
      {{"--mpx", ""}, "option --mpx needs a file name or -"},
      {{"--mpx", "-", "--rate", "96000"},
       "option --rate needs a sample rate from 120000 to 2000000 Hz, not '96000'"},
      {{"--mpx", "-", "--mpx-speed", "0"},
       "option --mpx-speed needs a number from 1 to 1000000, not '0'"},
      {{"--mpx", "-", "--mpx-speed", "12.5"},
       "option --mpx-speed needs a number from 1 to 1000000, not '12.5'"},
      {{"--mpx-speed", "1000001"},
       "option --mpx-speed needs a number from 1 to 1000000, not '1000001'"},
      {{"--mpx", "-", "--mpx-speed", "50", "--clock-speed", "1"},
       "options --clock-speed and --mpx-speed set the same clock; give one, or both with the "
       "same value, not '1' and '50'"},
      {{"--mpx", "-", "--mpx-audio", "-"}, "option --mpx-audio needs a file name"},
      {{"--mpx", "a.wav", "--mpx-audio", "a.wav"},
       "options --mpx and --mpx-audio need two different files"},
      {{"--mpx", "-", "--pre-emphasis", "25"},
       "option --pre-emphasis needs 50, 75 or off, not '25'"},
      {{"--mpx", "-", "--ari-area", "G"}, "option --ari-area needs a letter from A to F, not 'G'"},
      {{"--mpx", "-", "--level", "bass=0.1"},
       "option --level needs pilot, rds, ari or tones = a fraction from 0 to 1, not 'bass=0.1'"},
      {{"--mpx", "-", "--level", "pilot=0.2"},
       "--level: the levels add up to 1.11, more than full deviation (1)"},
      {{"--tcp", "a:1", "--rfc2217", "b:2"}, "only one of --tcp and --rfc2217 may be given"},
      {{"--link", "/tmp/com1", "--tcp", "a:1"}, "--link makes no sense with --tcp or --rfc2217"},
      {{"--ack-byte", "256"}, "option --ack-byte needs a number from 0 to 255, not '256'"},
      {{"--ack-byte", "-1"}, "option --ack-byte needs a number from 0 to 255, not '-1'"},
      {{"--ack-byte", "x"}, "option --ack-byte needs a number from 0 to 255, not 'x'"},
      {{"--list-cut", "64"}, "option --list-cut needs a number from 0 to 63, not '64'"},
      {{"--clock-speed", "0"}, "option --clock-speed needs a number from 1 to 1000000, not '0'"},
      {{"--memory", "12k"}, "option --memory needs a number from 0 to 16777216, not '12k'"},
      {{"--memory", ""}, "option --memory needs a number from 0 to 16777216, not ''"},
      {{"--memory", "99999999999999999999"},
       "option --memory needs a number from 0 to 16777216, not '99999999999999999999'"},
  };
  for (const Case& c : cases) {
    // Every row needs at least one argument, because front() on an empty vector is undefined.
    EXPECT_EQ(parseCliOptions(c.args).error, c.error) << c.args.front();
  }
}

TEST(CliOptionsTest, MultiplexOutputTakesItsSettings) {
  const CliParseResult plain = parseCliOptions({});
  EXPECT_FALSE(plain.options.mpx.has_value());
  // The area letter is given in lower case and still selects area D. The option --level may be
  // repeated, each time changing one level and keeping those set before.
  const CliParseResult parsed = parseCliOptions(
      {"--mpx", "out.wav", "--rate=171000", "--mpx-speed", "12", "--mpx-audio", "ext.wav",
       "--pre-emphasis", "75", "--ari-area", "d", "--level", "tones=0.7", "--level", "pilot=0.08"});
  ASSERT_EQ(parsed.error, "");
  ASSERT_TRUE(parsed.options.mpx.has_value());
  // Refers into the parsed result, which has to outlive it.
  const MpxOutput& mpx = *parsed.options.mpx;
  EXPECT_EQ(mpx.path, "out.wav");
  EXPECT_EQ(mpx.audioPath, "ext.wav");
  EXPECT_EQ(mpx.plan.rate, 171000);
  EXPECT_EQ(parsed.options.clockSpeed, 12);  // the signal runs on the generator's clock
  EXPECT_EQ(mpx.plan.emphasis, mpx::PreEmphasis::k75us);
  EXPECT_EQ(mpx.plan.area, mpx::AriArea::kD);
  EXPECT_DOUBLE_EQ(mpx.plan.levels.tones, 0.7);
  EXPECT_DOUBLE_EQ(mpx.plan.levels.pilot, 0.08);
  // Compared with a default-constructed Levels rather than a number, so the default can change
  // without touching this test.
  EXPECT_DOUBLE_EQ(mpx.plan.levels.rds, mpx::Levels{}.rds);
}

TEST(CliOptionsTest, UsageNamesEveryOption) {
  const std::string usage = cliUsage("kt47200m-sim");
  // The entry for -h carries its comma because the search below expects a blank right after the
  // text.
  for (const std::string option : {"--link",
                                   "--memory",
                                   "--silent",
                                   "--ack-byte",
                                   "--noise",
                                   "--list-cut",
                                   "--keep-after-delete",
                                   "--store-differs",
                                   "--both-carriers",
                                   "--freq-out-of-range",
                                   "--missing-keywords",
                                   "--paced",
                                   "--clock-speed",
                                   "--tcp",
                                   "--rfc2217",
                                   "--trace",
                                   "--mpx",
                                   "--rate",
                                   "--mpx-speed",
                                   "--mpx-audio",
                                   "--pre-emphasis",
                                   "--ari-area",
                                   "--level",
                                   "-h,",
                                   "--help",
                                   "--version",
                                   "--"}) {
    // The blanks on both sides demand a whole word: without them, --mpx would be found inside
    // --mpx-speed, and the bare double dash inside any long option. The help text must therefore
    // keep a blank, not a line end, after each of these names.
    EXPECT_NE(usage.find(" " + option + " "), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace ktsim
