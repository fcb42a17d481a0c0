// Dialogs built from their templates: kinds, places, texts, IDs, tab order, mnemonics and
// the behaviour of the controls the builder makes.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include "resource.h"
#include "support/demo_fixture.h"
#include "ui/dialog_units.h"
#include "ui/picture_ctrl.h"
#include "ui/pointer.h"
#include "ui/resources.h"
#include "ui/template_dialog.h"
#include "ui/tick_slider.h"
#include "ui/tristate_check_box.h"
#include "ui/up_down_ctrl.h"

namespace {

using res::ControlKind;

// Decides by the widget's dynamic type, with a further test where the class alone cannot tell two
// kinds apart. A null widget fails for every kind, because qobject_cast passes null through.
bool HasKind(QWidget* widget, ControlKind kind) {
  switch (kind) {
    case ControlKind::PushButton:
      return qobject_cast<QPushButton*>(widget) != nullptr;
    // The class is the same as for a plain push button; the default flag makes the difference.
    case ControlKind::DefPushButton: {
      auto* button = qobject_cast<QPushButton*>(widget);
      return button != nullptr && button->isDefault();
    }
    case ControlKind::GroupBox:
      return qobject_cast<QGroupBox*>(widget) != nullptr;
    case ControlKind::RadioButton:
      return qobject_cast<QRadioButton*>(widget) != nullptr;
    // CTriStateCheckBox is a QCheckBox too, so the cast alone would accept a three-state box here.
    case ControlKind::CheckBox: {
      auto* box = qobject_cast<QCheckBox*>(widget);
      return box != nullptr && !box->isTristate();
    }
    case ControlKind::CheckBox3State:
      return qobject_cast<CTriStateCheckBox*>(widget) != nullptr;
    case ControlKind::Edit:
      return qobject_cast<QLineEdit*>(widget) != nullptr;
    // The second cast keeps a picture control from passing as a text label.
    case ControlKind::Label:
      return qobject_cast<QLabel*>(widget) != nullptr &&
             qobject_cast<CPictureCtrl*>(widget) == nullptr;
    case ControlKind::Picture:
      return qobject_cast<CPictureCtrl*>(widget) != nullptr;
    case ControlKind::Slider:
      return qobject_cast<CTickSlider*>(widget) != nullptr;
    case ControlKind::UpDown:
      return qobject_cast<CUpDownCtrl*>(widget) != nullptr;
    case ControlKind::Progress:
      return qobject_cast<QProgressBar*>(widget) != nullptr;
    case ControlKind::ListView:
      return qobject_cast<QTreeWidget*>(widget) != nullptr;
  }
  return false;
}

// Reads the caption from whichever property the widget class keeps it in. Widgets without a
// caption give a null string, which compares equal to an empty template text.
QString ShownText(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    return button->text();
  }
  if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    return box->title();
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return label->text();
  }
  return {};
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot with a _data partner once per row. Tests
// that depend on texts or places choose the language before Create, because the dialog is built
// with the set in use at that moment.
class BuilderTest : public QObject {
  Q_OBJECT

 private slots:
  // Four templates in two languages give eight rows, named by template ID and language so that a
  // failure shows which dialog broke.
  void everyTemplate_data() {
    QTest::addColumn<int>("templateId");
    QTest::addColumn<bool>("german");
    for (const int id : {IDD_ABOUTBOX, IDD_DEMO_DIALOG, IDD_PORT, IDD_SLOT_LIST}) {
      for (const bool german : {true, false}) {
        QTest::addRow("%d %s", id, german ? "de" : "en") << id << german;
      }
    }
  }

