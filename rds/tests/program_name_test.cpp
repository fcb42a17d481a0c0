#include "rds/program_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct NameCase {
  const char* path;
  const char* name;
};

void PrintTo(const NameCase& c, std::ostream* out) {
  *out << '"' << c.path << '"';
}

class ProgramNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProgramNameTest, ComesFromTheFileName) {
  EXPECT_EQ(rds::ProgramNameFromPath(GetParam().path), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ProgramNameTest,
    ::testing::Values(NameCase{"Verkehr.rds", "Verkehr"},      // up to the extension
                      NameCase{"Langername.bin", "Langerna"},  // at most 8 characters
                      NameCase{"a.b.rds", "a.b"},              // the last dot starts it
                      NameCase{"x y.raw", "x y"},              // blanks stay
                      NameCase{"Achtzehn.rds", "Achtzehn"},    // exactly 8
                      NameCase{"/home/ab/RDS/Verkehr.rds", "Verkehr"},
                      NameCase{"/home/a.b/Test", "Tes"},     // dots of directories
                      NameCase{"README", "READM"},           // no dot: all but the last
                      NameCase{"Verkehrsfunk", "Verkehrs"},  // no dot, still at most 8
                      NameCase{"/tmp/X", ""},                // no dot, one character
                      NameCase{"ende.", ""},                 // ends in a dot
                      NameCase{"/tmp/a.b.", ""},             // ends in a dot
                      NameCase{".rds", ""},                  // nothing before the dot
                      NameCase{"/tmp/", ""},                 // no file name
                      NameCase{"", ""}));

}  // namespace
