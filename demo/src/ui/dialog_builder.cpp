/*
 * Turns a dialog template into live Qt widgets. BuildDialog sets the font first, because the size
 * of a dialog unit in pixels comes from it, then makes and places the controls in template order
 * and records them in a list. Later passes group the radio buttons and tie labels and up-down
 * controls to their neighbours; they read that list and the template side by side by index, so the
 * two must keep the same order and length. The resource ID travels on the widget as a property,
 * from which ControlId reads it back.
 */
#include "dialog_builder.h"

#include <QButtonGroup>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTreeWidget>

#include "dialog_units.h"
#include "picture_ctrl.h"
#include "progress_ctrl.h"
#include "resource.h"
#include "resources.h"
#include "tick_slider.h"
#include "tristate_check_box.h"
#include "up_down_ctrl.h"

namespace {

using res::ControlKind;
using res::ControlTemplate;

// True as soon as one bit of `style` is set; a mask of several bits does not ask for all of them.
bool Has(const ControlTemplate& control, unsigned style) {
  return (control.style & style) != 0;
}

// Right wins over centre when both styles are set, and left is what remains without either.
Qt::Alignment TextAlignment(const ControlTemplate& control) {
  if (Has(control, res::kAlignRight)) {
    return Qt::AlignRight;
  }
  if (Has(control, res::kAlignCenter)) {
    return Qt::AlignHCenter;
  }
  return Qt::AlignLeft;
}

QWidget* MakeButton(const ControlTemplate& control, const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  // With auto-default on, Enter presses the push button that has the focus; the template's default
  // button answers while no other such button has it.
  button->setAutoDefault(true);
  button->setDefault(control.kind == ControlKind::DefPushButton);
  return button;
}

QWidget* MakeGroupBox(const ControlTemplate& control, const QString& text, QWidget* parent) {
  auto* box = new QGroupBox(text, parent);
  box->setAlignment(static_cast<int>(TextAlignment(control).toInt()));
  // A frame only: it neither takes clicks nor covers the controls inside it.
  box->setAttribute(Qt::WA_TransparentForMouseEvents);
  box->setFocusPolicy(Qt::NoFocus);
  return box;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setAlignment(TextAlignment(control) | Qt::AlignVCenter);
  if (Has(control, res::kNumber)) {
    // The pattern takes digits only, so no sign and no decimal point, and it also accepts an empty
    // field. It limits neither length nor value.
    static const QRegularExpression kDigits(QStringLiteral("[0-9]*"));
    edit->setValidator(new QRegularExpressionValidator(kDigits, edit));
  }
  return edit;
}

QWidget* MakeLabel(const ControlTemplate& control, const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  // Labels also show file names and the generator's data: never as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(TextAlignment(control) | Qt::AlignTop);
  label->setWordWrap(true);
  if (Has(control, res::kSunken)) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Replaces the alignment set above: text in a sunken frame is centred vertically instead of
    // sitting at the top.
    label->setAlignment(TextAlignment(control) | Qt::AlignVCenter);
  }
  return label;
}

QWidget* MakePicture(const ControlTemplate& control, QWidget* parent) {
  auto* picture = new CPictureCtrl(parent);
  // An image ID that LoadBitmap does not know gives a null pixmap; the control then stays empty at
  // the size the template gives it.
  picture->setPixmap(res::LoadBitmap(control.image));
  picture->SetNotify(Has(control, res::kNotify));
  return picture;
}

QWidget* MakeSlider(const ControlTemplate& control, QWidget* parent) {
  auto* slider = new CTickSlider(parent);
  slider->setTickPosition(Has(control, res::kTicksBelow) ? QSlider::TicksBelow : QSlider::NoTicks);
  slider->SetThumbPointsUp(Has(control, res::kThumbTop));
  return slider;
}

QWidget* MakeUpDown(const ControlTemplate& control, QWidget* parent) {
  auto* upDown = new CUpDownCtrl(parent);
  upDown->SetWrap(Has(control, res::kWrap));
  return upDown;
}

