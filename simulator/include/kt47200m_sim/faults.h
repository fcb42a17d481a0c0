// Knobs that make the simulated generator misbehave. The defaults give a well-behaved
// generator.
#ifndef KT47200M_SIM_FAULTS_H
#define KT47200M_SIM_FAULTS_H

namespace ktsim {

// The generator's acknowledgement byte (DC1).
inline constexpr int kAckByte = 0x11;

struct Faults {
  // Commands are still carried out, but no byte is sent back.
  bool silent = false;
  // The byte sent as acknowledgement (its low 8 bits).
  int ackByte = kAckByte;
  // Every reply line is preceded by junk a reader must skip: CR LF, a control byte and
  // some lower-case text. Acknowledgements stay bare.
  bool noise = false;
  // -1: off. Otherwise LIST sends only this many entry lines and then nothing more.
  int listCutAfter = -1;
  // A delete is acknowledged but the slot keeps its program.
  bool keepAfterDelete = false;
  // Frequency, carrier, switch and select commands are taken (a select of a stored slot
  // acknowledged) but change nothing.
  bool ignoreSettings = false;
  // An upload is acknowledged and stored, but with times one higher (99 becomes 98).
  bool storeDiffers = false;
  // The status line reports both carriers active (FA and FB 1).
  bool bothCarriersActive = false;
  // The frequency line reports 87.4 and 108.1 MHz, just outside the valid range.
  bool freqOutOfRange = false;
  // The status line leaves out BK and PROG, the frequency line leaves out FB.
  bool missingKeywords = false;
  // Both directions run at the speed of a 9600-baud 8N1 line: 960 characters per second.
  bool paced = false;
};

}  // namespace ktsim

#endif  // KT47200M_SIM_FAULTS_H
