// A trace file read back for checks: its records in order, and the bytes of one direction.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "kt_common/trace_record.h"

namespace kt_test {

struct TraceLines {
  std::vector<kt::common::TraceRecord> records;
  std::vector<std::string> unreadable;  // lines that are no records

  // Reads `path`; no records when it does not exist.
  static TraceLines Read(const std::string& path) {
    TraceLines lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      if (auto record = kt::common::ParseRecord(line)) {
        lines.records.push_back(std::move(*record));
      } else {
        lines.unreadable.push_back(line);
      }
    }
    return lines;
  }

  // Everything of `kind` ('>' or '<') concatenated.
  std::string Bytes(char kind) const {
    std::string bytes;
    for (const auto& record : records) {
      if (record.kind == kind) {
        bytes += record.text;
      }
    }
    return bytes;
  }

  // The notes, in order.
  std::vector<std::string> Notes() const {
    std::vector<std::string> notes;
    for (const auto& record : records) {
      if (record.kind == kt::common::kNote) {
        notes.push_back(record.text);
      }
    }
    return notes;
  }

  // The records as "<kind> <text>", without times, for comparing sequences.
  std::vector<std::string> Sequence() const {
    std::vector<std::string> sequence;
    for (const auto& record : records) {
      sequence.push_back(std::string(1, record.kind) + " " + record.text);
    }
    return sequence;
  }
};

}  // namespace kt_test