  // Every control of every template, in both languages: kind, ID, place, text and order.
  void everyTemplate() {
    QFETCH(int, templateId);
    QFETCH(bool, german);
    UseLanguage(german);
    // Dereferenced without a check, so the IDs in the data rows must all have a template.
    const res::DialogTemplate& dialogTemplate = *res::FindDialogTemplate(templateId);
    CTemplateDialog dialog(templateId);
    dialog.Create();

    // Measured from the dialog's font after Create, so that the expected places use the font the
    // dialog ended up with.
    const BaseUnits units = BaseUnitsOf(dialog.font());
    QCOMPARE(dialog.windowTitle(),
             QString::fromUtf8(german ? dialogTemplate.captionDe : dialogTemplate.captionEn));
    // The dialog's size differs by language, so the expected one is mapped from that language's
    // own extent. Only the size is compared, not the position on the screen.
    QCOMPARE(dialog.size(),
             MapDialogRect(units, {0, 0, german ? dialogTemplate.cx : dialogTemplate.cxEn,
                                   german ? dialogTemplate.cy : dialogTemplate.cyEn})
                 .size());
    // Equal counts are needed before the loop below may pair template entries and widgets by
    // index.
    QCOMPARE(dialog.Controls().size(), dialogTemplate.controls.size());

    QList<QWidget*> tabStops;
    for (std::size_t i = 0; i < dialogTemplate.controls.size(); ++i) {
      const res::ControlTemplate& control = dialogTemplate.controls[i];
      QWidget* widget = dialog.Controls()[i].widget;
      const QString name = QStringLiteral("control %1 (#%2)").arg(control.id).arg(i);
      QVERIFY2(HasKind(widget, control.kind), qPrintable(name));
      // IDC_STATIC is skipped because GetDlgItem answers it with null. Other controls must be
      // found in three ways: through the dialog, by an object name that is the decimal ID, and
      // through ControlId.
      if (control.id != IDC_STATIC) {
        QCOMPARE(dialog.GetDlgItem(control.id), widget);
        QCOMPARE(dialog.findChild<QWidget*>(QString::number(control.id)), widget);
        QCOMPARE(ControlId(widget), control.id);
      }
      // An empty English rectangle means that the control has the German place in both languages.
      const res::DialogRect& place =
          german || control.rectEn.IsEmpty() ? control.rect : control.rectEn;
      const QRect expected = MapDialogRect(units, place);
      // Looks one entry ahead: the control directly before an up-down control is its buddy and
      // ends up narrower than its template place. The first condition keeps the last entry from
      // reading past the end.
      const bool buddyOfArrows = i + 1 < dialogTemplate.controls.size() &&
                                 dialogTemplate.controls[i + 1].kind == ControlKind::UpDown;
      if (buddyOfArrows) {
        // An edit field gives the right end of its place to the arrows after it.
        QVERIFY2(widget->pos() == expected.topLeft() && widget->height() == expected.height() &&
                     widget->width() < expected.width(),
                 qPrintable(name));
      } else if (control.kind == ControlKind::UpDown) {
        // Relies on an up-down control never being the first entry, as i - 1 would wrap around at
        // 0. QRect::right() is the last column inside the rectangle, so + 1 means touching: a
        // buddy at x = 10 with width 20 has right() 29, and the arrows start at 30.
        const QWidget* buddy = dialog.Controls()[i - 1].widget;
        QVERIFY2(widget->width() == expected.width() && widget->y() == buddy->y() &&
                     widget->x() == buddy->geometry().right() + 1,
                 qPrintable(name));
      } else if (control.kind == ControlKind::Picture) {
        // A picture keeps its place and grows only where its bitmap needs more room.
        const QSize picture = res::LoadBitmap(control.image).size();
        // expandedTo takes the larger value in each direction: a place of 40 x 20 with a bitmap of
        // 32 x 32 gives 40 x 32.
        QVERIFY2(widget->pos() == expected.topLeft() &&
                     widget->size() == expected.size().expandedTo(picture),
                 qPrintable(name));
      } else {
        QVERIFY2(widget->geometry() == expected, qPrintable(name));
      }
      const QString text = QString::fromUtf8(german ? control.textDe : control.textEn);
      // Multiline captions may have gained line breaks to fit their width, and ShownText does not
      // read edit fields, so neither is compared with the template text.
      if ((control.style & res::kMultiline) == 0 && control.kind != ControlKind::Edit) {
        QVERIFY2(ShownText(widget) == text, qPrintable(name));
      }
      if ((control.style & res::kTabStop) != 0) {
        QVERIFY2(widget->focusPolicy() == Qt::StrongFocus, qPrintable(name));
        tabStops.append(widget);
      }
    }
    // The Tab key visits the tab stops in template order.
    for (qsizetype i = 0; i + 1 < tabStops.size(); ++i) {
      // The focus chain also holds widgets that are no tab stops, so these are skipped. The chain
      // is circular and leads back to the starting stop at the latest, which ends the loop and
      // makes the comparison fail if no other stop came first.
      QWidget* next = tabStops[i]->nextInFocusChain();
      while (next != nullptr && !tabStops.contains(next)) {
        next = next->nextInFocusChain();
      }
      QCOMPARE(next, tabStops[i + 1]);
    }
    // The first tab stop has the focus.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // QWidget::focusWidget() reports the child that setFocus was last called on, so the check does
    // not need the window to be the active one.
    QCOMPARE(dialog.focusWidget(), tabStops.first());
  }

