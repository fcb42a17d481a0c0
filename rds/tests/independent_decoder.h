// An RDS decoder for the tests, written apart from the rds library from the group layouts:
// groups 0A, 2A and 4A and the check words of every block.
#ifndef RDS_TESTS_INDEPENDENT_DECODER_H
#define RDS_TESTS_INDEPENDENT_DECODER_H

#include <array>
#include <set>
#include <string>
#include <vector>

namespace rds_test {

// Everything the groups of a program say, gathered group by group. Values that every group
// repeats are collected in sets, so that one group that disagrees shows up as a second value.
struct Decoded {
  std::set<unsigned> pi, tp, pty, ta, ms, ab;
  std::vector<std::string> order;  // "0A 0", "2A 11", "4A", ...
  std::array<int, 4> di_by_segment{-1, -1, -1, -1};
  std::string ps = std::string(8, '\0');
  std::vector<int> radiotext = std::vector<int>(64, -1);  // -1 where no segment was sent
  std::vector<unsigned> af;
  std::vector<std::array<unsigned, 5>> clock;  // MJD, hour, minute, sign, half hours
  int check_errors = 0;  // blocks whose check word is not that of their position
};

// Decodes `groups` groups of 13 bytes each.
Decoded DecodeGroups(const unsigned char* data, int groups);

// The radiotext up to the first position that no segment sent, control codes included.
std::string Radiotext(const Decoded& d);

}  // namespace rds_test

#endif  // RDS_TESTS_INDEPENDENT_DECODER_H