QWidget* MakeProgress(const ControlTemplate& control, QWidget* parent) {
  auto* bar = new CProgressCtrl(parent);
  bar->setOrientation(Has(control, res::kVertical) ? Qt::Vertical : Qt::Horizontal);
  bar->setTextVisible(false);
  bar->setRange(0, 100);
  // Starts at the minimum, where CProgressCtrl paints the groove alone.
  bar->setValue(0);
  return bar;
}

QWidget* MakeListView(const ControlTemplate& control, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  // The list starts without columns; the code that fills it has to set them up.
  list->setColumnCount(0);
  list->setSortingEnabled(false);
  list->setSelectionMode(Has(control, res::kSingleSel) ? QAbstractItemView::SingleSelection
                                                       : QAbstractItemView::ExtendedSelection);
  // Sorting stays off even where the headings can be clicked: a click is only reported, and the
  // rows keep their order until other code moves them.
  list->header()->setSectionsClickable(!Has(control, res::kNoSortHeader));
  list->header()->setSectionsMovable(false);
  if (!Has(control, res::kBorder)) {
    list->setFrameShape(QFrame::NoFrame);
  }
  return list;
}

QWidget* MakeControl(const ControlTemplate& control, const QString& text, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
      return MakeButton(control, text, parent);
    case ControlKind::GroupBox:
      return MakeGroupBox(control, text, parent);
    case ControlKind::RadioButton:
      return new QRadioButton(text, parent);
    case ControlKind::CheckBox:
      return new QCheckBox(text, parent);
    case ControlKind::CheckBox3State: {
      auto* box = new CTriStateCheckBox(parent);
      box->setText(text);
      return box;
    }
    case ControlKind::Edit:
      return MakeEdit(control, parent);
    case ControlKind::Label:
      return MakeLabel(control, text, parent);
    case ControlKind::Picture:
      return MakePicture(control, parent);
    case ControlKind::Slider:
      return MakeSlider(control, parent);
    case ControlKind::UpDown:
      return MakeUpDown(control, parent);
    case ControlKind::Progress:
      return MakeProgress(control, parent);
    case ControlKind::ListView:
      return MakeListView(control, parent);
  }
  // A kind that no case handles gets a plain widget, so the caller can use the result without a
  // null check.
  return new QWidget(parent);
}

// Controls that can hold the focus at all; those without a tab stop get it by click only.
bool Focusable(ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::CheckBox3State:
    case ControlKind::Edit:
    case ControlKind::Slider:
    case ControlKind::ListView:
      return true;
    case ControlKind::GroupBox:
    case ControlKind::Label:
    case ControlKind::Picture:
    case ControlKind::UpDown:
    case ControlKind::Progress:
      return false;
  }
  return false;
}

// Room for the caption of a button or check box that breaks its caption over lines.
int CaptionWidth(const ControlTemplate& control, const QWidget& widget) {
  // Reads the widget's present width, so the geometry must be set before this is called.
  const QStyle* style = widget.style();
  if (control.kind == ControlKind::CheckBox || control.kind == ControlKind::CheckBox3State) {
    return widget.width() - style->pixelMetric(QStyle::PM_IndicatorWidth) -
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  }
  return widget.width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin);
}

// Reaches push buttons, check boxes and radio buttons through their common base class. Other
// widgets are left alone; labels break their lines themselves through setWordWrap.
void SetCaption(QWidget& widget, const QString& text) {
  if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    button->setText(text);
  }
}

Qt::WindowFlags FrameFlags(unsigned style) {
  // CustomizeWindowHint switches off the default title bar buttons, so that close and minimize
  // appear only where the style bits below ask for them.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if ((style & res::kSysMenu) != 0) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  if ((style & res::kMinimizeBox) != 0) {
    flags |= Qt::WindowMinimizeButtonHint;
  }
  return flags;
}

