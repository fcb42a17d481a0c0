/*
 * Holds the tool's messages in English and German and puts values into them. A message is found by
 * its position: EntryOf turns the Msg value into an index into kTexts, so the table must follow
 * the order of the enum, which is checked while compiling. The texts are patterns with the
 * placeholders %1 to %9, and Fill replaces these with the caller's arguments. Nothing here changes
 * at run time, so any thread may call both functions without a lock, as the signal thread does
 * with Fill.
 */
#include "messages.h"

#include <array>
#include <cstddef>

namespace cli {

namespace {

// Each entry holds the id, the English text and the German text, in that order. A new message
// needs its entry at the same place as its id in Msg, as the lookup goes by position alone. A
// placeholder number must mean the same argument in both languages, because the caller passes one
// list whichever text is chosen; the placeholders may stand in another order in the sentence. A
// percent sign that is meant as such needs no escape unless a digit from 1 to 9 follows it. The
// doubled backslash in kTraceWrongAck prints as \x11, not as the control character.
constexpr std::array<MessageEntry<Msg>, static_cast<std::size_t>(Msg::kCount)> kTexts = {{
    {Msg::kUsageError, "usage error: %1", "Aufruffehler: %1"},
    {Msg::kUsageHint, "Run 'kt47200m --help' for the commands and options.",
     "'kt47200m --help' zeigt die Befehle und Optionen."},
    {Msg::kPortDevice, "port %1 (%2): %3", "Port %1 (%2): %3"},
    {Msg::kReasonPermission, "permission denied (is the user in the device's group, e.g. dialout?)",
     "Zugriff verweigert (ist der Benutzer in der Gruppe des Geräts, z. B. dialout?)"},
    {Msg::kReasonNoDevice, "no such device", "Gerät nicht vorhanden"},
    {Msg::kReasonBusy, "busy: another program has the device open",
     "belegt: ein anderes Programm hat das Gerät geöffnet"},
    {Msg::kReasonNotSerial, "not a serial device", "kein serielles Gerät"},
    {Msg::kReasonUnknown, "the device did not accept the line settings",
     "das Gerät nimmt die Leitungseinstellungen nicht an"},
    {Msg::kFileUnreadable, "cannot read %1: %2", "%1 kann nicht gelesen werden: %2"},
    {Msg::kFileNotWholeGroups,
     "the length of %1 is not a multiple of 13 (1 RDS group holds 13 bytes)",
     "die Länge von %1 ist kein Vielfaches von 13 (1 RDS-Gruppe belegt 13 Byte)"},
    {Msg::kFileTooLarge, "%1 holds more groups than one upload can take",
     "%1 enthält mehr Gruppen, als eine Übertragung fassen kann"},
    {Msg::kFileShortRead, "%1 ended before its length was read (was it changed meanwhile?)",
     "%1 endete vor seiner Länge (wurde die Datei gerade geändert?)"},
    {Msg::kFileNotFound, "no such file", "Datei nicht vorhanden"},
    {Msg::kFileAccessDenied, "permission denied, or a directory",
     "Zugriff verweigert, oder ein Verzeichnis"},
    {Msg::kFileLocked, "locked by another program", "von einem anderen Programm gesperrt"},
    {Msg::kFileNotRegular, "not a regular file", "keine gewöhnliche Datei"},
    {Msg::kFileNoMemory, "not enough memory to hold it", "nicht genug Arbeitsspeicher dafür"},
    {Msg::kFileOtherFailure, "error class %1", "Fehlerklasse %1"},
    {Msg::kJsonInvalid, "%1 is not a usable status: %2", "%1 ist kein verwendbarer Status: %2"},
    {Msg::kNameTooLong, "the program name '%1' is longer than 8 characters",
     "der Programmname '%1' ist länger als 8 Zeichen"},
    {Msg::kNotANumber, "%1 is not a number", "%1 ist keine Zahl"},
    {Msg::kNotAWholeNumber, "%1 is not a whole number", "%1 ist keine ganze Zahl"},
    {Msg::kOutOfRange, "%1 is outside the range %2 to %3",
     "%1 liegt außerhalb des Bereichs %2 bis %3"},
    {Msg::kFrequencyDecimals,
     "%1 MHz has more than one decimal (the generator is set in steps of 0.1 MHz)",
     "%1 MHz hat mehr als eine Nachkommastelle (der Generator wird in Schritten von 0,1 MHz "
     "eingestellt)"},
    {Msg::kFrequencyRange, "%1 MHz is outside the range %2 to %3 MHz",
     "%1 MHz liegt außerhalb des Bereichs %2 bis %3 MHz"},
    {Msg::kNotASlotOrOff, "%1 is neither a slot number nor off",
     "%1 ist weder eine Platznummer noch off"},
    {Msg::kSlotOrOffRange, "%1 is outside the range %2 to %3 (or off)",
     "%1 liegt außerhalb des Bereichs %2 bis %3 (oder off)"},
    {Msg::kNameNotStorable,
     "%1 has characters the generator cannot store (it takes those of Windows-1252 only)",
     "%1 enthält Zeichen, die der Generator nicht speichern kann (nur solche aus Windows-1252)"},
    {Msg::kEndlessNext, "--times 0 transmits the slot endlessly, so --next %1 is never reached",
     "--times 0 sendet den Platz endlos, --next %1 wird daher nie erreicht"},
    {Msg::kUnknownCommand, "unknown command '%1' (commands: %2)",
     "unbekannter Befehl '%1' (Befehle: %2)"},
    {Msg::kNearestCommand, "unknown command '%1'; did you mean '%2'?",
     "unbekannter Befehl '%1'; ist '%2' gemeint?"},
    {Msg::kCommandRequired, "%1 needs a command", "%1 braucht einen Befehl"},
    {Msg::kWordRequired, "%1 is missing", "%1 fehlt"},
    {Msg::kNotExpected, "not expected: %1", "nicht erwartet: %1"},
    {Msg::kValueMissing, "%1 needs a value", "%1 braucht einen Wert"},
    {Msg::kExcludes, "%1 and %2 cannot be given together",
     "%1 und %2 können nicht zusammen angegeben werden"},
    {Msg::kNotOneOf, "%1 is not one of %2", "%1 ist keiner der Werte %2"},
    {Msg::kSlotsHeader, "slot  name      groups   bytes    times  next      seconds",
     " Nr.  Name     Gruppen    Byte   Anzahl Folge     Sekunden"},
    {Msg::kStatusProgram, "prog", "Programm"},
    {Msg::kStatusFrequencyA, "freq_a", "Frequenz A"},
    {Msg::kStatusFrequencyB, "freq_b", "Frequenz B"},
    {Msg::kStatusCarrier, "carrier", "Träger"},
    {Msg::kOn, "on", "ein"},
    {Msg::kOff, "off", "aus"},
    {Msg::kUnknown, "unknown", "unbekannt"},
    {Msg::kEndless, "endless", "endlos"},
    {Msg::kActive, "active", "aktiv"},
    {Msg::kProgressLeft, "%1 %, %2 s left", "%1 %, noch %2 s"},
    {Msg::kUploaded, "stored '%1' in slot %2 (%3 bytes)", "'%1' in Platz %2 gespeichert (%3 Byte)"},
    {Msg::kNoSerialDevices, "no serial devices found", "keine seriellen Geräte gefunden"},
    {Msg::kPortMapping, "port %1: %2 (%3)", "Port %1: %2 (%3)"},
    {Msg::kMappedByOption, "from -d", "aus -d"},
    {Msg::kMappedByVariable, "from %1", "aus %1"},
    {Msg::kMappedByDefault, "default", "Vorgabe"},
    {Msg::kStateNotJson, "not JSON", "kein JSON"},
    {Msg::kStateNotObject, "not a JSON object", "kein JSON-Objekt"},
    {Msg::kStateTrailingBytes, "bytes follow the JSON object (from byte %1)",
     "nach dem JSON-Objekt folgen weitere Bytes (ab Byte %1)"},
    {Msg::kStateDuplicateField, "field %1 is given twice", "Feld %1 steht zweimal darin"},
    {Msg::kStateUnknownField, "unknown field %1", "unbekanntes Feld %1"},
    {Msg::kStateProgRange, "%1 must be a slot number 0 to 63 or null",
     "%1 muss eine Platznummer von 0 bis 63 oder null sein"},
    {Msg::kStateFrequencyRange, "%1 must be a frequency from 87.5 to 108.0 MHz or null",
     "%1 muss eine Frequenz von 87.5 bis 108.0 MHz oder null sein"},
    {Msg::kStateCarrierValue, "%1 must be \"A\", \"B\" or null",
     "%1 muss \"A\", \"B\" oder null sein"},
    {Msg::kStateSwitchValue, "%1 must be true, false or null",
     "%1 muss true, false oder null sein"},
    {Msg::kReasonUnknownScheme, "unknown scheme \"%1://\" (known: tcp://, rfc2217://)",
     "unbekanntes Schema \"%1://\" (bekannt: tcp://, rfc2217://)"},
    {Msg::kReasonNoPort, "no port given (HOST:PORT)", "kein Port angegeben (HOST:PORT)"},
    {Msg::kReasonPortRange, "port %1 is not 1 to 65535",
     "Port %1 liegt nicht zwischen 1 und 65535"},
    {Msg::kReasonBadEndpoint,
     "not HOST:PORT (a host name, an IPv4 address or an IPv6 address in brackets, then the port)",
     "nicht HOST:PORT (ein Hostname, eine IPv4-Adresse oder eine IPv6-Adresse in eckigen "
     "Klammern, dann der Port)"},
    {Msg::kReasonUnresolved, "the host name does not resolve",
     "der Hostname lässt sich nicht auflösen"},
    {Msg::kReasonRefused, "connection refused (is the serial server running, on this port?)",
     "Verbindung abgewiesen (läuft der serielle Server, auf diesem Port?)"},
    {Msg::kReasonTimedOut, "no answer from the server within 3 s",
     "keine Antwort vom Server innerhalb von 3 s"},
    {Msg::kReasonTimedOutTelnet,
     "no answer from the server within 3 s (a raw port answers no Telnet: then try tcp://)",
     "keine Antwort vom Server innerhalb von 3 s (ein roher Port antwortet nicht auf Telnet: "
     "dann tcp:// versuchen)"},
    {Msg::kReasonServerBusy, "busy: the serial server already serves another client",
     "belegt: der serielle Server bedient schon einen anderen Client"},
    {Msg::kReasonNoComPortOption,
     "the server does not take the RFC 2217 COM-PORT-OPTION (a raw port? try tcp://)",
     "der Server nimmt die COM-PORT-OPTION von RFC 2217 nicht an (ein roher Port? tcp:// "
     "versuchen)"},
    {Msg::kReasonServerClosed, "the server closed the connection",
     "der Server hat die Verbindung geschlossen"},
    {Msg::kReasonHostUnreachable, "the host cannot be reached", "der Host ist nicht erreichbar"},
    {Msg::kUnexpectedFailure, "unexpected failure", "unerwarteter Fehler"},
    {Msg::kInterrupted, "interrupted", "unterbrochen"},
    {Msg::kInterruptFinishing,
     "interrupted: finishing the upload first, %1 s left (Ctrl+C again ends at once)",
     "unterbrochen: die Übertragung wird noch beendet, noch %1 s (erneut Strg+C beendet sofort)"},
    {Msg::kInterruptAbandoned,
     "ended in the middle of the upload: the generator may still be waiting for the rest of the "
     "program and may not answer the next command",
     "mitten in der Übertragung beendet: der Generator wartet womöglich noch auf den Rest des "
     "Programms und beantwortet den nächsten Befehl womöglich nicht"},
    {Msg::kInterruptedAfterUpload,
     "interrupted: the upload was finished, nothing after it was done",
     "unterbrochen: die Übertragung wurde noch beendet, alles danach unterbleibt"},
    {Msg::kNotShown, "the generator does not show the value: %1",
     "der Generator zeigt den Wert nicht: %1"},
    {Msg::kNotShownField, "%1 is %2 instead of %3", "%1 ist %2 statt %3"},
    {Msg::kUsbIds, "USB %1:%2", "USB %1:%2"},
    {Msg::kUsbSerial, "serial number %1", "Seriennummer %1"},
    {Msg::kInUse, "in use", "belegt"},
    {Msg::kInUseBy, "in use by process %1", "belegt von Prozess %1"},
    {Msg::kTraceUnwritable, "cannot write the trace to %1: %2",
     "die Aufzeichnung kann nicht nach %1 geschrieben werden: %2"},
    {Msg::kTraceSession, "session %1: %2, port %3", "Sitzung %1: %2, Port %3"},
    {Msg::kTraceServing, "session %1: %2, serving %3", "Sitzung %1: %2, bedient %3"},
    {Msg::kTraceCall, "%1 %2 -> %3 (%4)", "%1 %2 -> %3 (%4)"},
    {Msg::kTraceNothingSent, "%1 %2 -> %3 (%4), nothing sent", "%1 %2 -> %3 (%4), nichts gesendet"},
    {Msg::kTraceAnswer, "answered after %1 ms; the 9600-baud line needs %2 ms for %3 characters",
     "Antwort nach %1 ms; die 9600-Baud-Leitung braucht %2 ms für %3 Zeichen"},
    {Msg::kTraceNoise, "%1 bytes before the reply: %2", "%1 Byte vor der Antwort: %2"},
    {Msg::kTraceNoAck, "no acknowledgement", "keine Quittung"},
    {Msg::kTraceWrongAck, "wrong acknowledgement %1 (expected \\x11)",
     "falsche Quittung %1 (erwartet \\x11)"},
    {Msg::kTraceExtraBytes, "%1 bytes more than the reply: %2", "%1 Byte mehr als die Antwort: %2"},
    {Msg::kTraceIncomplete, "reply incomplete after %1 complete lines",
     "Antwort unvollständig nach %1 vollständigen Zeilen"},
    {Msg::kTraceUnexpected, "bytes where no reply is expected: %1",
     "Bytes, wo keine Antwort erwartet wird: %1"},
    {Msg::kTraceTimeout, "time-out: no byte for %1 ms", "Zeitüberschreitung: %1 ms kein Byte"},
    {Msg::kTraceDiscarded, "%1 bytes that had arrived before it discarded: %2",
     "%1 vorher eingetroffene Byte verworfen: %2"},
    {Msg::kTraceLost, "%1", "Verbindung verloren (%1)"},
    {Msg::kTraceFailure, "%1", "Fehler (%1)"},
    {Msg::kTraceMoreBytes, "... (%1 more bytes)", "... (%1 weitere Byte)"},
    {Msg::kTraceSummary, "%1 commands, %2 with something unexpected, failed calls: %3",
     "%1 Kommandos, %2 mit Unerwartetem, fehlgeschlagene Aufrufe: %3"},
    {Msg::kTraceSlowest, "slowest answer: %1 ms (%2 at %3 s)",
     "langsamste Antwort: %1 ms (%2 bei %3 s)"},
    {Msg::kTraceUnreadLines, "%1 lines are no trace records and were skipped",
     "%1 Zeilen sind keine Aufzeichnungssätze und wurden übersprungen"},
    {Msg::kTraceNoRecords, "%1 holds no trace records", "%1 enthält keine Aufzeichnungssätze"},
}};

// Stops the build when the table and the enum disagree. Without it, two swapped entries would
// compile and each message would show the other's text. A forgotten entry would compile as well:
// the array's size comes from kCount, so the entries after the gap would move up by one and the
// last place would be filled with an empty entry. One entry too many is already an error in the
// array itself.
static_assert(EveryIdInOrder(kTexts), "one text per message, in the order of Msg");

}  // namespace

// The specialization for Msg of a template that has one for each enum of messages; HelpMsg has its
// own, with a separate table. The reference points into the constant table and stays valid until
// the process ends, so callers may keep it.
template <>
const MessageEntry<Msg>& EntryOf(Msg id) {
  // at() checks the index: kCount, or a number cast to Msg beyond it, throws std::out_of_range
  // instead of reading past the table.
  return kTexts.at(static_cast<std::size_t>(id));
}

// Goes through the pattern once and copies it to the result, with an argument in place of each
// placeholder: "port %1 (%2): %3" with "2", "/dev/ttyS1" and "no such device" gives "port 2
// (/dev/ttyS1): no such device". A placeholder may occur several times or not at all, and an
// argument that no placeholder names is ignored. The arguments are views, so their strings must
// live until the call returns; a temporary such as std::to_string(...) in the argument list does.
// The result is a string of its own and refers to none of them.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string out;
  // Only a first estimate: the string grows when the arguments are longer than their placeholders.
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Only a percent sign directly followed by 1 to 9 counts, and the length is tested first so
    // that a percent sign at the end reads nothing beyond the pattern. In "%1 %, %2 s left" with
    // "40" and "12" the second percent sign is followed by a comma and stays: "40 %, 12 s left".
    // One digit is read, so "%10" is the first argument followed by a 0, and "%0" is plain text.
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      // Placeholders count from 1, the list from 0: %1 is index 0, %9 is index 8.
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // A placeholder without an argument stays visible in the text rather than failing: "%1 is
      // %2" with only "x" gives "x is %2". With an empty list the pattern comes back unchanged.
      if (index < arguments.size()) {
        // The argument goes to the result, not into the pattern, so it is not searched in turn: a
        // file named "a%2" keeps its name.
        out.append(*(arguments.begin() + index));
        // Skips the digit; the loop's own step then moves past it. For a placeholder at position
        // 5, i becomes 6 here and 7 at the next round.
        ++i;
        continue;
      }
    }
    // Plain text, byte by byte. This leaves the umlauts of UTF-8 text whole, since no byte of a
    // multi-byte character equals the percent sign. A percent sign that starts no usable
    // placeholder also ends up here, and the character after it is then looked at in its own
    // round.
    out.push_back(c);
  }
  return out;
}

}  // namespace cli
