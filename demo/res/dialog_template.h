// Dialog templates as data: the dialog's caption, size and font and every control with its
// ID, kind, style, text and place. Positions and sizes are in dialog units (a quarter of the
// font's average character width horizontally, an eighth of its height vertically). Each
// entry carries the German and the English form; where the English layout differs, the
// English rectangle is given as well.
#ifndef DEMO_RES_DIALOG_TEMPLATE_H
#define DEMO_RES_DIALOG_TEMPLATE_H

#include <span>

namespace res {

enum class Language { German, English };

enum class ControlKind {
  PushButton,      // button that reports clicks
  DefPushButton,   // the dialog's default button
  GroupBox,        // frame with a caption around other controls
  RadioButton,     // auto radio button
  CheckBox,        // two-state auto check box
  CheckBox3State,  // three-state auto check box: unchecked, checked, indeterminate
  Edit,            // single-line edit field
  Label,           // static text
  Picture,         // static bitmap
  Slider,          // track bar
  UpDown,          // up-down arrows stepping the edit field before it
  Progress,        // progress bar
  ListView,        // list in report form with column headings
};

// Style bits of a control; which ones apply depends on its kind.
enum Style : unsigned {
  kGroup = 1U << 0,          // begins a group (radio buttons, tab order)
  kTabStop = 1U << 1,        // reached with the Tab key
  kAlignRight = 1U << 2,     // text right-aligned
  kAlignCenter = 1U << 3,    // text centred
  kMultiline = 1U << 4,      // caption broken over several lines
  kNumber = 1U << 5,         // edit field takes digits only
  kAutoHScroll = 1U << 6,    // edit field scrolls horizontally
  kTicksBelow = 1U << 7,     // slider with tick marks below
  kThumbTop = 1U << 8,       // slider thumb pointing up, no tick marks
  kVertical = 1U << 9,       // progress bar grows upwards
  kSmooth = 1U << 10,        // progress bar without segments
  kNotify = 1U << 11,        // picture reports clicks
  kSunken = 1U << 12,        // label in a sunken frame
  kArrowKeys = 1U << 13,     // up-down reacts to the arrow keys in its edit field
  kWrap = 1U << 14,          // up-down wraps from one end of its range to the other
  kSetBuddyInt = 1U << 15,   // up-down writes its position into the edit field
  kAlignBuddy = 1U << 16,    // up-down sits at the right edge of the edit field before it
  kReport = 1U << 17,        // list view in report form
  kSingleSel = 1U << 18,     // list view with single selection
  kNoSortHeader = 1U << 19,  // list view headings do not sort
  kBorder = 1U << 20,        // control with a border
};

struct DialogRect {
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;

  [[nodiscard]] constexpr bool IsEmpty() const { return cx == 0 && cy == 0; }
  constexpr bool operator==(const DialogRect&) const = default;
};

struct ControlTemplate {
  int id;
  ControlKind kind;
  unsigned style;
  const char* textDe;  // UTF-8; "&" marks the mnemonic; "" for none
  const char* textEn;
  DialogRect rect;         // German layout
  DialogRect rectEn = {};  // English layout when it differs; empty: as German
  int image = 0;           // bitmap resource of a picture
};

// Window styles of a dialog.
enum DialogStyle : unsigned {
  kModalFrame = 1U << 0,
  kSysMenu = 1U << 1,
  kMinimizeBox = 1U << 2,
  kCenter = 1U << 3,     // opens centred on the screen
  kAppWindow = 1U << 4,  // has its own task bar button
};

struct DialogTemplate {
  int id;
  const char* captionDe;
  const char* captionEn;
  int cx;  // German size in dialog units
  int cy;
  int cxEn;  // English size
  int cyEn;
  const char* fontFace;
  int pointSize;
  unsigned style;
  std::span<const ControlTemplate> controls;  // in tab order
};

// The templates of the program.
extern const DialogTemplate kAboutDialog;     // 100
extern const DialogTemplate kMainDialog;      // 1000
extern const DialogTemplate kPortDialog;      // 1100
extern const DialogTemplate kSlotListDialog;  // 1200

}  // namespace res

#endif  // DEMO_RES_DIALOG_TEMPLATE_H
