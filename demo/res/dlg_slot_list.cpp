// Dialog template 1200: the program slot list.
#include "dialog_template.h"
#include "resource.h"

namespace res {
namespace {

using enum ControlKind;

// ID, kind, style, German text, English text, German place, English place (when it differs).
constexpr ControlTemplate kControls[] = {
    {IDC_PROG_LIST,
     ListView,
     kTabStop | kBorder | kReport | kSingleSel | kNoSortHeader,
     "",
     "",
     {7, 7, 224, 171}},
    {IDC_STATIC,
     Label,
     0,
     "Zur Auswahl auf den Programmnamen klicken",
     "click on the program name to select",
     {7, 181, 222, 8}},
    {IDC_SELECT_PROG, DefPushButton, kTabStop, "&Umschalten", "&Select", {241, 7, 50, 14}},
    {IDC_DELETE_PROG, PushButton, kTabStop, "&Löschen", "&Delete", {241, 27, 50, 14}},
    {IDC_SWITCH_OFF, PushButton, kTabStop, "&Ausschalten", "Switch &off", {241, 47, 50, 14}},
    {IDCANCEL, PushButton, kTabStop, "&Schließen", "&Close", {241, 164, 50, 14}},
};

}  // namespace

constinit const DialogTemplate kSlotListDialog = {
    IDD_SLOT_LIST,
    "VUV-Ovure KT 47200-M/PC - Programmplatzliste",
    "VUV Ovure KT 47200-M/PC - Program slot list",
    298,
    196,
    298,
    196,
    "MS Sans Serif",
    8,
    kModalFrame | kSysMenu,
    kControls,
};

}  // namespace res
