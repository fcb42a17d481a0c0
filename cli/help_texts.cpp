/*
 * Holds the help wording in English and German and puts the parser's own headings into the chosen
 * language. The texts sit in one constant table indexed by HelpMsg; EntryOf finds an entry there
 * and HelpText hands out one language of it as a string. LocalizeParser works on a finished CLI11
 * command tree: it sets the labels on the formatter first, then LocalizeCommand walks down the
 * commands and rewrites flag descriptions and group names. It changes only what exists at the time
 * of the call, so the commands and options have to be added before it runs.
 */
#include "help_texts.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cstddef>

namespace cli {

namespace {

// Each entry is the id, the English text and the German text. The position matters as much as the
// id, since EntryOf goes by position alone: a new help text needs its enumerator and its entry at
// the same place. Literals that follow each other without a comma join into one text; a stray
// comma would push the rest into the next field. Words typed on the command line, such as on, off,
// sk or st1l, stay the same in German. The footer sets its own line breaks, and its library codes
// 11 to 18 have to agree with exit_codes.h in both languages.
constexpr std::array<MessageEntry<HelpMsg>, static_cast<std::size_t>(HelpMsg::kCount)> kHelpTexts =
    {{
        {HelpMsg::kProgram, "Remote control of the KT 47200-M/PC RDS signal generator",
         "Fernsteuerung des RDS-Signalgenerators KT 47200-M/PC"},
        {HelpMsg::kHelpFlag, "Print this help message and exit", "Diese Hilfe zeigen und beenden"},
        {HelpMsg::kVersionFlag, "Display program version information and exit",
         "Die Programmversion zeigen und beenden"},
        {HelpMsg::kDevice,
         "Talk to DEVICE as port 1 (a path, tcp://HOST:PORT or rfc2217://HOST:PORT)",
         "Mit DEVICE als Port 1 sprechen (ein Pfad, tcp://HOST:PORT oder rfc2217://HOST:PORT)"},
        {HelpMsg::kPort, "Use port N (1 to 8) and its mapping",
         "Port N (1 bis 8) und seine Zuordnung verwenden"},
        {HelpMsg::kJson, "Print results as JSON", "Ergebnisse als JSON ausgeben"},
        {HelpMsg::kQuiet, "No progress bar and no confirmations",
         "Kein Fortschrittsbalken und keine Bestätigungen"},
        {HelpMsg::kLang, "Language of messages (default: from the locale)",
         "Sprache der Meldungen (Vorgabe: aus der Locale)"},
        {HelpMsg::kHelp, "Show the help of a command: help COMMAND",
         "Die Hilfe eines Befehls zeigen: help BEFEHL"},
        {HelpMsg::kHelpCommand, "The command (and subcommand) to explain",
         "Der zu erklärende Befehl (und Unterbefehl)"},
        {HelpMsg::kStatus, "Show the generator's status (KT_GetState)",
         "Den Status des Generators zeigen (KT_GetState)"},
        {HelpMsg::kFreq, "Set carrier frequency A or B in MHz",
         "Trägerfrequenz A oder B in MHz einstellen"},
        {HelpMsg::kCarrierName, "A or B", "A oder B"},
        {HelpMsg::kMhz, "87.5 to 108.0, at most one decimal",
         "87.5 bis 108.0 (mit Punkt), höchstens eine Nachkommastelle"},
        {HelpMsg::kCarrier, "Make carrier A or B the active one", "Träger A oder B aktiv schalten"},
        {HelpMsg::kSwitch, "Switch a signal on or off", "Ein Signal ein- oder ausschalten"},
        {HelpMsg::kOnOff, "on or off", "on oder off"},
        {HelpMsg::kReset, "Reset the generator to its factory settings (KT_Reset)",
         "Den Generator auf die Werkseinstellungen zurücksetzen (KT_Reset)"},
        {HelpMsg::kList, "Show the program slot directory",
         "Das Verzeichnis der Programmplätze zeigen"},
        {HelpMsg::kFree, "Show the free program memory in bytes",
         "Den freien Programmspeicher in Byte zeigen"},
        {HelpMsg::kCountCommand, "Show the number of stored programs",
         "Die Zahl der gespeicherten Programme zeigen"},
        {HelpMsg::kSelect, "Transmit the program in SLOT; 'off' switches programs off",
         "Das Programm in SLOT senden; 'off' schaltet die Programme aus"},
        {HelpMsg::kSlotOrOff, "1 to 63, or off", "1 bis 63, oder off"},
        {HelpMsg::kDelete, "Delete the program in SLOT", "Das Programm in SLOT löschen"},
        {HelpMsg::kSlotNumber, "1 to 63", "1 bis 63"},
        {HelpMsg::kUpload, "Store a group sequence file (a multiple of 13 bytes) in a slot",
         "Eine Datei mit einer Gruppenfolge (ein Vielfaches von 13 Byte) in einem Platz speichern"},
        {HelpMsg::kUploadFile, "The sequence file (.rds, .bin, .raw); - for stdin",
         "Die Datei der Folge (.rds, .bin, .raw); - für die Standardeingabe"},
        {HelpMsg::kName, "Program name, at most 8 characters (default: from the file name)",
         "Programmname, höchstens 8 Zeichen (Vorgabe: aus dem Dateinamen)"},
        {HelpMsg::kDemo, "Store built-in demonstration program 1 or 2 in a slot",
         "Das eingebaute Vorführprogramm 1 oder 2 in einem Platz speichern"},
        {HelpMsg::kDemoNumber, "1 or 2", "1 oder 2"},
        {HelpMsg::kSlot, "Slot to store in, 1 to 63", "Platz zum Speichern, 1 bis 63"},
        {HelpMsg::kTimes, "Transmissions, 0 to 99; 0 = endless (default)",
         "Aussendungen, 0 bis 99; 0 = endlos (Vorgabe)"},
        {HelpMsg::kNext, "Slot that follows, 0 to 63; 0 = none (default)",
         "Folgender Platz, 0 bis 63; 0 = keiner (Vorgabe)"},
        {HelpMsg::kSelectFlag, "Transmit the slot once it is stored",
         "Den Platz senden, sobald er gespeichert ist"},
        {HelpMsg::kState, "Save or apply the whole status as JSON",
         "Den ganzen Status als JSON sichern oder anwenden"},
        {HelpMsg::kSave, "Write the status as JSON (stdout without FILE)",
         "Den Status als JSON schreiben (ohne FILE auf die Standardausgabe)"},
        {HelpMsg::kSaveFile, "File to write; replaced whole; - for stdout",
         "Zu schreibende Datei, wird ganz ersetzt; - für die Standardausgabe"},
        {HelpMsg::kApply, "Apply a saved status; missing or null fields are left alone",
         "Einen gesicherten Status anwenden; fehlende Felder und null bleiben unverändert"},
        {HelpMsg::kApplyFile, "JSON file, or - for stdin",
         "JSON-Datei, oder - für die Standardeingabe"},
        {HelpMsg::kWatch, "Show the status every S seconds, one line each",
         "Den Status alle S Sekunden zeigen, je eine Zeile"},
        {HelpMsg::kInterval, "Seconds between queries (default 1)",
         "Sekunden zwischen den Abfragen (Vorgabe 1)"},
        {HelpMsg::kWatchCount, "Stop after N lines (default: until Ctrl+C)",
         "Nach N Zeilen aufhören (Vorgabe: bis Strg+C)"},
        {HelpMsg::kPorts, "List serial devices and what ports 1 to 8 open",
         "Serielle Geräte zeigen und was die Ports 1 bis 8 öffnen"},
        {HelpMsg::kSeq, "Compose, show and convert RDS group sequences",
         "RDS-Gruppenfolgen erstellen, zeigen und umwandeln"},
        {HelpMsg::kBuild, "Build a group file from a TOML description",
         "Eine Gruppendatei aus einer TOML-Beschreibung erstellen"},
        {HelpMsg::kDescription, "The description (TOML); - for stdin",
         "Die Beschreibung (TOML); - für die Standardeingabe"},
        {HelpMsg::kOutput, "The group file to write; - for stdout",
         "Die zu schreibende Gruppendatei; - für die Standardausgabe"},
        {HelpMsg::kShow, "Decode a group file: one line a group, then a summary (--json: as JSON)",
         "Eine Gruppendatei entschlüsseln: eine Zeile je Gruppe, dann eine Zusammenfassung "
         "(--json: als JSON)"},
        {HelpMsg::kShowFile, "The group file; - for stdin",
         "Die Gruppendatei; - für die Standardeingabe"},
        {HelpMsg::kConvert, "Convert a group file to hex text or hex text to a group file",
         "Eine Gruppendatei in Hex-Text oder Hex-Text in eine Gruppendatei umwandeln"},
        {HelpMsg::kConvertInput, "The file to read; - for stdin",
         "Die zu lesende Datei; - für die Standardeingabe"},
        {HelpMsg::kConvertOutput, "The file to write; - for stdout",
         "Die zu schreibende Datei; - für die Standardausgabe"},
        {HelpMsg::kTo, "Force the direction (default: from the input)",
         "Die Richtung vorgeben (Vorgabe: nach der Eingabe)"},
        {HelpMsg::kSkipIncomplete,
         "Leave out hex lines with a missing block (----) instead of failing",
         "Hex-Zeilen mit fehlendem Block (----) auslassen, statt abzubrechen"},
        {HelpMsg::kFooter,
         "Exit codes:\n"
         "  0   success\n"
         "  1   an unexpected failure (such as no memory left)\n"
         "  2   usage error (unknown command or option, bad value)\n"
         "  3   a file could not be read or parsed\n"
         "  4   check-word errors found in a group sequence\n"
         "  5   --check: the generator does not show the value that was set\n"
         "  10 + |code|  the library's result: 11 KT_ERR_ARG, 12 KT_ERR_PORT, 13 KT_ERR_WRITE,\n"
         "      14 KT_ERR_NO_ANSWER, 15 KT_ERR_NO_MEMORY, 16 KT_ERR_SLOT_OCCUPIED,\n"
         "      17 KT_ERR_SLOT_FAULTY, 18 KT_ERR_SLOT_EMPTY\n"
         "  128 + signal  interrupted: 130 Ctrl+C (SIGINT), 143 SIGTERM; an upload under way is\n"
         "      finished first unless a second signal comes (watch ends normally, with 0)\n"
         "\n"
         "Devices: -d takes a device path, tcp://HOST:PORT or rfc2217://HOST:PORT and uses it as\n"
         "port 1; -p N uses port N, the device in KT47200M_COM<N> or /dev/ttyS<N-1>.\n"
         "A FILE of - is standard input or standard output.",
         "Rückgabewerte:\n"
         "  0   Erfolg\n"
         "  1   ein unerwarteter Fehler (etwa kein Speicher mehr)\n"
         "  2   Aufruffehler (unbekannter Befehl oder unbekannte Option, falscher Wert)\n"
         "  3   eine Datei ließ sich nicht lesen oder verstehen\n"
         "  4   Prüfwortfehler in einer Gruppenfolge\n"
         "  5   --check: der Generator zeigt den eingestellten Wert nicht\n"
         "  10 + |Code|  das Ergebnis der Bibliothek: 11 KT_ERR_ARG, 12 KT_ERR_PORT, 13 "
         "KT_ERR_WRITE,\n"
         "      14 KT_ERR_NO_ANSWER, 15 KT_ERR_NO_MEMORY, 16 KT_ERR_SLOT_OCCUPIED,\n"
         "      17 KT_ERR_SLOT_FAULTY, 18 KT_ERR_SLOT_EMPTY\n"
         "  128 + Signal  unterbrochen: 130 Strg+C (SIGINT), 143 SIGTERM; eine laufende\n"
         "      Übertragung wird erst beendet, außer ein zweites Signal kommt (watch endet\n"
         "      regulär, mit 0)\n"
         "\n"
         "Geräte: -d nimmt einen Gerätepfad, tcp://HOST:PORT oder rfc2217://HOST:PORT als Port 1;\n"
         "-p N nimmt Port N, das Gerät in KT47200M_COM<N> oder /dev/ttyS<N-1>.\n"
         "Eine FILE - ist die Standardeingabe oder die Standardausgabe."},
        {HelpMsg::kCheck,
         "Read the status back afterwards; exit code 5 when it does not show the value",
         "Den Status danach zurücklesen; Rückgabewert 5, wenn er den Wert nicht zeigt"},
        {HelpMsg::kTrace,
         "Append a trace of every byte to and from the generator to FILE (- for standard error); "
         "default: KT47200M_TRACE",
         "Jedes Byte zum und vom Generator an FILE anhängen (- für die Standardfehlerausgabe); "
         "Vorgabe: KT47200M_TRACE"},
        {HelpMsg::kTraceGroup, "Read a trace of the line (--trace, KT47200M_TRACE)",
         "Eine Aufzeichnung der Leitung lesen (--trace, KT47200M_TRACE)"},
        {HelpMsg::kTraceShow,
         "Explain a trace: each command with its reply, its answer time and what was unexpected, "
         "then a summary (--json: one object per command)",
         "Eine Aufzeichnung erklären: jeder Befehl mit seiner Antwort, seiner Antwortzeit und dem "
         "Unerwarteten, dann eine Zusammenfassung (--json: ein Objekt je Befehl)"},
        {HelpMsg::kTraceFile, "The trace (- for standard input)",
         "Die Aufzeichnung (- für die Standardeingabe)"},
        {HelpMsg::kRender,
         "Render a group file or description as a multiplex signal (WAV, FLAC or raw on -)",
         "Eine Gruppendatei oder Beschreibung als Multiplexsignal erzeugen (WAV, FLAC oder roh auf "
         "-)"},
        {HelpMsg::kRenderInput, "The group file, or a description (.toml)",
         "Die Gruppendatei oder eine Beschreibung (.toml)"},
        {HelpMsg::kRenderDemo, "Built-in demonstration program 1 or 2 instead of a file",
         "Eingebautes Vorführprogramm 1 oder 2 statt einer Datei"},
        {HelpMsg::kRenderOutput, "The WAV or FLAC file to write; - for raw samples",
         "Die zu schreibende WAV- oder FLAC-Datei; - für rohe Abtastwerte"},
        {HelpMsg::kRenderSeconds, "Length of the signal (default: one pass, at least 10 seconds)",
         "Länge des Signals (Vorgabe: ein Durchlauf, mindestens 10 Sekunden)"},
        {HelpMsg::kRenderRate, "Sample rate, 120000 to 2000000 (default 228000)",
         "Abtastrate, 120000 bis 2000000 (Vorgabe 228000)"},
        {HelpMsg::kRenderPilot, "The 19 kHz pilot tone (default on)",
         "Der 19-kHz-Pilotton (Vorgabe on)"},
        {HelpMsg::kRenderStereo, "The stereo multiplexer (default on)",
         "Der Stereo-Multiplexer (Vorgabe on)"},
        {HelpMsg::kRenderTones,
         "Test tones: st1l, st1r (left 1 kHz, right 3 kHz), st2l, st2r (to --audio)",
         "Testtöne: st1l, st1r (links 1 kHz, rechts 3 kHz), st2l, st2r (nach --audio)"},
        {HelpMsg::kRenderAri, "ARI: sk (carrier), bk (area tone), dk (125 Hz)",
         "ARI: sk (Träger), bk (Bereichston), dk (125 Hz)"},
        {HelpMsg::kRenderAudio, "Also write the st2l/st2r channels (48 kHz, 2 channels)",
         "Auch die Kanäle st2l/st2r schreiben (48 kHz, 2 Kanäle)"},
        {HelpMsg::kRenderEmphasis, "Of the st1 tones: 50, 75 or off (default 50)",
         "Der st1-Töne: 50, 75 oder off (Vorgabe 50)"},
        {HelpMsg::kRenderArea, "The area tone that bk sends, A to F (default A)",
         "Der Bereichston, den bk sendet, A bis F (Vorgabe A)"},
        {HelpMsg::kRenderLevel,
         "pilot, rds, ari or tones = a fraction of 75 kHz deviation; may be repeated",
         "pilot, rds, ari oder tones = ein Bruchteil von 75 kHz Hub; wiederholbar"},
    }};
// The array's size already makes a surplus entry a compile error, but too few entries would
// compile, with empty ones at the end, and so would two swapped ones. Either would show the wrong
// help for an option, so the order is checked at compile time.
static_assert(EveryIdInOrder(kHelpTexts), "one text per help, in the order of HelpMsg");

// The parser's headings.
struct Label {
  // The word the CLI11 formatter looks a label up by. It has to match exactly, upper and lower
  // case included: a key the formatter does not ask for is stored without effect, and the heading
  // stays English.
  const char* key;
  // The word printed in place of the key. There is no English counterpart, because the formatter
  // prints the key itself when no label is set for it.
  const char* german;
};

// The size is written out and has to grow with the list. A tenth label without it fails to
// compile, but a size larger than the list leaves entries with null pointers, and LocalizeParser
// would then build strings from null.
constexpr std::array<Label, 9> kGermanLabels{{
    {"Usage", "Aufruf"},
    {"OPTIONS", "OPTIONEN"},
    {"SUBCOMMAND", "BEFEHL"},
    {"SUBCOMMANDS", "BEFEHLE"},
    {"Positionals", "Argumente"},
    {"REQUIRED", "PFLICHT"},
    {"Needs", "Braucht"},
    {"Excludes", "Nicht mit"},
    {"Env", "Umgebung"},
}};

// Rewrites one command and, for German, everything below it. The descriptions of the help and
// version flags are set in either language; group names change only for German. Running it again
// in German does no harm, as a group already renamed no longer matches. A later run in English
// would bring back the flag texts of the top command, but not the English group names.
void LocalizeCommand(CLI::App& command, Language language) {
  // CLI11 creates this flag itself, so its text does not come from the code that adds the tool's
  // options. The pointer is null for a command whose help flag was removed.
  if (CLI::Option* help = command.get_help_ptr(); help != nullptr) {
    help->description(HelpText(language, HelpMsg::kHelpFlag));
  }
  // Null unless a version flag was set on this very command, so subcommands usually skip this.
  if (CLI::Option* version = command.get_version_ptr(); version != nullptr) {
    version->description(HelpText(language, HelpMsg::kVersionFlag));
  }
  // English ends here, before the recursion: the subcommands are not visited and keep the flag
  // descriptions and group names they were created with.
  if (language != Language::kGerman) {
    return;
  }
  // Without a filter this returns all options of the command, the help and version flags among
  // them, so those move to the German group along with the rest.
  for (CLI::Option* option : command.get_options()) {
    // The group name is both the heading in the help and what options are gathered by. Only the
    // name "Options" is replaced; an option that was put in any other group keeps it. Renaming
    // just some of the options here would split them under two headings.
    if (option->get_group() == "Options") {
      option->group("Optionen");
    }
  }
  // The filter that accepts everything is needed: called without one, get_subcommands returns the
  // subcommands found on the command line, and before parsing there are none. With a filter it
  // goes through all that were defined.
  for (CLI::App* sub : command.get_subcommands([](const CLI::App*) { return true; })) {
    // A subcommand carries its group itself, but the heading appears in the help of its parent.
    // That is why the name is changed here, from the parent's loop, and the top command's own
    // group is never touched.
    if (sub->get_group() == "Subcommands") {
      sub->group("Befehle");
    }
    // Goes down to nested commands, such as build below seq, whose options and help flag are
    // objects of their own and are not reached through the parent. The depth is that of the
    // command tree, and a command without subcommands ends it.
    LocalizeCommand(*sub, language);
  }
}

}  // namespace

// The HelpMsg version of the lookup template, which ties this table to the shared message
// functions. As an explicit specialization it has to be declared before any use that would
// otherwise instantiate the general template, in each source file that has such a use. The
// reference points into a constant with static storage, so it stays valid for the whole run.
template <>
const MessageEntry<HelpMsg>& EntryOf(HelpMsg id) {
  // The enumerator's value is the index: kProgram is 0 and kVersionFlag 2, the third entry. at()
  // throws std::out_of_range for a value past the table, such as kCount, which is a size and not a
  // text.
  return kHelpTexts.at(static_cast<std::size_t>(id));
}

std::string HelpText(Language language, HelpMsg id) {
  // The explicit conversion gives the caller a string of its own, as the CLI11 description setters
  // take a std::string.
  return std::string(Text(language, id));
}

// Call this once the whole command tree is built and before any help is printed. A subcommand
// added later would keep the parser's default group names, which mixes both languages in one help
// page.
void LocalizeParser(CLI::App& app, Language language) {
  if (language == Language::kGerman) {
    // English needs no labels, as the keys are the English words.
    for (const Label& label : kGermanLabels) {
      // Setting the labels on the top command is enough for the subcommands too: CLI11 hands the
      // parent's formatter to a subcommand when it is created, and both then share the one object.
      // A command given a formatter of its own would not see these labels.
      app.get_formatter()->label(label.key, label.german);
    }
  }
  // Runs for English as well, so that the flag texts of the top command come from the table in
  // either language.
  LocalizeCommand(app, language);
}

}  // namespace cli
