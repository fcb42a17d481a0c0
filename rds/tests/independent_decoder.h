// An RDS decoder for the tests, written apart from the rds library from the group layouts:
// groups 0A, 1A (PIN), 2A, 3A, 4A, 8A (TMC), 14A, 15A, the RT+ and eRT groups of the types their
// 3A groups name, and the check words of every block.
#ifndef RDS_TESTS_INDEPENDENT_DECODER_H
#define RDS_TESTS_INDEPENDENT_DECODER_H

#include <array>
#include <map>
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

  std::set<unsigned> pin;  // block 4 of 1A, as day << 11 | hour << 6 | minute
  // 3A: AID -> group type (type * 2 + version B) and the message bits, as last sent; all the
  // message bits each AID sent.
  std::map<unsigned, std::array<unsigned, 2>> oda;
  std::map<unsigned, std::set<unsigned>> oda_messages;
  // RT+ groups: toggle, running, then type, start, length (characters) of each of both tags.
  std::vector<std::array<unsigned, 8>> rt_plus;
  std::vector<int> ert = std::vector<int>(128, -1);     // bytes, -1 where none came
  std::vector<int> long_ps = std::vector<int>(32, -1);  // bytes of 15A
  // TMC user messages as they come: single groups, and multi-group messages once whole.
  struct TmcMessage {
    unsigned event = 0, location = 0, extent = 0, negative = 0, duration = 0, diversion = 0;
    std::vector<std::array<unsigned, 2>> labels;  // label, value; duration and diversion apart
    int groups = 0;
    bool operator==(const TmcMessage&) const = default;
  };
  std::vector<TmcMessage> tmc;
  struct OtherNetwork {
    std::string ps = std::string(8, '\0');
    std::vector<std::array<unsigned, 3>> mapped;  // variant, tuned code, other code
    std::set<unsigned> linkage, pin, pty_ta;      // block 3 of variants 12, 14, 13
    std::vector<unsigned> switches;               // of 14B: TP(ON) << 1 | TA(ON)
  };
  std::map<unsigned, OtherNetwork> eon;
  // Multi-group messages being gathered, by continuity index: first group, then the bits.
  std::map<unsigned, std::pair<TmcMessage, std::string>> tmc_partial;
};

// Decodes `groups` groups of 13 bytes each.
Decoded DecodeGroups(const unsigned char* data, int groups);

// The radiotext up to the first position that no segment sent, control codes included.
std::string Radiotext(const Decoded& d);
// The same for the bytes of eRT and long PS.
std::string Bytes(const std::vector<int>& bytes);

// The groups of the applications, long PS, TMC, EON and 1A (independent_applications.cpp).
void DecodeMoreGroups(Decoded& d, unsigned type, bool version_b, unsigned low5, unsigned b3,
                      unsigned b4);

}  // namespace rds_test

#endif  // RDS_TESTS_INDEPENDENT_DECODER_H
