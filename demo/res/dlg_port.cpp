// Dialog template 1100: choice of the serial port.
#include "dialog_template.h"
#include "resource.h"

namespace res {
namespace {

using enum ControlKind;

// ID, kind, style, German text, English text, German place, English place (when it differs).
// The label after the fourth radio button begins a new group and so closes the radio group.
constexpr ControlTemplate kControls[] = {
    {IDC_COM1,
     RadioButton,
     kGroup | kTabStop,
     "COM&1",
     "COM&1",
     {19, 19, 35, 10},
     {21, 19, 35, 10}},
    {IDC_COM2, RadioButton, 0, "COM&2", "COM&2", {19, 29, 35, 10}, {21, 29, 35, 10}},
    {IDC_COM3, RadioButton, 0, "COM&3", "COM&3", {19, 39, 35, 10}, {21, 39, 35, 10}},
    {IDC_COM4, RadioButton, 0, "COM&4", "COM&4", {19, 49, 35, 10}, {21, 49, 35, 10}},
    {IDC_STATIC,
     Label,
     kGroup,
     "9600 bps, 8 n 1, ohne RTS/CTS",
     "9600 bps, 8 n 1, no RTS/CTS",
     {7, 64, 125, 8},
     {7, 64, 119, 8}},
    {IDOK, DefPushButton, kGroup | kTabStop, "OK", "OK", {82, 26, 50, 14}, {76, 26, 50, 14}},
    {IDCANCEL, PushButton, kTabStop, "Abbrechen", "Abbrechen", {82, 43, 50, 14}, {76, 43, 50, 14}},
    {IDC_STATIC,
     Label,
     0,
     "Serielle Schnittstelle wählen:",
     "Coose the serial interface port:",
     {7, 7, 125, 8},
     {7, 7, 119, 8}},
};

}  // namespace

constinit const DialogTemplate kPortDialog = {
    IDD_PORT,
    "Verbindung zum KT 47200-M/PC",
    "Connection to KT 47200-M/PC",
    139,
    79,
    133,
    79,
    "MS Sans Serif",
    8,
    kModalFrame | kSysMenu,
    kControls,
};

}  // namespace res