// Radio buttons of one group (from a control that begins a group to the next one) exclude
// each other; other radio buttons of the dialog do not.
void GroupRadioButtons(QDialog& dialog, const std::vector<BuiltControl>& built,
                       std::span<const ControlTemplate> controls) {
  QButtonGroup* group = nullptr;
  for (std::size_t i = 0; i < built.size(); ++i) {
    // Any control with the group style ends the current group, not just a radio button. With radio
    // A (group), radio B, check box C (group) and radio D, the groups are A with B, and D alone.
    if (Has(controls[i], res::kGroup)) {
      group = nullptr;
    }
    auto* radio = qobject_cast<QRadioButton*>(built[i].widget);
    if (radio == nullptr) {
      continue;
    }
    if (group == nullptr) {
      group = new QButtonGroup(&dialog);
      group->setExclusive(true);
    }
    // Qt's automatic exclusion works among all radio buttons with the same parent, here the whole
    // dialog; the button group takes over that task for its own members.
    radio->setAutoExclusive(false);
    // The resource ID doubles as the ID within the group, so the group's checkedId() names the
    // control directly.
    group->addButton(radio, built[i].id);
  }
}

// A label's mnemonic moves the focus to the next control that can take it; an up-down
// control steps the edit field before it.
void AttachCompanions(const std::vector<BuiltControl>& built,
                      std::span<const ControlTemplate> controls) {
  for (std::size_t i = 0; i < built.size(); ++i) {
    // The kind is checked besides the cast because CPictureCtrl is a QLabel too. A label without a
    // mnemonic needs no buddy.
    if (auto* label = qobject_cast<QLabel*>(built[i].widget);
        label != nullptr && controls[i].kind == ControlKind::Label &&
        label->text().contains(QLatin1Char('&'))) {
      for (std::size_t j = i + 1; j < built.size(); ++j) {
        if (Focusable(built[j].kind)) {
          label->setBuddy(built[j].widget);
          break;
        }
      }
    }
    auto* upDown = qobject_cast<CUpDownCtrl*>(built[i].widget);
    if (upDown == nullptr || i == 0) {
      continue;
    }
    // The edit field must stand directly before the up-down control in the template; with anything
    // else there, the control is left without a buddy and is not moved.
    auto* buddy = qobject_cast<QLineEdit*>(built[i - 1].widget);
    if (buddy == nullptr) {
      continue;
    }
    upDown->SetBuddy(buddy, Has(controls[i], res::kArrowKeys));
    if (Has(controls[i], res::kAlignBuddy)) {
      // The arrows take the right end of the edit field, which gets narrower by their width.
      QRect field = buddy->geometry();
      // A field 60 pixels wide at x = 10 with arrows 16 wide shrinks to 44. Its right() is then
      // 53, so the arrows start at 54 and end at 69, where the field ended before. The lower bound
      // of 1 keeps the rectangle valid when the arrows are as wide as the field or wider.
      field.setWidth(std::max(1, field.width() - upDown->width()));
      buddy->setGeometry(field);
      upDown->move(field.right() + 1, field.top());
      upDown->resize(upDown->width(), field.height());
    }
  }
}

}  // namespace