  // Label texts are given as the widget holds them, with the ampersand before the mnemonic. A
  // buddy of 0 stands for none, which works because no control is expected to have that ID.
  void labelMnemonicsFocusTheNextControl_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("buddy");
    QTest::newRow("de Nr.") << true << QStringLiteral("&Nr.") << IDC_EDIT_SLOT;
    QTest::newRow("de Wdh.") << true << QStringLiteral("&Wdh.") << IDC_EDIT_TIMES;
    QTest::newRow("de Folge-Nr. has none") << true << QStringLiteral("Folge-\nNr.") << 0;
    QTest::newRow("en next no.") << false << QStringLiteral("ne&xt no.") << IDC_EDIT_NEXT;
  }

  void labelMnemonicsFocusTheNextControl() {
    QFETCH(bool, german);
    QFETCH(QString, label);
    QFETCH(int, buddy);
    UseLanguage(german);
    CTemplateDialog dialog(IDD_DEMO_DIALOG);
    dialog.Create();
    QLabel* found = nullptr;
    // Labels are searched by text, since they may share IDC_STATIC and then cannot be found by ID.
    // If a text occurred twice, the last label would be taken.
    for (const BuiltControl& control : dialog.Controls()) {
      auto* candidate = qobject_cast<QLabel*>(control.widget);
      if (candidate != nullptr && candidate->text() == label) {
        found = candidate;
      }
    }
    if (found == nullptr) {
      QFAIL("label not found");
    }
    // In the row without a mnemonic both sides are null: GetDlgItem(0) finds nothing and the label
    // has no buddy.
    QCOMPARE(found->buddy(), dialog.GetDlgItem(buddy));
  }

  void upDownStepsItsEditField() {
    UseLanguage(false);
    CTemplateDialog dialog(IDD_DEMO_DIALOG);
    dialog.Create();
    auto* upDown = dialog.DlgItem<CUpDownCtrl>(IDC_SPIN_SLOT);
    auto* edit = dialog.DlgItem<QLineEdit>(IDC_EDIT_SLOT);
    QCOMPARE(upDown->Buddy(), edit);
    // The arrows take the right end of the edit field's place.
    const QRect field = MapDialogRect(BaseUnitsOf(dialog.font()), {39, 152, 24, 14});
    QCOMPARE(edit->geometry().left(), field.left());
    QCOMPARE(upDown->geometry().left(), edit->geometry().right() + 1);
    // Together with the check above, this proves that field and arrows fill the template place
    // without gap or overlap.
    QCOMPARE(edit->width() + upDown->width(), field.width());

    upDown->SetRange(0, 63);
    // The text is set directly instead of through SetPos, so Step has to read the number from the
    // field. From 63 a step up gives 64, past the upper limit, and must wrap to 0; the step down
    // then gives -1 and wraps to 63. This also shows that the builder switched wrapping on.
    edit->setText(QStringLiteral("63"));
    upDown->Step(1);
    QCOMPARE(edit->text(), QStringLiteral("0"));
    upDown->Step(-1);
    QCOMPARE(edit->text(), QStringLiteral("63"));
    // The arrow keys in the edit field step too.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    edit->setFocus();
    edit->setText(QStringLiteral("5"));
    // The key goes to the edit field, not to the arrows, so this works only if SetBuddy installed
    // the event filter.
    QTest::keyClick(edit, Qt::Key_Up);
    QCOMPARE(edit->text(), QStringLiteral("6"));
    QTest::keyClick(edit, Qt::Key_Down);
    QTest::keyClick(edit, Qt::Key_Down);
    QCOMPARE(edit->text(), QStringLiteral("4"));
    // An empty field steps from the last position.
    edit->clear();
    // The field shows no number, so Pos falls back to the 4 stored by the last step, and 4 + 1
    // gives 5.
    upDown->Step(1);
    QCOMPARE(edit->text(), QStringLiteral("5"));
  }

  void numberFieldsTakeDigitsOnly() {
    UseLanguage(true);
    CTemplateDialog dialog(IDD_DEMO_DIALOG);
    dialog.Create();
    auto* edit = dialog.DlgItem<QLineEdit>(IDC_EDIT_TIMES);
    // Removes any initial text, which would otherwise mix with the typed keys.
    edit->clear();
    // The keys arrive one at a time; the letter and the minus sign are refused singly, and the
    // digits around them remain.
    QTest::keyClicks(edit, QStringLiteral("1a-2"));
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  }

  void radioGroupIsExclusiveAndCanBeCleared() {
    UseLanguage(true);
    CTemplateDialog dialog(IDD_PORT);
    dialog.Create();
    dialog.CheckDlgButton(IDC_COM2, Qt::Checked);
    dialog.CheckDlgButton(IDC_COM4, Qt::Checked);
    QCOMPARE(dialog.IsDlgButtonChecked(IDC_COM2), Qt::Unchecked);
    QCOMPARE(dialog.IsDlgButtonChecked(IDC_COM4), Qt::Checked);
    // Takes the branch of CheckDlgButton that suspends exclusivity; a plain setChecked(false)
    // would leave the button checked. The loop below needs the four port IDs to be consecutive.
    dialog.CheckDlgButton(IDC_COM4, Qt::Unchecked);
    for (int id = IDC_COM1; id <= IDC_COM4; ++id) {
      QCOMPARE(dialog.IsDlgButtonChecked(id), Qt::Unchecked);
    }
    // A click checks one again; clicking the checked one keeps it checked.
    dialog.DlgItem<QAbstractButton>(IDC_COM3)->click();
    dialog.DlgItem<QAbstractButton>(IDC_COM3)->click();
    QCOMPARE(dialog.IsDlgButtonChecked(IDC_COM3), Qt::Checked);
  }

  void threeStateBoxCyclesCheckedThenIndeterminate() {
    UseLanguage(true);
    CTemplateDialog dialog(IDD_DEMO_DIALOG);
    dialog.Create();
    auto* box = dialog.DlgItem<QCheckBox>(IDC_CHECK_PILOT);
    QCOMPARE(box->checkState(), Qt::Unchecked);
    // The start state is left out, so the three clicks must lead through both other states and
    // back to it.
    const QList<Qt::CheckState> cycle = {Qt::Checked, Qt::PartiallyChecked, Qt::Unchecked};
    for (const Qt::CheckState state : cycle) {
      box->click();
      QCOMPARE(box->checkState(), state);
    }
  }

  void longCaptionsBreakOverLines() {
    UseLanguage(true);
    CTemplateDialog dialog(IDD_DEMO_DIALOG);
    dialog.Create();
    // The text read back holds the inserted line breaks, and the ampersand of the mnemonic is
    // still in place.
    QCOMPARE(dialog.GetDlgItemText(IDC_CHECK_AUTO_STATUS),
             QStringLiteral("Stat&usabfrage\nautomatisch"));
    QCOMPARE(dialog.GetDlgItemText(IDC_DEMO1),
             QStringLiteral("Pro&gramm \"Demo 1\"\n(17 Gruppen)"));
    const QFontMetrics metrics(dialog.font());
    // With room for the whole text nothing is broken. At a width of 1 no word fits, so the text
    // breaks at the space, keeps the break it already had and leaves the words whole.
    QCOMPARE(WrapCaption(QStringLiteral("a b c"), metrics, 10000), QStringLiteral("a b c"));
    QCOMPARE(WrapCaption(QStringLiteral("a b\nc"), metrics, 1), QStringLiteral("a\nb\nc"));
  }

  void picturesReportClicksWhenAsked() {
    UseLanguage(false);
    CTemplateDialog dialog(IDD_DEMO_DIALOG);
    dialog.Create();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* logo = dialog.DlgItem<CPictureCtrl>(IDC_LOGO);
    QSignalSpy clicks(logo, &CPictureCtrl::Clicked);
    QTest::mouseClick(logo, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    // The count stays at 1: a click with the right button sends no signal.
    QTest::mouseClick(logo, Qt::RightButton);
    QCOMPARE(clicks.count(), 1);
    // The RDS logo at the top reports nothing.
    CPictureCtrl* top = nullptr;
    for (const BuiltControl& control : dialog.Controls()) {
      // The last condition keeps the first match, as several pictures may share IDC_STATIC.
      if (control.kind == ControlKind::Picture && control.id == IDC_STATIC && top == nullptr) {
        top = qobject_cast<CPictureCtrl*>(control.widget);
      }
    }
    QVERIFY(top != nullptr);
    QSignalSpy none(top, &CPictureCtrl::Clicked);
    QTest::mouseClick(top, Qt::LeftButton);
    QCOMPARE(none.count(), 0);
  }

  // Group boxes are frames only: a click inside reaches the control under it.
  void groupBoxesLetClicksThrough() {
    UseLanguage(true);
    CTemplateDialog dialog(IDD_DEMO_DIALOG);
    dialog.Create();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* box = dialog.DlgItem<QCheckBox>(IDC_CHECK_SK);
    // childAt expects dialog coordinates, so the centre of the box is mapped first. It passes over
    // hidden widgets, hence the show above, and over those transparent for the mouse; a group box
    // that took clicks could be returned instead of the check box.
    const QPoint inside = box->mapTo(&dialog, box->rect().center());
    QCOMPARE(dialog.childAt(inside), box);
  }

  void tickSliderRefusesMarksOutsideItsRange() {
    CTickSlider slider;
    slider.setRange(875, 1080);
    // Without a tick position Tics would return an empty list, whatever marks were set.
    slider.setTickPosition(QSlider::TicksBelow);
    QVERIFY(!slider.SetTic(870));
    QVERIFY(slider.SetTic(880));
    QVERIFY(!slider.SetTic(1090));
    // 870 and 1090 lie outside the range and leave no trace; 875 and 1080 were never set but
    // appear as the two ends.
    QCOMPARE(slider.Tics(), (std::vector<int>{875, 880, 1080}));
    slider.setTickPosition(QSlider::NoTicks);
    QVERIFY(slider.Tics().empty());
  }

  // A pointer set for the program shows until the mouse moves; then each widget shows its
  // own pointer again.
  void pointerHoldsUntilTheMouseMoves() {
    CTemplateDialog dialog(IDD_PORT);
    dialog.Create();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    SetPointer(res::LoadCursor(IDC_BINOCULARS));
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    // Must replace the first pointer rather than stack on it: otherwise removing one on the mouse
    // move would uncover the other, and the last check would fail.
    SetPointer(QCursor(Qt::BusyCursor));
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    // Lets the event loop run for a while, to show that the pointer is not dropped by events other
    // than a mouse move.
    QTest::qWait(50);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    QTest::mouseMove(&dialog, QPoint(10, 10));
    // Retries for a while, because the move may be handled only when the event loop runs again.
    QTRY_VERIFY(QApplication::overrideCursor() == nullptr);
  }

  void okAndCancelEndTheDialog() {
    UseLanguage(true);
    for (const int button : {IDOK, IDCANCEL}) {
      // A new dialog for each button, so the result of the first cannot pass for that of the
      // second. It is shown with show() because DoModal would block before the click.
      CTemplateDialog dialog(IDD_PORT);
      dialog.Create();
      dialog.show();
      dialog.DlgItem<QAbstractButton>(button)->click();
      QVERIFY(!dialog.isVisible());
      QCOMPARE(dialog.result(), button == IDOK ? QDialog::Accepted : QDialog::Rejected);
    }
  }
};

// Supplies a main function with a QApplication, which widgets need. The include after it is
// required because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// file.
QTEST_MAIN(BuilderTest)
#include "builder_test.moc"
