/*
 * Holds the wording of the seq messages and description faults in English and German, and turns
 * error data into the text a user reads. EntryOf finds an entry by its enum value, so the order of
 * the two tables is part of their meaning and is checked at compile time. DescriptionErrorText is
 * where the pieces meet: it puts the place of the error first, then the key and the fault's text,
 * whose arguments come from ShownArguments. Keys and arguments marked as input go through
 * ShownInput, which escapes and shortens them. No function here keeps state between calls.
 */
#include "seq/seq_messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>

#include "kt_text/utf8.h"

namespace cli {
namespace {

constexpr std::array<MessageEntry<SeqMsg>, static_cast<std::size_t>(SeqMsg::kCount)> kSeqTexts = {{
    {SeqMsg::kCannotOpen, "cannot open %1: %2", "%1 kann nicht geöffnet werden: %2"},
    {SeqMsg::kCannotRead, "cannot read %1: %2", "%1 kann nicht gelesen werden: %2"},
    {SeqMsg::kCannotWrite, "cannot write %1: %2", "%1 kann nicht geschrieben werden: %2"},
    {SeqMsg::kNotWholeGroups, "%1: %2 bytes is not a whole number of 13-byte groups",
     "%1: %2 Byte sind keine ganze Zahl von Gruppen zu 13 Byte"},
    {SeqMsg::kGroupsWritten, "%1: %2 groups, %3 bytes", "%1: %2 Gruppen, %3 Byte"},
    {SeqMsg::kHexWritten, "%1: %2 groups as hex text", "%1: %2 Gruppen als Hex-Text"},
    {SeqMsg::kBlockAsDashes, "%1: group %2, block %3: check word wrong, written as ----",
     "%1: Gruppe %2, Block %3: Prüfwort falsch, als ---- geschrieben"},
    {SeqMsg::kSkipHint, "(--skip-incomplete leaves such lines out)",
     "(--skip-incomplete lässt solche Zeilen aus)"},
    {SeqMsg::kLinesLeftOut, "%1: lines with missing blocks left out:%2",
     "%1: Zeilen mit fehlenden Blöcken ausgelassen:%2"},
    {SeqMsg::kCheckWordErrors, "%1: groups with wrong check words: %2 of %3",
     "%1: Gruppen mit falschen Prüfwörtern: %2 von %3"},
    {SeqMsg::kTooFewWords, "4 words expected, found %1", "4 Wörter erwartet, gefunden: %1"},
    {SeqMsg::kBlockMissing, "block %1 is missing (----)", "Block %1 fehlt (----)"},
    {SeqMsg::kBadWord, "%1 is not a word of four hexadecimal digits or ----",
     "%1 ist kein Wort aus vier Hexadezimalziffern und nicht ----"},
    {SeqMsg::kMoreBytes, "… (%1 more bytes)", "… (%1 weitere Byte)"},
    {SeqMsg::kNotRegularFile, "not a regular file", "keine gewöhnliche Datei"},
    {SeqMsg::kInputTooLarge, "%1 is larger than %2 bytes, the most this command reads",
     "%1 ist größer als %2 Byte, mehr liest dieser Befehl nicht"},
    {SeqMsg::kTooDeep,
     "nested more than %1 levels deep (dotted keys, table headers, arrays, inline tables)",
     "mehr als %1 Ebenen tief verschachtelt (Schlüssel mit Punkten, Tabellenköpfe, Listen, "
     "Inline-Tabellen)"},
    {SeqMsg::kMoreBlocksWrong,
     "%1: %2 more blocks with wrong check words, written as ---- but not listed",
     "%1: %2 weitere Blöcke mit falschen Prüfwörtern, als ---- geschrieben, aber nicht aufgeführt"},
    {SeqMsg::kMoreLinesLeftOut, " and %1 more", " und %1 weitere"},
}};
// Lookup goes by position, so two swapped entries would compile and print each other's text. The
// array is sized by kCount, so a forgotten entry leaves an empty one at the end, which fails this
// check too.
static_assert(EveryIdInOrder(kSeqTexts), "one text per message, in the order of SeqMsg");

// What follows "<key>: ".
constexpr std::array<MessageEntry<rds::DescriptionFault>,
                     static_cast<std::size_t>(rds::DescriptionFault::kCount)>
    kDescriptionTexts = {{
        {rds::DescriptionFault::kExpectedInteger, "expected an integer %1 to %2, found %3",
         "Erwartet wird eine ganze Zahl von %1 bis %2, gefunden: %3"},
        {rds::DescriptionFault::kOutOfRange, "%1 is out of range %2 to %3",
         "%1 liegt außerhalb des Bereichs %2 bis %3"},
        {rds::DescriptionFault::kExpectedBool, "expected true or false, found %1",
         "Erwartet wird true oder false, gefunden: %1"},
        {rds::DescriptionFault::kExpectedCode,
         "expected %1 hexadecimal digits such as \"%2\" or an integer 0 to %3, found %4",
         "Erwartet werden %1 Hexadezimalziffern wie \"%2\" oder eine ganze Zahl von 0 bis %3, "
         "gefunden: %4"},
        {rds::DescriptionFault::kExpectedText, "expected a text, found %1",
         "Erwartet wird ein Text, gefunden: %1"},
        {rds::DescriptionFault::kBadUtf8, "the text is not valid UTF-8",
         "Der Text ist kein gültiges UTF-8"},
        {rds::DescriptionFault::kBadCharacter,
         "character %1(%2, character %3 of %4) is not in the RDS character set",
         "Zeichen %1(%2, Zeichen %3 von %4) ist nicht im RDS-Zeichensatz"},
        {rds::DescriptionFault::kTextTooLong, "%1 has %2 characters, at most %3 are allowed",
         "%1 hat %2 Zeichen, erlaubt sind höchstens %3"},
        {rds::DescriptionFault::kExpectedFrequencies,
         "expected a list of frequencies in MHz, found %1",
         "Erwartet wird eine Liste von Frequenzen in MHz, gefunden: %1"},
        {rds::DescriptionFault::kTooManyFrequencies, "%1 frequencies, at most %2 are allowed",
         "%1 Frequenzen, erlaubt sind höchstens %2"},
        {rds::DescriptionFault::kExpectedFrequency, "expected a frequency in MHz, found %1",
         "Erwartet wird eine Frequenz in MHz, gefunden: %1"},
        {rds::DescriptionFault::kOffRaster, "%1 MHz is not on the 100 kHz raster",
         "%1 MHz liegt nicht im 100-kHz-Raster"},
        {rds::DescriptionFault::kOutsideBand, "%1 MHz is outside 87.6 to 107.9 MHz",
         "%1 MHz liegt außerhalb von 87,6 bis 107,9 MHz"},
        {rds::DescriptionFault::kListedTwice, "%1 MHz is listed twice",
         "%1 MHz ist doppelt aufgeführt"},
        {rds::DescriptionFault::kNotLocalTime,
         "%1 is not a local time with its offset, such as \"2000-01-01T13:34+01:00\" (the offset "
         "in "
         "half hours up to 15:30, the time in whole minutes)",
         "%1 ist keine Ortszeit mit Zeitverschiebung wie \"2000-01-01T13:34+01:00\" (Verschiebung "
         "in halben Stunden bis 15:30, Zeit in ganzen Minuten)"},
        {rds::DescriptionFault::kExpectedLocalTime,
         "expected a local time such as \"2000-01-01T13:34+01:00\", found %1",
         "Erwartet wird eine Ortszeit wie \"2000-01-01T13:34+01:00\", gefunden: %1"},
        {rds::DescriptionFault::kExpectedDiList,
         "expected a list of \"stereo\", \"artificial_head\", \"compressed\", \"dynamic_pty\", "
         "found %1",
         "Erwartet wird eine Liste aus \"stereo\", \"artificial_head\", \"compressed\", "
         "\"dynamic_pty\", gefunden: %1"},
        {rds::DescriptionFault::kNotDiName,
         "%1 is not one of \"stereo\", \"artificial_head\", \"compressed\", \"dynamic_pty\"",
         "%1 ist keiner der Werte \"stereo\", \"artificial_head\", \"compressed\", "
         "\"dynamic_pty\""},
        {rds::DescriptionFault::kExpectedMusic, "expected \"music\" or \"speech\", found %1",
         "Erwartet wird \"music\" oder \"speech\", gefunden: %1"},
        {rds::DescriptionFault::kExpectedTable, "expected a table, found %1",
         "Erwartet wird eine Tabelle, gefunden: %1"},
        {rds::DescriptionFault::kExpectedEonTables, "expected [[eon]] tables, found %1",
         "Erwartet werden [[eon]]-Tabellen, gefunden: %1"},
        {rds::DescriptionFault::kUnknownKeyNamed, "unknown key %1 (known: %2)",
         "Unbekannter Schlüssel %1 (bekannt: %2)"},
        {rds::DescriptionFault::kUnknownKey, "unknown key (known: %1)",
         "Unbekannter Schlüssel (bekannt: %1)"},
        {rds::DescriptionFault::kMissingEonPi, "missing: every other network needs its PI",
         "Fehlt: jedes andere Netz braucht seinen PI"},
        {rds::DescriptionFault::kMissingPi,
         "missing: every description needs the programme identification",
         "Fehlt: jede Beschreibung braucht die Programmkennung (PI)"},
        {rds::DescriptionFault::kTooManyBytes, "%1 has %2 bytes of UTF-8, at most %3 are allowed",
         "%1 hat %2 Byte UTF-8, erlaubt sind höchstens %3"},
        {rds::DescriptionFault::kControlInText, "control character %1 in %2 is not allowed",
         "Steuerzeichen %1 in %2 ist nicht erlaubt"},
        {rds::DescriptionFault::kNotGroupType,
         "%1 is not a group type that may carry an application (%2)",
         "%1 ist kein Gruppentyp, der eine Anwendung tragen kann (%2)"},
        {rds::DescriptionFault::kGroupTypeTaken, "group type %1 is taken by %2 already",
         "Gruppentyp %1 ist schon von %2 belegt"},
        {rds::DescriptionFault::kNotRtPlusType,
         "%1 is not an RT+ content type: a number 0 to 63 or a name such as \"ITEM.TITLE\"",
         "%1 ist kein RT+-Inhaltstyp: eine Zahl von 0 bis 63 oder ein Name wie \"ITEM.TITLE\""},
        {rds::DescriptionFault::kTagBeyondText,
         "the tag from character %1 with %2 characters reaches beyond the radiotext's %3 "
         "characters",
         "Das Tag ab Zeichen %1 mit %2 Zeichen reicht über die %3 Zeichen des Radiotexts hinaus"},
        {rds::DescriptionFault::kNeedsRadiotext, "RT+ tags need a radiotext (rt)",
         "RT+-Tags brauchen einen Radiotext (rt)"},
        {rds::DescriptionFault::kTooManyEntries, "%1 entries, at most %2 are allowed",
         "%1 Einträge, erlaubt sind höchstens %2"},
        {rds::DescriptionFault::kTagsTooLong,
         "two tags of %1 and %2 characters cannot share a group: one of them may have 32 at most",
         "Zwei Tags mit %1 und %2 Zeichen passen nicht in eine Gruppe: eines darf höchstens 32 "
         "haben"},
        {rds::DescriptionFault::kContentTooLong,
         "the optional content takes %1 bits, at most %2 fit in one message",
         "Der optionale Inhalt braucht %1 Bit, in eine Meldung passen höchstens %2"},
        {rds::DescriptionFault::kExpectedOneOf, "expected one of %1, found %2",
         "Erwartet wird einer der Werte %1, gefunden: %2"},
        {rds::DescriptionFault::kExpectedPair,
         "expected a list of pairs [tuned, other] of frequencies in MHz, found %1",
         "Erwartet wird eine Liste von Paaren [eigene, andere] Frequenz in MHz, gefunden: %1"},
        {rds::DescriptionFault::kTooManyMapped, "%1 MHz has more than %2 mapped frequencies",
         "%1 MHz hat mehr als %2 zugeordnete Frequenzen"},
        {rds::DescriptionFault::kMissingTmcField, "missing: every TMC message needs its %1",
         "Fehlt: jede TMC-Meldung braucht ihren Schlüssel %1"},
        {rds::DescriptionFault::kExpectedLabel,
         "expected a label and its value such as [9, 1477], found %1",
         "Erwartet wird ein Label mit Wert wie [9, 1477], gefunden: %1"},
        {rds::DescriptionFault::kLabelNotAllowed,
         "label %1 cannot be given here: 0 is the key duration, 15 is reserved",
         "Label %1 ist hier nicht möglich: 0 ist der Schlüssel duration, 15 ist reserviert"},
        {rds::DescriptionFault::kOnlyEnhanced, "only in enhanced mode (mode = \"enhanced\")",
         "nur im erweiterten Modus (mode = \"enhanced\")"},
        {rds::DescriptionFault::kMissingAid,
         "missing: every [[oda]] needs its application identification (aid)",
         "Fehlt: jede [[oda]] braucht ihre Anwendungskennung (aid)"},
    }};
// The enum belongs to the rds library: a fault added there without a text here stops the build
// instead of giving later faults the wrong text.
static_assert(EveryIdInOrder(kDescriptionTexts),
              "one text per fault, in the order of rds::DescriptionFault");

// One system error number with its German wording. The pointer is to a string literal, so nobody
// has to free it.
struct Reason {
  int error;
  const char* german;
};

// The errno macros are used because their numbers can differ between platforms. The list need not
// be complete, as SystemReason has a fallback for other codes. The size is written out and must
// match: a larger one would leave an entry with error 0 and a null text.
constexpr std::array<Reason, 7> kGermanReasons{{
    {ENOENT, "Datei oder Verzeichnis nicht vorhanden"},
    {EACCES, "Zugriff verweigert"},
    {EPERM, "Vorgang nicht erlaubt"},
    {EISDIR, "ist ein Verzeichnis"},
    {ENOTDIR, "ein Teil des Pfads ist kein Verzeichnis"},
    {ENOSPC, "kein Platz mehr auf dem Gerät"},
    {EROFS, "Dateisystem nur lesbar"},
}};

}  // namespace

// at() throws std::out_of_range for kCount or a larger value, where operator[] would read past the
// table. The reference is to static storage and stays valid for the whole run.
template <>
const MessageEntry<SeqMsg>& EntryOf(SeqMsg id) {
  return kSeqTexts.at(static_cast<std::size_t>(id));
}

// The type of the id picks the table: a SeqMsg and a DescriptionFault with the same number reach
// different texts.
template <>
const MessageEntry<rds::DescriptionFault>& EntryOf(rds::DescriptionFault id) {
  return kDescriptionTexts.at(static_cast<std::size_t>(id));
}

// The number comes in as an argument instead of being read from errno, which a library call in
// between could have changed. In German, ENOENT gets the wording of the table above, while EMFILE
// is not listed and gets that of strerror.
std::string SystemReason(Language language, int error) {
  if (language == Language::kGerman) {
    for (const Reason& reason : kGermanReasons) {
      if (reason.error == error) {
        return reason.german;
      }
    }
  }
  // The text is copied into the returned string at once, since a later strerror call may reuse its
  // buffer. Its wording follows the C locale, not `language`.
  return std::strerror(error);
}

// With npos as the limit the text is escaped to its end, however long it is; ShownInput is the
// variant that cuts.
std::string EscapedInput(std::string_view input) {
  std::string out;
  kt_text::AppendEscaped(out, input, std::string::npos);
  return out;
}

// `length` is for input that is itself only an excerpt, such as a bad hex word passed with its
// full size. If all 40 bytes of an excerpt are shown and `length` is 5000, the note at the end
// counts 4960 more bytes.
std::string ShownInput(Language language, std::string_view input, bool quoted, std::size_t length) {
  std::string out;
  if (quoted) {
    out.push_back('"');
  }
  // The result is a position in the input, not in the output, which escaping can make longer. The
  // count of bytes left out depends on that.
  const std::size_t pos = kt_text::AppendEscaped(out, input, kShownInputBytes);
  // The quotes close before the note on further bytes, so that the note does not read as part of
  // the input.
  if (quoted) {
    out.push_back('"');
  }
  // The larger of the two is taken because `length` may be smaller than the input at hand; the
  // bytes left out would then be counted too low or not mentioned.
  const std::size_t whole = std::max(length, input.size());
  // Input shown to its end gets no note. The test also keeps the unsigned subtraction below from
  // wrapping.
  if (pos < whole) {
    out += Say(language, SeqMsg::kMoreBytes, {std::to_string(whole - pos)});
  }
  return out;
}

// Four places are enough for the fault texts, whose highest placeholder is %4. Places without an
// argument stay empty strings, and arguments beyond the fourth are dropped.
std::array<std::string, 4> ShownArguments(const std::vector<rds::FaultArgument>& arguments,
                                          Language language) {
  std::array<std::string, 4> shown{};
  for (std::size_t i = 0; i < std::min(arguments.size(), shown.size()); ++i) {
    const rds::FaultArgument& a = arguments[i];
    // Only arguments marked as input are escaped and shortened; the others go into the message
    // unchanged.
    shown[i] = a.input ? ShownInput(language, a.text, a.quoted) : a.text;
  }
  return shown;
}

// The prefix depends on what is known about the error: "file:line: " for nesting,
// "file:line:column: " for syntax and "file: key: " for a value. A kOffRaster fault with the
// argument 87.65 thus ends in "87.65 MHz is not on the 100 kHz raster" after the file and key.
std::string DescriptionErrorText(const rds::DescriptionError& error, std::string_view source,
                                 Language language) {
  std::string file(source);
  // Value errors leave the switch for the shared ending below, while the other kinds return from
  // inside it. Without a default label, compilers can warn when a new kind is not handled.
  switch (error.kind) {
    case rds::DescriptionError::Kind::kTooDeep:
      return file + ":" + std::to_string(error.line) + ": " +
             Say(language, SeqMsg::kTooDeep, {std::to_string(error.depth)});
    // The parser's own message is used here, so it is the same in both languages. It is escaped
    // but not shortened.
    case rds::DescriptionError::Kind::kSyntax:
      return file + ":" + std::to_string(error.line) + ":" + std::to_string(error.column) + ": " +
             EscapedInput(error.syntax);
    case rds::DescriptionError::Kind::kValue:
      break;
    // With no error recorded there is nothing to add, and the result is the bare source name.
    case rds::DescriptionError::Kind::kNone:
      return file;
  }
  const std::array<std::string, 4> shown = ShownArguments(error.arguments, language);
  // All four places are passed whatever the fault, so this call need not know how many a text
  // uses; kBadUtf8, for one, uses none. The key is shortened as well, so a very long one cannot
  // swamp the message.
  return file + ": " + ShownInput(language, error.key) + ": " +
         Say(language, error.fault, {shown[0], shown[1], shown[2], shown[3]});
}

}  // namespace cli
