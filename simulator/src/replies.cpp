/*
 * Builds the text that answers FLAGS and LIST from the generator's current state. Helpers compose
 * each line without its ending, and both public functions pass the result through appendLine,
 * which alone adds the noise and the CR LF. Faults change only the text: the generator is read
 * through a const reference and nothing is kept between calls.
 */
#include "replies.h"

#include <vector>

namespace ktsim {

namespace {

void appendLine(std::string& out, std::string_view text, const Faults& faults) {
  if (faults.noise) {
    out += kLineNoise;
  }
  out += text;
  out += "\r\n";
}

void appendField(std::string& line, std::string_view keyword, std::string_view value) {
  if (!line.empty()) {
    line += ' ';
  }
  line += keyword;
  line += '=';
  line += value;
}

std::string_view flag(bool on) {
  return on ? "1" : "0";
}

std::string statusLine(const Generator& generator, const Faults& faults) {
  std::string line;
  for (const Switch which : kAllSwitches) {
    if (faults.missingKeywords && which == Switch::BK) {
      continue;
    }
    appendField(line, switchName(which), flag(generator.switchOn(which)));
  }
  // FB is derived as "not A", so exactly one of the two flags is 1 unless bothCarriersActive sets
  // both.
  const bool onA = generator.activeCarrier() == Carrier::A;
  appendField(line, "FA", flag(onA || faults.bothCarriersActive));
  appendField(line, "FB", flag(!onA || faults.bothCarriersActive));
  if (!faults.missingKeywords) {
    appendField(line, "PROG", std::to_string(generator.program()));
  }
  return line;
}

std::string frequencyLine(const Generator& generator, const Faults& faults) {
  // One tenth beyond each limit: A falls just below the range and B just above it, so one reply
  // shows both kinds of error.
  constexpr int kBelowRange = Generator::kMinFrequencyTenths - 1;
  constexpr int kAboveRange = Generator::kMaxFrequencyTenths + 1;
  const int tenthsA = faults.freqOutOfRange ? kBelowRange : generator.frequencyTenths(Carrier::A);
  const int tenthsB = faults.freqOutOfRange ? kAboveRange : generator.frequencyTenths(Carrier::B);
  std::string line;
  appendField(line, "FA", std::to_string(tenthsA));
  if (!faults.missingKeywords) {
    appendField(line, "FB", std::to_string(tenthsB));
  }
  return line;
}

std::string entryLine(int number, std::string_view name, int next, int times, int bytes) {
  std::string line = std::to_string(number);
  // An empty name would leave two spaces in a row and no name field, so the placeholder keeps five
  // fields: number 0 with no name gives "0 _ 0 0 0".
  for (const std::string& field :
       {std::string(name.empty() ? kEmptyNameOnWire : name), std::to_string(next),
        std::to_string(times), std::to_string(bytes)}) {
    line += ' ';
    line += field;
  }
  return line;
}

}  // namespace

std::string flagsReply(const Generator& generator, const Faults& faults) {
  std::string out;
  appendLine(out, statusLine(generator, faults), faults);
  appendLine(out, frequencyLine(generator, faults), faults);
  return out;
}

std::string listReply(const Generator& generator, const Faults& faults) {
  std::string out;
  int sent = 0;
  for (const int number : generator.storedSlots()) {
    if (faults.listCutAfter >= 0 && sent == faults.listCutAfter) {
      return out;
    }
    const std::optional<Slot> slot = generator.slot(number);
    appendLine(out, entryLine(number, slot->name, slot->next, slot->times, slot->bytes()), faults);
    ++sent;
  }
  // The loop checks only before an entry. With two programs and listCutAfter 2 it ends first, so
  // this check drops the terminator and the FREE line; a negative value never cuts.
  if (faults.listCutAfter >= 0 && sent == faults.listCutAfter) {
    return out;
  }
  appendLine(out, entryLine(0, "", 0, 0, 0), faults);
  appendLine(out, "FREE=" + std::to_string(generator.freeBytes()), faults);
  return out;
}

}  // namespace ktsim
