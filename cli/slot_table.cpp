#include "slot_table.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

#include "kt_common/transmission_time.h"
#include "kt_text/utf8.h"
#include "kt_text/windows1252.h"
#include "messages.h"

namespace cli {

namespace {

// The directory table's size: 63 entries and the terminating record.
constexpr int kTableRecords = 64;

std::string Name(const sKT_ProgSlot& slot) {
  // The name may fill its whole field without a terminating zero, so the length is bounded by the
  // field's size.
  return kt_text::Utf8FromWindows1252(std::string(slot.name, strnlen(slot.name, sizeof slot.name)));
}

std::string Seconds(double seconds) {
  std::ostringstream text;
  // Keeps the decimal sign a point whatever the global locale is.
  text.imbue(std::locale::classic());
  text << std::fixed << std::setprecision(3) << seconds;
  return text.str();
}

// Pads UTF-8 text to `width` characters (not bytes) on the right.
// The transmission time of a slot: all its transmissions, or one pass when it repeats
// endlessly. Counted in 64 bits, so that large programs do not wrap.
double SlotSeconds(const sKT_ProgSlot& slot) {
  return kt::common::SlotTransmissionSeconds(slot.bytes, slot.times);
}

}  // namespace

std::vector<sKT_ProgSlot> DirectoryEntries(const sKT_ProgSlot* table) {
  std::vector<sKT_ProgSlot> entries;
  // Stops at the first record whose slot is not positive, or after 64 records if there is none. A
  // null table gives an empty list.
  for (int i = 0; table != nullptr && i < kTableRecords && table[i].slot > 0; ++i) {
    entries.push_back(table[i]);
  }
  return entries;
}

// Field names and values do not depend on the language. Seconds are rounded to milliseconds, so
// 2.94375 becomes 2.944.
nlohmann::ordered_json SlotsToJson(const std::vector<sKT_ProgSlot>& slots) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const auto& slot : slots) {
    array.push_back({{"slot", slot.slot},
                     {"name", Name(slot)},
                     {"groups", slot.groups},
                     {"bytes", slot.bytes},
                     {"times", slot.times},
                     {"next", slot.next},
                     {"seconds", std::round(SlotSeconds(slot) * 1000.0) / 1000.0},
                     {"endless", slot.times <= 0}});
  }
  return array;
}

void PrintSlots(std::ostream& out, const std::vector<sKT_ProgSlot>& slots, Language language) {
  out << Text(language, Msg::kSlotsHeader) << '\n';
  for (const auto& slot : slots) {
    const bool endless = slot.times <= 0;
    out << std::right << std::setw(4) << slot.slot << "  " << kt_text::PadRight(Name(slot), 8)
        << std::setw(8) << slot.groups << std::setw(8) << slot.bytes << std::setw(9)
        << (endless ? std::string(Text(language, Msg::kEndless)) : std::to_string(slot.times))
        << std::setw(6)
        << (endless || slot.next == 0 ? std::string("-") : std::to_string(slot.next))
        << std::setw(13)
        << (endless ? "[" + Seconds(SlotSeconds(slot)) + "]" : Seconds(SlotSeconds(slot))) << '\n';
  }
}

}  // namespace cli