// The dialog owns the widgets as its children, so the pointers in the returned list are good only
// while the dialog and those children exist.
std::vector<BuiltControl> BuildDialog(QDialog& dialog, const res::DialogTemplate& dialogTemplate,
                                      res::Language language) {
  const bool german = language == res::Language::German;
  const QFont font = DialogFont(dialogTemplate.fontFace, dialogTemplate.pointSize);
  // Set before the controls are made: they inherit this font, and the units that place them are
  // measured from the same one.
  dialog.setFont(font);
  const BaseUnits units = BaseUnitsOf(font);

  dialog.setWindowFlags(FrameFlags(dialogTemplate.style));
  dialog.setWindowTitle(
      QString::fromUtf8(german ? dialogTemplate.captionDe : dialogTemplate.captionEn));
  const res::DialogRect size =
      german ? res::DialogRect{0, 0, dialogTemplate.cx, dialogTemplate.cy}
             : res::DialogRect{0, 0, dialogTemplate.cxEn, dialogTemplate.cyEn};
  dialog.setFixedSize(MapDialogRect(units, size).size());

  std::vector<BuiltControl> built;
  built.reserve(dialogTemplate.controls.size());
  QWidget* previousInTabOrder = nullptr;
  for (const ControlTemplate& control : dialogTemplate.controls) {
    const QString text = QString::fromUtf8(german ? control.textDe : control.textEn);
    QWidget* widget = MakeControl(control, text, &dialog);
    // A control without an English rectangle of its own keeps the German one in English too.
    const res::DialogRect& place =
        german || control.rectEn.IsEmpty() ? control.rect : control.rectEn;
    widget->setGeometry(MapDialogRect(units, place));
    // Must follow setGeometry, since the picture grows from the size set there.
    if (auto* picture = qobject_cast<CPictureCtrl*>(widget)) {
      picture->GrowToPicture();
    }
    // Controls with IDC_STATIC carry no property or object name; ControlId still returns
    // IDC_STATIC for them through its fallback.
    if (control.id != IDC_STATIC) {
      widget->setProperty(kControlIdProperty, control.id);
      widget->setObjectName(QString::number(control.id));
    }
    // A caption that already contains a line break keeps its own layout and is not wrapped again.
    if (Has(control, res::kMultiline) && !text.contains(QLatin1Char('\n'))) {
      SetCaption(*widget, WrapCaption(text, QFontMetrics(font), CaptionWidth(control, *widget)));
    }
    if (!Focusable(control.kind)) {
      widget->setFocusPolicy(Qt::NoFocus);
    } else if (Has(control, res::kTabStop)) {
      widget->setFocusPolicy(Qt::StrongFocus);
      if (previousInTabOrder != nullptr) {
        // Links each tab stop to the one before it, so Tab follows the template order and passes
        // over the controls in between that are not stops.
        QWidget::setTabOrder(previousInTabOrder, widget);
      }
      previousInTabOrder = widget;
    } else {
      widget->setFocusPolicy(Qt::ClickFocus);
    }
    built.push_back({control.id, control.kind, widget});
  }
  // These passes need the finished list: a label's target comes after it in the template, and the
  // up-down step changes geometry that the loop has set.
  GroupRadioButtons(dialog, built, dialogTemplate.controls);
  AttachCompanions(built, dialogTemplate.controls);
  for (const BuiltControl& control : built) {
    if (control.kind == ControlKind::GroupBox) {
      // Group boxes go to the bottom of the stacking order, so that the controls they frame are
      // drawn over them wherever the box stands in the template.
      control.widget->lower();
    }
  }
  return built;
}

int ControlId(const QWidget* widget) {
  if (widget == nullptr) {
    return IDC_STATIC;
  }
  // A widget without the property returns an invalid QVariant, which clears `ok`; this tells a
  // missing ID from an ID of 0.
  bool ok = false;
  const int id = widget->property(kControlIdProperty).toInt(&ok);
  return ok ? id : IDC_STATIC;
}

// Fills each line with as many words as fit. At 10 pixels a character and a width of 80, "Read all
// slots" becomes "Read all" and "slots": the first two words take exactly 80, which still fits,
// and the third would make 140.
QString WrapCaption(const QString& text, const QFontMetrics& metrics, int width) {
  const auto shownWidth = [&metrics](const QString& line) {
    QString shown = line;
    shown.remove(QLatin1Char('&'));
    return metrics.horizontalAdvance(shown);
  };
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      // The test for an empty line lets a single word wider than `width` stand whole on a line of
      // its own, and no empty line is put before it.
      if (!line.isEmpty() && shownWidth(candidate) > width) {
        lines.append(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    // Adds the last line of the paragraph; an empty paragraph adds an empty line, which keeps
    // blank lines in the text.
    lines.append(line);
  }
  return lines.join(QLatin1Char('\n'));
}
