// The program's string table. A control's tool tip is the string with the control's ID;
// controls without a tip (the Close button, the up-down controls, the activity bars, the
// free-memory line) have no string here.
#include "string_table.h"

#include "resource.h"

namespace res {
namespace {

// Entries stand in the numeric order of their IDs, not of their names, so a new one goes where its
// number falls: IDS_FREE_MEMORY (1035) sits between IDC_EDIT_NEXT (1032) and IDC_RESET (1037), and
// the SC_ commands (0xF020, 0xF060) come last. Both texts of an entry need the same conversions in
// the same order, so that one argument list fits either language; IDS_FILE_NOT_READ takes %s, then
// %u. The IDS_LANGUAGE text is compared as well as stored: the main dialog switches the library to
// German when it reads "deutsch", so rewording it would leave the library's messages unswitched.
constexpr StringEntry kStrings[] = {
    {IDS_ABOUTBOX, "Inf&o über ZUV Izar...", "Inf&o about ZUV Izar..."},
    {IDS_TITLE, "VUV Ovure KT 47200-M/PC", "VUV Ovure KT 47200-M/PC"},
    {IDS_LANGUAGE, "deutsch", "english"},
    {IDC_SET_FREQ_A, "Frequenz A einstellen und einschalten", "set frequency A and switch to"},
    {IDC_SET_FREQ_B, "Frequenz B einstellen und einschalten", "set frequency B and switch to"},
    {IDC_EDIT_FREQ_A, "Frequenz A [87.5 ...108 MHz] UKW", "frequency A [87.5 ...108 MHz] FM"},
    {IDC_SLIDER_FREQ_A, "Frequenz A einstellen", "tune frequency A"},
    {IDC_EDIT_FREQ_B, "Frequenz B [87.5 ...108 MHz] UKW", "frequency B [87.5 ...108 MHz] FM"},
    {IDC_SLIDER_FREQ_B, "Frequenz B einstellen", "tune frequency B"},
    {IDC_BUTTON_SK, "Senderkennung schalten", "switch transmitter identification"},
    {IDC_BUTTON_BK, "Bereichskennung schalten", "switch area identification"},
    {IDC_BUTTON_DK, "Durchsagekennung schalten", "switch announcement identification"},
    {IDC_RADIO_FREQ_A, "auf Frequenz A umschalten", "switch to frequency A"},
    {IDC_RADIO_FREQ_B, "auf Frequenz B umschalten", "switch to frequency B"},
    {IDC_CHECK_SK, "ARI: Senderkennung schalten", "ARI: switch transmitter id."},
    {IDC_CHECK_BK, "ARI: Bereichskennung schalten", "ARI: switch area id."},
    {IDC_CHECK_DK, "ARI: Durchsagekennung schalten", "ARI: switch announcement id."},
    {IDC_CHECK_PILOT, "Pilotton schalten", "switch pilot tone"},
    {IDC_CHECK_STEREO, "Stereo-Multiplexer schalten", "switch stereo multiplexer"},
    {IDC_CHECK_ST1L, "linker Stereoton für internen Modulator",
     "left stereo tone for internal modulator"},
    {IDC_CHECK_ST1R, "rechter Stereoton für internen Modulator",
     "right stereo tone for internal modulator"},
    {IDC_CHECK_ST2L, "linker Stereoton für externen Modulator",
     "left stereo tone for external modulator"},
    {IDC_CHECK_ST2R, "rechter Stereoton für externen Modulator",
     "right stereo tone for external modulator"},
    {IDC_CHECK_AUTO_STATUS, "Statusanzeigen periodisch aktualisieren",
     "periodical updating of state display"},
    {IDC_LOAD_PROGRAM, "RDS-Programm aus Datei laden und auf eingestellten Programmplatz legen",
     "load RDS program out of file and store it into selected program slot"},
    {IDC_DEMO1, "RDS-Daten auf Programmplatz legen: 0A: TA=0 M/S=1,  RT: Zeile A, CT: 13:34 Uhr",
     "store RDS data into program slot: 0A: TA=0 M/S=1,  RT: line A, CT: 1:34PM"},
    {IDC_DEMO2, "RDS-Daten auf Programmplatz legen: 0A: TA=1 M/S=0,  RT: Zeile B",
     "store RDS data into program slot: 0A: TA=1 M/S=0,  RT: line B"},
    {IDC_SLOT_LIST, "Programm aus Programmplatzliste wählen / löschen",
     "select / delete program out of slot list"},
    {IDC_EDIT_SLOT, "Programmplatznummer (aktuell / zur Programmierung)",
     "program slot number (current / for programing)"},
    {IDC_EDIT_TIMES, "Programmierung: Anzahl der Sendungen (0 für endlos)",
     "programing: how often the program is transmitted (0 for endless)"},
    {IDC_EDIT_NEXT, "Programmierung: Nummer des folgenden Programmplatzes",
     "programing: number of the following program slot"},
    {IDS_FREE_MEMORY, "%d Byte frei", "%d bytes free"},
    {IDS_FREE_MEMORY_UNKNOWN, "??? Byte frei", "??? bytes free"},
    {IDC_RESET, "Programmliste und Frequenzen restaurieren",
     "restore program slot list and frequencies"},
    {IDC_COM_PORT, "serielle Schnittstelle wählen", "select serial interface"},
    {IDC_LOGO, "Info über...", "info about..."},
    {IDS_COLUMN_SLOT, "Nr.", "No."},
    {IDS_COLUMN_NAME, "Name", "Name"},
    {IDS_COLUMN_TIMES, "Wdh.", "Times"},
    {IDS_COLUMN_NEXT, "Folge", "Next"},
    {IDS_COLUMN_GROUPS, "Gruppen", "Groups"},
    {IDS_COLUMN_DURATION, "Dauer [s]", "Duration [s]"},
    {IDS_FILE_FILTER,
     "RDS-Datensequenzen (*.rds, *.bin, *.raw)|*.rds; *.bin; *.raw|Alle Dateien (*.*)|*.*||",
     "RDS data sequences (*.rds, *.bin, *.raw)|*.rds; *.bin; *.raw|All files (*.*)|*.*||"},
    {IDS_FILE_TITLE, "RDS-Datensequenz öffnen", "Open file with RDS data sequence to be programed"},
    {IDS_FILE_NOT_READ, "Datei %s kann nicht gelesen werden (%u).",
     "File %s can not be read (%u)."},
    {IDS_NO_SLOT, "Bitte erst eine Programmplatznummer festlegen!",
     "First specify a program slot number !"},
    {IDS_BAD_LENGTH, "Die Dateilänge ist kein Vielfaches von 13!\n(1 RDS-Gruppe belegt 13 Byte.)",
     "The file length is not divisible by 13!\n(1 RDS group contains 13 bytes.)"},
    {IDS_UPLOAD_TIME, "Die Programmierung wird ca. %d Sekunden dauern.",
     "Programming will take about %d seconds."},
    {IDS_RESET_CONFIRM,
     "RESET\nDie Einstellungen der Programmplätze und Frequenzen\nwerden verloren gehen!",
     "RESET\nThe settings of the program slots and frequencies\nwill become lost!"},
    {IDS_FILE_TOO_LARGE, "Die Datei %s ist zu groß für eine einzelne Übertragung.",
     "The file %s is too large for one upload."},
    {IDS_FILE_READ_ERROR, "Beim Lesen der Datei %s ist ein Fehler aufgetreten:\n%s",
     "An error occurred while reading the file %s:\n%s"},
    // The window's standard commands, shown above the About entry in the system menu.
    {SC_MINIMIZE, "Mi&nimieren", "Mi&nimize"},
    {SC_CLOSE, "&Schließen\tAlt+F4", "&Close\tAlt+F4"},
};

}  // namespace

// The caller gets a view, not a copy: the array has static storage duration, so the span and the
// text pointers in it stay valid until the program ends, and there is nothing to free. An entry's
// position is not its ID, and the IDs have gaps: index 0 holds 101, index 2 holds 103 and index 3
// already holds 1001. A lookup therefore has to compare IDs, and may halve the range at each step
// as long as the order holds. It must also cope with an ID that has no entry, since the main
// dialog asks for a tip for each of its controls.
std::span<const StringEntry> StringTable() {
  // The span takes its length from the array's type, so adding or removing an entry changes the
  // size that callers see, with no count to update here. Being constexpr, the table is built at
  // compile time and can be read even while other static objects are still being initialised.
  return kStrings;
}

}  // namespace res
