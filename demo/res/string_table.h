// The program's string table: every text it shows, by ID, in German and English.
#ifndef DEMO_RES_STRING_TABLE_H
#define DEMO_RES_STRING_TABLE_H

#include <span>

namespace res {

struct StringEntry {
  int id;
  const char* de;  // UTF-8
  const char* en;
};

// Sorted by ID, each ID once.
std::span<const StringEntry> StringTable();

}  // namespace res

#endif  // DEMO_RES_STRING_TABLE_H
