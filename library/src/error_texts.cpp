// Result code texts, German and English, as Windows-1252 bytes.
#include "rds_kt47200m.h"
#include "session.h"

namespace {

constexpr int kCodes = 9;  // 0 to -8; the last row is "unspecified"

// Kept in writable arrays because the interface hands out char*; nobody writes them.
char kGerman[kCodes + 1][64] = {
    "kein Fehler",
    "Funktionsargument hat unerlaubten Wert.",
    "Serielle Schnittstelle konnte nicht initialisiert werden.",
    "Kommando zum Coder kann nicht geschrieben werden.",
    "keine Antwort vom VUV-Ovure",
    "nicht gen\xFCgend Speicher frei im VUV-Ovure",
    "Programmplatz ist noch belegt.",
    "Programmplatz wurde falsch programmiert.",
    "Programmplatz ist nicht belegt.",
    "nicht n\xE4her spezifizierter Fehler",
};

char kEnglish[kCodes + 1][64] = {
    "no error",
    "Function argument has an invalid value.",
    "The serial interface could not be intialized.",
    "Command could not be written to the RDS-coder.",
    "no answer from the RDS-coder",
    "not enough memory free in the RDS-coder",
    "The program slot is still occupied.",
    "The program slot was programmed faulty.",
    "The program slot is not occupied.",
    "unspecified error",
};

}  // namespace

extern "C" KT_API char* KT_ErrorMsg(int code, int language) noexcept {
  int& current = kt::MessageLanguage();
  if (language > 0) {
    current = language;
  }
  const int row = (code <= 0 && code > -kCodes) ? -code : kCodes;
  return current == KT_LANG_ENGLISH ? kEnglish[row] : kGerman[row];
}
