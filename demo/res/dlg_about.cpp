// Dialog template 100: the About box.
#include "dialog_template.h"
#include "resource.h"

namespace res {
namespace {

using enum ControlKind;

// ID, kind, style, German text, English text, German place, English place (when it differs).
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, Picture, 0, "", "", {7, 7, 55, 55}, {}, IDB_RDS_LOGO_LARGE},
    {IDC_STATIC, Picture, 0, "", "", {68, 66, 71, 20}, {70, 66, 71, 20}, IDB_MAKER_LOGO_LARGE},
    {IDC_STATIC,
     Label,
     kAlignCenter | kSunken,
     "ZUV IZAR  v1.0 ",
     "ZUV IZAR  v1.0 ",
     {81, 7, 102, 11},
     {79, 7, 102, 11}},
    {IDC_STATIC,
     Label,
     kAlignCenter,
     "Bedienung des RDS-Signal-Generators\nKT 47200-M/PC",
     "Control of RDS Signal Generator\nKT 47200-M/PC",
     {65, 27, 133, 16},
     {63, 26, 134, 16}},
    {IDC_STATIC,
     Label,
     kAlignRight,
     "Quendel RF Messtechnik\nBeispielstadt",
     "Quendel RF Test Equipment\nSample City",
     {65, 52, 133, 17}},
    {IDC_STATIC,
     Label,
     kAlignRight,
     "Internet:\nquendel.example.com",
     "Web:\nquendel.example.com",
     {65, 78, 133, 16}},
    {IDOK, DefPushButton, kGroup | kTabStop, "OK", "OK", {7, 81, 45, 13}},
};

}  // namespace

// The controls member is a span onto kControls, so the table must have static storage, as it does
// here. In the picture rows the empty English rectangle has to be written out, because the bitmap
// ID comes after it. The font is 10 points here against 8 in the main dialog; dialog units follow
// the font, so equal numbers do not mean equal sizes on screen in the two dialogs.
constinit const DialogTemplate kAboutDialog = {
    IDD_ABOUTBOX,
    "Info über ZUV Izar",
    "Info about ZUV Izar",
    205,
    101,
    204,
    101,
    "MS Sans Serif",
    10,
    kModalFrame | kSysMenu,
    kControls,
};

}  // namespace res
