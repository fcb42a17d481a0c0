#include "rds/seq_messages.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <optional>

#include "kt_text/utf8.h"

namespace rds {
namespace {

using Table = std::array<const char*, static_cast<std::size_t>(SeqMsg::kCount)>;

constexpr Table kEnglish = {
    "cannot open %1: %2",
    "cannot read %1: %2",
    "cannot write %1: %2",
    "%1: %2 bytes is not a whole number of 13-byte groups",
    "%1: %2 groups, %3 bytes",
    "%1: %2 groups as hex text",
    "%1: group %2, block %3: check word wrong, written as ----",
    "(--skip-incomplete leaves such lines out)",
    "%1: lines with missing blocks left out:%2",
    "%1: groups with wrong check words: %2 of %3",
    "4 words expected, found %1",
    "block %1 is missing (----)",
    "%1 is not a word of four hexadecimal digits or ----",
    "expected an integer %1 to %2, found %3",
    "%1 is out of range %2 to %3",
    "expected true or false, found %1",
    "expected %1 hexadecimal digits such as \"%2\" or an integer 0 to %3, found %4",
    "expected a text, found %1",
    "the text is not valid UTF-8",
    "character %1(%2, character %3 of %4) is not in the RDS character set",
    "%1 has %2 characters, at most %3 are allowed",
    "expected a list of frequencies in MHz, found %1",
    "%1 frequencies, at most %2 are allowed",
    "expected a frequency in MHz, found %1",
    "%1 MHz is not on the 100 kHz raster",
    "%1 MHz is outside 87.6 to 107.9 MHz",
    "%1 MHz is listed twice",
    "%1 is not a local time with its offset, such as \"2000-01-01T13:34+01:00\" (the offset in "
    "half hours up to 15:30, the time in whole minutes)",
    "expected a local time such as \"2000-01-01T13:34+01:00\", found %1",
    "expected a list of \"stereo\", \"artificial_head\", \"compressed\", \"dynamic_pty\", found %1",
    "%1 is not one of \"stereo\", \"artificial_head\", \"compressed\", \"dynamic_pty\"",
    "expected \"music\" or \"speech\", found %1",
    "expected a table, found %1",
    "expected [[eon]] tables, found %1",
    "unknown key %1 (known: %2)",
    "unknown key (known: %1)",
    "missing: every other network needs its PI",
    "missing: every description needs the programme identification",
    "… (%1 more bytes)",
    "not a regular file",
    "%1 is larger than %2 bytes, the most this command reads",
    "nested more than %1 levels deep (dotted keys, table headers, arrays, inline tables)",
    "%1: %2 more blocks with wrong check words, written as ---- but not listed",
    " and %1 more",
    "%1 has %2 bytes of UTF-8, at most %3 are allowed",
    "control character %1 in %2 is not allowed",
    "%1 is not a group type that may carry an application (%2)",
    "group type %1 is taken by %2 already",
    "%1 is not an RT+ content type: a number 0 to 63 or a name such as \"ITEM.TITLE\"",
    "the tag from character %1 with %2 characters reaches beyond the radiotext's %3 characters",
    "RT+ tags need a radiotext (rt)",
    "%1 entries, at most %2 are allowed",
    "two tags of %1 and %2 characters cannot share a group: one of them may have 32 at most",
    "the optional content takes %1 bits, at most %2 fit in one message",
    "expected one of %1, found %2",
    "expected a list of pairs [tuned, other] of frequencies in MHz, found %1",
    "%1 MHz has more than %2 mapped frequencies",
    "missing: every TMC message needs its %1",
    "expected a label and its value such as [9, 1477], found %1",
    "label %1 cannot be given here: 0 is the key duration, 15 is reserved",
    "only in enhanced mode (mode = \"enhanced\")",
    "missing: every [[oda]] needs its application identification (aid)",
};

constexpr Table kGerman = {
    "%1 kann nicht geöffnet werden: %2",
    "%1 kann nicht gelesen werden: %2",
    "%1 kann nicht geschrieben werden: %2",
    "%1: %2 Byte sind keine ganze Zahl von Gruppen zu 13 Byte",
    "%1: %2 Gruppen, %3 Byte",
    "%1: %2 Gruppen als Hex-Text",
    "%1: Gruppe %2, Block %3: Prüfwort falsch, als ---- geschrieben",
    "(--skip-incomplete lässt solche Zeilen aus)",
    "%1: Zeilen mit fehlenden Blöcken ausgelassen:%2",
    "%1: Gruppen mit falschen Prüfwörtern: %2 von %3",
    "4 Wörter erwartet, gefunden: %1",
    "Block %1 fehlt (----)",
    "%1 ist kein Wort aus vier Hexadezimalziffern und nicht ----",
    "Erwartet wird eine ganze Zahl von %1 bis %2, gefunden: %3",
    "%1 liegt außerhalb des Bereichs %2 bis %3",
    "Erwartet wird true oder false, gefunden: %1",
    "Erwartet werden %1 Hexadezimalziffern wie \"%2\" oder eine ganze Zahl von 0 bis %3, "
    "gefunden: %4",
    "Erwartet wird ein Text, gefunden: %1",
    "Der Text ist kein gültiges UTF-8",
    "Zeichen %1(%2, Zeichen %3 von %4) ist nicht im RDS-Zeichensatz",
    "%1 hat %2 Zeichen, erlaubt sind höchstens %3",
    "Erwartet wird eine Liste von Frequenzen in MHz, gefunden: %1",
    "%1 Frequenzen, erlaubt sind höchstens %2",
    "Erwartet wird eine Frequenz in MHz, gefunden: %1",
    "%1 MHz liegt nicht im 100-kHz-Raster",
    "%1 MHz liegt außerhalb von 87,6 bis 107,9 MHz",
    "%1 MHz ist doppelt aufgeführt",
    "%1 ist keine Ortszeit mit Zeitverschiebung wie \"2000-01-01T13:34+01:00\" (Verschiebung "
    "in halben Stunden bis 15:30, Zeit in ganzen Minuten)",
    "Erwartet wird eine Ortszeit wie \"2000-01-01T13:34+01:00\", gefunden: %1",
    "Erwartet wird eine Liste aus \"stereo\", \"artificial_head\", \"compressed\", "
    "\"dynamic_pty\", gefunden: %1",
    "%1 ist keiner der Werte \"stereo\", \"artificial_head\", \"compressed\", \"dynamic_pty\"",
    "Erwartet wird \"music\" oder \"speech\", gefunden: %1",
    "Erwartet wird eine Tabelle, gefunden: %1",
    "Erwartet werden [[eon]]-Tabellen, gefunden: %1",
    "Unbekannter Schlüssel %1 (bekannt: %2)",
    "Unbekannter Schlüssel (bekannt: %1)",
    "Fehlt: jedes andere Netz braucht seinen PI",
    "Fehlt: jede Beschreibung braucht die Programmkennung (PI)",
    "… (%1 weitere Byte)",
    "keine gewöhnliche Datei",
    "%1 ist größer als %2 Byte, mehr liest dieser Befehl nicht",
    "mehr als %1 Ebenen tief verschachtelt (Schlüssel mit Punkten, Tabellenköpfe, Listen, "
    "Inline-Tabellen)",
    "%1: %2 weitere Blöcke mit falschen Prüfwörtern, als ---- geschrieben, aber nicht aufgeführt",
    " und %1 weitere",
    "%1 hat %2 Byte UTF-8, erlaubt sind höchstens %3",
    "Steuerzeichen %1 in %2 ist nicht erlaubt",
    "%1 ist kein Gruppentyp, der eine Anwendung tragen kann (%2)",
    "Gruppentyp %1 ist schon von %2 belegt",
    "%1 ist kein RT+-Inhaltstyp: eine Zahl von 0 bis 63 oder ein Name wie \"ITEM.TITLE\"",
    "Das Tag ab Zeichen %1 mit %2 Zeichen reicht über die %3 Zeichen des Radiotexts hinaus",
    "RT+-Tags brauchen einen Radiotext (rt)",
    "%1 Einträge, erlaubt sind höchstens %2",
    "Zwei Tags mit %1 und %2 Zeichen passen nicht in eine Gruppe: eines darf höchstens 32 haben",
    "Der optionale Inhalt braucht %1 Bit, in eine Meldung passen höchstens %2",
    "Erwartet wird einer der Werte %1, gefunden: %2",
    "Erwartet wird eine Liste von Paaren [eigene, andere] Frequenz in MHz, gefunden: %1",
    "%1 MHz hat mehr als %2 zugeordnete Frequenzen",
    "Fehlt: jede TMC-Meldung braucht ihren Schlüssel %1",
    "Erwartet wird ein Label mit Wert wie [9, 1477], gefunden: %1",
    "Label %1 ist hier nicht möglich: 0 ist der Schlüssel duration, 15 ist reserviert",
    "nur im erweiterten Modus (mode = \"enhanced\")",
    "Fehlt: jede [[oda]] braucht ihre Anwendungskennung (aid)",
};

// Pairs an errno value with its German wording, which SystemReason finds by a linear search.
struct Reason {
  int error;
  const char* german;
};

// Errors not listed here fall back to the text of strerror, even when German is chosen. The size
// in the type has to grow with the list.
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

// The arguments are only viewed, so temporaries such as std::to_string(n) may be passed: they live
// until the call's full expression ends, and the result owns its characters. The lookup with at()
// throws std::out_of_range for an id outside the table, such as kCount.
std::string SeqSay(SeqLanguage language, SeqMsg id,
                   std::initializer_list<std::string_view> arguments) {
  const Table& table = language == SeqLanguage::kGerman ? kGerman : kEnglish;
  return Fill(table.at(static_cast<std::size_t>(id)), arguments);
}

std::string SystemReason(SeqLanguage language, int error) {
  if (language == SeqLanguage::kGerman) {
    for (const Reason& reason : kGermanReasons) {
      if (reason.error == error) {
        return reason.german;
      }
    }
  }
  return std::strerror(error);
}

namespace {

// Appends the input, control characters escaped, until `limit` bytes have been appended (the
// character that reaches it whole); returns how much of the input that took.
std::size_t AppendEscaped(std::string& out, std::string_view input, std::size_t limit) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  const std::size_t start_size = out.size();
  std::size_t pos = 0;
  // The limit counts appended bytes, not input bytes, and is tested before each character. An
  // escaped byte takes four, so with a limit of 5 two line feeds become \x0A\x0A, 8 bytes, and a
  // third is not taken.
  while (pos < input.size() && out.size() - start_size < limit) {
    const std::size_t start = pos;
    const std::optional<char32_t> c = kt_text::NextCodePoint(input, pos);
    // Besides the ASCII controls and DEL, this holds back U+0080 to U+009F, which are controls too
    // although they are valid UTF-8. U+0085 is stored as C2 85 and comes out as \xC2\x85.
    if (c && *c >= 0x20 && *c != 0x7F && (*c < 0x80 || *c >= 0xA0)) {
      out.append(input.substr(start, pos - start));
      continue;
    }
    // A control or a byte that is not UTF-8: each byte of it written out.
    pos = c ? pos : start + 1;
    for (std::size_t i = start; i < pos; ++i) {
      const auto byte = static_cast<unsigned char>(input[i]);
      out += "\\x";
      out.push_back(kDigits[byte >> 4U]);
      out.push_back(kDigits[byte & 0xFU]);
    }
  }
  return pos;
}

}  // namespace

std::string EscapedInput(std::string_view input) {
  std::string out;
  // npos is the largest std::size_t, so the limit is never reached and the whole input is
  // converted.
  AppendEscaped(out, input, std::string::npos);
  return out;
}

std::string ShownInput(SeqLanguage language, std::string_view input, bool quoted,
                       std::size_t length) {
  std::string out;
  if (quoted) {
    out.push_back('"');
  }
  // The limit is measured from the present end of `out`, so the opening quote does not use up any
  // of it. The closing quote goes before the note on further bytes, keeping that note outside the
  // quoted input.
  const std::size_t pos = AppendEscaped(out, input, kShownInputBytes);
  if (quoted) {
    out.push_back('"');
  }
  // `input` may be just the front of a longer text whose full size is `length`; a smaller `length`
  // has no effect. The rest is counted in input bytes, not escaped ones: if 60 bytes of a 100-byte
  // input were shown and `length` is 5000, the note says 4940.
  const std::size_t whole = std::max(length, input.size());
  if (pos < whole) {
    out += SeqSay(language, SeqMsg::kMoreBytes, {std::to_string(whole - pos)});
  }
  return out;
}

// Goes over the pattern once and never looks at inserted text again, so a path containing "%2"
// stays as it is. "%1: %2 groups" with "a.rds" and "3" gives "a.rds: 3 groups".
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // Just one digit is read, so "%12" is argument 1 followed by a 2. A lone % or a number without
    // an argument is copied literally.
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (index < arguments.size()) {
        out.append(*(arguments.begin() + index));
        ++i;
        continue;
      }
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace rds
