// Dialog template 1000: the main dialog.
#include "dialog_template.h"
#include "resource.h"

namespace res {
namespace {

using enum ControlKind;

// Push buttons need no more than the Tab key. Without kGroup, a row using this does not begin a
// new group; the larger buttons with two-line captions add kMultiline to it.
constexpr unsigned kButton = kTabStop;
// For the two frequency fields. kNumber is left out, so the style does not limit them to digits,
// and kAutoHScroll lets the text grow beyond the narrow field of 23 units.
constexpr unsigned kFreqEdit = kTabStop | kBorder | kAlignRight | kAutoHScroll;
// For the slot, times and next number fields. kNumber keeps signs and decimal points from being
// typed but sets no range, so a number that is too large can still be entered.
constexpr unsigned kNumberEdit = kTabStop | kBorder | kAlignRight | kNumber;
// The arrows work on the edit field before them, so each UpDown row must directly follow its Edit
// row, as IDC_SPIN_SLOT follows IDC_EDIT_SLOT. A control put between the two would break the
// pairing. With kWrap, a step past one end of the range continues at the other.
constexpr unsigned kSpin = kArrowKeys | kWrap | kSetBuddyInt | kAlignBuddy;
// For the two small bars beside the automatic request box. Each is 6 units wide, at x 279 and 286,
// which leaves a gap of one unit.
constexpr unsigned kBar = kVertical | kSmooth;

// ID, kind, style, German text, English text, German place, English place (when it differs).
constexpr ControlTemplate kControls[] = {
    {IDCANCEL,
     DefPushButton,
     kButton,
     "Sc&hließen",
     "Close",
     {223, 213, 86, 14},
     {224, 213, 85, 14}},
    {IDC_STATIC, Picture, 0, "", "", {12, 0, 33, 31}, {}, IDB_RDS_LOGO},
    {IDC_STATIC, Picture, 0, "", "", {44, 6, 271, 25}, {}, IDB_BANNER},
    {IDC_STATIC, GroupBox, kAlignCenter, "Frequenzen", "Frequencies", {7, 30, 302, 48}},
    {IDC_SET_FREQ_A, PushButton, kButton, "&A setzen", "set &A", {16, 42, 34, 14}},
    {IDC_EDIT_FREQ_A, Edit, kFreqEdit, "", "", {53, 42, 23, 14}},
    {IDC_SLIDER_FREQ_A, Slider, kTabStop | kTicksBelow, "", "", {77, 43, 225, 18}},
    {IDC_SET_FREQ_B, PushButton, kButton, "&B setzen", "set &B", {16, 59, 34, 14}},
    {IDC_EDIT_FREQ_B, Edit, kFreqEdit, "", "", {53, 59, 23, 14}},
    {IDC_SLIDER_FREQ_B, Slider, kTabStop | kThumbTop, "", "", {77, 61, 225, 15}},
    {IDC_STATIC, GroupBox, 0, "ARI", "ARI", {7, 82, 182, 31}},
    {IDC_BUTTON_SK, PushButton, kButton, "&SK", "&SK", {17, 92, 50, 14}},
    {IDC_BUTTON_BK, PushButton, kButton, "B&K", "B&K", {73, 92, 50, 14}},
    {IDC_BUTTON_DK, PushButton, kButton, "&DK", "&DK", {129, 92, 50, 14}},
    {IDC_STATIC, GroupBox, 0, "interne Generatoren", "Internal Generators", {198, 82, 111, 102}},
    {IDC_RADIO_FREQ_A, RadioButton, kGroup | kTabStop, "Freq. A", "freq. A", {212, 96, 43, 10}},
    {IDC_RADIO_FREQ_B, RadioButton, 0, "Freq. B", "freq. B", {257, 96, 38, 10}},
    {IDC_CHECK_SK, CheckBox3State, kGroup | kTabStop, "SK", "SK", {212, 110, 26, 10}},
    {IDC_CHECK_BK, CheckBox3State, kTabStop, "BK", "BK", {245, 110, 26, 10}},
    {IDC_CHECK_DK, CheckBox3State, kTabStop, "DK", "DK", {274, 110, 26, 10}},
    {IDC_CHECK_PILOT,
     CheckBox3State,
     kTabStop,
     "Pil&otton",
     "pilote ton&e",
     {212, 124, 86, 10},
     {212, 124, 87, 10}},
    {IDC_CHECK_STEREO,
     CheckBox3State,
     kTabStop,
     "Stereo-Multiple&xer",
     "stereo m&ultiplexer",
     {212, 138, 86, 10},
     {212, 138, 87, 10}},
    {IDC_CHECK_ST1L, CheckBox3State, kTabStop, "ST&1L", "ST&1L", {212, 152, 32, 10}},
    {IDC_CHECK_ST1R, CheckBox3State, kTabStop, "S&T1R", "S&T1R", {251, 152, 34, 10}},
    {IDC_CHECK_ST2L, CheckBox3State, kTabStop, "ST2&L", "ST2&L", {212, 166, 32, 10}},
    {IDC_CHECK_ST2R, CheckBox3State, kTabStop, "ST&2R", "ST&2R", {251, 166, 34, 10}},
    {IDC_CHECK_AUTO_STATUS,
     CheckBox,
     kTabStop | kMultiline,
     "Stat&usabfrage automatisch",
     "re&quest automatically",
     {211, 188, 59, 19}},
    {IDC_PROGRESS1, Progress, kBar, "", "", {279, 193, 6, 8}},
    {IDC_PROGRESS2, Progress, kBar, "", "", {286, 193, 6, 8}},
    {IDC_STATIC, GroupBox, 0, "Programmplätze", "Program Slots", {7, 118, 182, 87}},
    {IDC_FREE_MEMORY, Label, kAlignCenter, "[freier Speicher]", "[free memory]", {83, 194, 95, 8}},
    {IDC_SLOT_LIST, PushButton, kButton, "L&iste...", "Slot L&ist...", {16, 128, 62, 20}},
    {IDC_STATIC, Label, kAlignRight, "&Nr.", "&no.", {16, 153, 21, 11}},
    {IDC_EDIT_SLOT, Edit, kNumberEdit, "", "", {39, 152, 24, 14}},
    {IDC_SPIN_SLOT, UpDown, kSpin, "", "", {65, 152, 9, 14}},
    {IDC_STATIC, Label, kAlignRight, "&Wdh.", "ti&mes", {16, 169, 22, 10}},
    {IDC_EDIT_TIMES, Edit, kNumberEdit, "", "", {39, 168, 24, 14}},
    {IDC_SPIN_TIMES, UpDown, kSpin, "", "", {65, 168, 9, 14}},
    {IDC_STATIC, Label, kAlignRight, "Folge-\nNr.", "ne&xt no.", {16, 184, 20, 16}},
    {IDC_EDIT_NEXT, Edit, kNumberEdit, "", "", {39, 184, 24, 14}},
    {IDC_SPIN_NEXT, UpDown, kSpin, "", "", {65, 184, 9, 14}},
    {IDC_LOAD_PROGRAM,
     PushButton,
     kButton,
     "RDS-&Programm laden...",
     "L&oad RDS program...",
     {83, 128, 95, 20}},
    {IDC_DEMO1,
     PushButton,
     kButton | kMultiline,
     "Pro&gramm \"Demo 1\"\n(17 Gruppen)",
     "&Program \"Demo 1\"\n(17 groups)",
     {83, 151, 95, 20}},
    {IDC_DEMO2,
     PushButton,
     kButton | kMultiline,
     "Progra&mm \"Demo 2\"\n(20 Gruppen)",
     "Pro&gram \"Demo 2\"\n(20 groups)",
     {83, 173, 95, 19}},
    {IDC_RESET, PushButton, kButton, "&Reset", "&Reset", {16, 213, 59, 14}},
    {IDC_COM_PORT, PushButton, kButton, "&COM n...", "&COM n...", {83, 213, 59, 14}},
    {IDC_LOGO, Picture, kNotify, "", "", {153, 213, 59, 15}, {}, IDB_MAKER_LOGO},
};

}  // namespace

// Both languages use the same size, and only three controls have an English rectangle of their
// own. The two layouts of the close button still share a right edge: 223 + 86 and 224 + 85 are
// both 309. The order of kControls is the tab order and also forms the groups: kGroup on
// IDC_RADIO_FREQ_A opens the radio pair and kGroup on IDC_CHECK_SK ends it, so a new row must not
// separate them carelessly.
constinit const DialogTemplate kMainDialog = {
    IDD_DEMO_DIALOG,
    "ZUV Izar",
    "ZUV Izar",
    316,
    234,
    316,
    234,
    "MS Sans Serif",
    8,
    kModalFrame | kSysMenu | kMinimizeBox | kCenter | kAppWindow,
    kControls,
};

}  // namespace res
