// The main dialog's start, look, tool tips, system menu, About box, start message and end.
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QToolTip>

#include "resource.h"
#include "support/demo_fixture.h"
#include "text/windows1252.h"
#include "ui/picture_ctrl.h"
#include "ui/resources.h"
#include "ui/tick_slider.h"
#include "ui/up_down_ctrl.h"
#include "ui/user_message.h"

namespace {

// Adds the first column of the tables that use it, so the language flag must come first in their
// rows. QFETCH finds it again by the name "german" and the type bool; a change to either has to be
// made in the tests as well.
void AddLanguageColumn() {
  QTest::addColumn<bool>("german");
}

}  // namespace

// Qt Test runs the private slots as tests, once per row where a slot of the same name ending in
// _data fills a table. Most tests build a dialog with CreateWithoutConnecting and need no
// generator; endingTheDialog connects to a simulated one, because it needs polling that really
// runs.
class MainDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before each test and again before each data row, so no row depends on the one before it.
  // When the check in here fails, Qt Test does not run the test itself.
  void init() {
    // A German row leaves the library's message language switched, and English texts do not switch
    // it back. Without this reset the English row of startLanguage, which follows the German one,
    // would still get German messages.
    KT_ErrorMsg(0, KT_LANG_ENGLISH);
    // The library's port outlives a single dialog. One left open would spoil startLanguage, which
    // counts on the refresh failing for want of a port.
    QVERIFY(ReleasePort());
  }

  void startLanguage_data() {
    AddLanguageColumn();
    QTest::addColumn<QString>("setA");
    QTest::addColumn<QString>("close");
    QTest::addColumn<QString>("argumentText");
    QTest::addColumn<QString>("portText");
    QTest::newRow("German") << true << QStringLiteral("&A setzen") << QStringLiteral("Sc&hließen")
                            << QStringLiteral("Funktionsargument hat unerlaubten Wert.")
                            << QStringLiteral(
                                   "Serielle Schnittstelle konnte nicht initialisiert werden.");
    QTest::newRow("English") << false << QStringLiteral("set &A") << QStringLiteral("Close")
                             << QStringLiteral("Function argument has an invalid value.")
                             << QStringLiteral("The serial interface could not be intialized.");
  }

  // German texts switch the library's messages to German; English texts leave them English.
  void startLanguage() {
    QFETCH(bool, german);
    QFETCH(QString, setA);
    QFETCH(QString, close);
    QFETCH(QString, argumentText);
    QFETCH(QString, portText);
    // Chosen before the dialog is built, so that building it already sees the right set of texts.
    // The other tests keep the same order.
    UseLanguage(german);
    // Stands in for real message boxes, which would wait for a click, and keeps what would have
    // been shown. Declared before the dialog that holds its address, so it is destroyed after it.
    CPromptRecorder prompts;
    CDemoDlg dialog(nullptr, &prompts);
    CreateWithoutConnecting(dialog);

    QCOMPARE(dialog.windowTitle(), QStringLiteral("ZUV Izar"));
    QCOMPARE(dialog.GetDlgItemText(IDC_SET_FREQ_A), setA);
    QCOMPARE(dialog.GetDlgItemText(IDCANCEL), close);
    QCOMPARE(dialog.m_strTitle, QStringLiteral("VUV Ovure KT 47200-M/PC"));
    // Passing 0 as the language leaves the library's choice as it is: the same call gives the
    // German text in one row and the English one in the other. This shows what building the dialog
    // chose.
    QCOMPARE(DecodeWindows1252(KT_ErrorMsg(KT_ERR_ARG, 0)), argumentText);

    // A library text in a message box: that language, decoded, with the title as caption.
    dialog.RefreshStatus(true);
    // Must come before front(), which needs a message to be there. A failed QCOMPARE leaves the
    // function at once.
    QCOMPARE(prompts.Messages().size(), std::size_t{1});
    const CPromptRecorder::Message& message = prompts.Messages().front();
    QCOMPARE(message.text, portText);
    QCOMPARE(message.caption, QStringLiteral("VUV Ovure KT 47200-M/PC"));
    QVERIFY(message.icon == CUserPrompts::Icon::Warning);
    QVERIFY(message.buttons == CUserPrompts::Buttons::Ok);
  }

  // Before any status refresh: "0" in the five fields, no free memory, sliders at 87.5 and
  // 108.0 MHz, nothing checked, both bars empty.
  void initialLook() {
    UseLanguage(true);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    for (const int id :
         {IDC_EDIT_FREQ_A, IDC_EDIT_FREQ_B, IDC_EDIT_SLOT, IDC_EDIT_TIMES, IDC_EDIT_NEXT}) {
      QCOMPARE(dialog.GetDlgItemText(id), QStringLiteral("0"));
    }
    QCOMPARE(dialog.GetDlgItemText(IDC_FREE_MEMORY), QString());
    // Sliders count in tenths of a MHz, so 875 is 87.5 MHz and 1080 is 108.0 MHz. They cannot
    // follow the "0" of the edit fields, because their range starts at 875.
    QCOMPARE(dialog.m_sliderFreqA->value(), 875);
    QCOMPARE(dialog.m_sliderFreqB->value(), 1080);
    QCOMPARE(dialog.IsDlgButtonChecked(IDC_RADIO_FREQ_A), Qt::Unchecked);
    QCOMPARE(dialog.IsDlgButtonChecked(IDC_RADIO_FREQ_B), Qt::Unchecked);
    QCOMPARE(dialog.m_checkBoxes.size(), std::size_t{9});
    for (std::size_t i = 0; i < dialog.m_checkBoxes.size(); ++i) {
      // Ties the order of m_checkBoxes to the control IDs: entry i has to be the control
      // IDC_CHECK_SK + i. The cast is there because QCOMPARE wants both sides to have the same
      // type.
      QCOMPARE(static_cast<QWidget*>(dialog.m_checkBoxes[i]),
               dialog.GetDlgItem(IDC_CHECK_SK + static_cast<int>(i)));
      QCOMPARE(dialog.m_checkBoxes[i]->checkState(), Qt::Unchecked);
    }
    QCOMPARE(static_cast<QWidget*>(dialog.m_checkAutoStatus),
             dialog.GetDlgItem(IDC_CHECK_AUTO_STATUS));
    QCOMPARE(dialog.m_checkAutoStatus->checkState(), Qt::Unchecked);
    QCOMPARE(dialog.m_progress1->value(), 0);
    QCOMPARE(dialog.m_progress2->value(), 0);
    QCOMPARE(dialog.m_progress1->maximum(), 100);
    QVERIFY(!dialog.IsTimerRunning());
    // The stored state still holds -1, as no status has been read.
    QCOMPARE(dialog.m_state.prog, -1);
    QCOMPARE(dialog.m_state.freqA, -1.0);
    QCOMPARE(dialog.m_state.pilot, -1);
    QVERIFY(!dialog.windowIcon().isNull());
  }

  void sliders() {
    UseLanguage(false);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    // The low end, 87.5 MHz, is off the grid of whole MHz and is therefore put in by hand. The
    // loop adds 880, 890 and so on up to 1080, which makes 21 more marks and 22 in all.
    std::vector<int> marks = {875};
    for (int tic = 880; tic <= 1080; tic += 10) {
      marks.push_back(tic);
    }
    QCOMPARE(dialog.m_sliderFreqA->Tics(), marks);
    QVERIFY(dialog.m_sliderFreqB->Tics().empty());
    for (CTickSlider* slider : {dialog.m_sliderFreqA, dialog.m_sliderFreqB}) {
      QCOMPARE(slider->minimum(), 875);
      QCOMPARE(slider->maximum(), 1080);
      // A page step of 10 moves the slider by 1 MHz, a single step by 0.1 MHz.
      QCOMPARE(slider->pageStep(), 10);
      QCOMPARE(slider->singleStep(), 1);
    }
  }

  void upDownRanges_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("upper");
    QTest::newRow("slot") << IDC_SPIN_SLOT << 63;
    QTest::newRow("times") << IDC_SPIN_TIMES << 99;
    QTest::newRow("next") << IDC_SPIN_NEXT << 63;
  }

  // Each up-down control covers 0 to its upper end and wraps at both ends.
  void upDownRanges() {
    QFETCH(int, id);
    QFETCH(int, upper);
    UseLanguage(true);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    auto* upDown = dialog.DlgItem<CUpDownCtrl>(id);
    QCOMPARE(upDown->Lower(), 0);
    QCOMPARE(upDown->Upper(), upper);
    // Writes the upper end into the buddy field, from which the steps then count. For the slot
    // control the text goes from "63" to "0" with a step up, and back to "63" with a step down.
    upDown->Buddy()->setText(QString::number(upper));
    upDown->Step(1);
    QCOMPARE(upDown->Buddy()->text(), QStringLiteral("0"));
    upDown->Step(-1);
    QCOMPARE(upDown->Buddy()->text(), QString::number(upper));
  }

  void toolTips_data() {
    AddLanguageColumn();
    // An empty QString as the expected tip means no tip. QCOMPARE treats a null and an empty
    // string as equal, so these rows do not tell the two apart; toolTipStringsBelongToControls in
    // the resource tests looks at null itself.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("tip");
    QTest::newRow("1015 de") << true << IDC_CHECK_PILOT << QStringLiteral("Pilotton schalten");
    QTest::newRow("1015 en") << false << IDC_CHECK_PILOT << QStringLiteral("switch pilot tone");
    QTest::newRow("1017 de") << true << IDC_CHECK_ST1L
                             << QStringLiteral("linker Stereoton für internen Modulator");
    QTest::newRow("1026 de two blanks")
        << true << IDC_DEMO2
        << QStringLiteral("RDS-Daten auf Programmplatz legen: 0A: TA=1 M/S=0,  RT: Zeile B");
    QTest::newRow("1039 en") << false << IDC_LOGO << QStringLiteral("info about...");
    QTest::newRow("close de none") << true << IDCANCEL << QString();
    QTest::newRow("close en none") << false << IDCANCEL << QString();
    QTest::newRow("up-down none") << false << IDC_SPIN_SLOT << QString();
    QTest::newRow("activity bar none") << true << IDC_PROGRESS1 << QString();
    QTest::newRow("free memory none") << true << IDC_FREE_MEMORY << QString();
  }

  // Resting the pointer on a control shows the string with its ID, or no tip at all.
  void toolTips() {
    QFETCH(bool, german);
    QFETCH(int, id);
    QFETCH(QString, tip);
    UseLanguage(german);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QWidget* control = dialog.GetDlgItem(id);
    QCOMPARE(control->toolTip(), tip);
    // QToolTip keeps one text for the whole application, so a tip from an earlier row is sent away
    // before the new one is asked for.
    QToolTip::hideText();
    const QPoint at = control->rect().center();
    // Sending the event directly avoids moving the real pointer and waiting for the hover delay.
    // Qt hands a tool tip event on to the parent when a control does not take it, so the rows
    // without a tip also cover the control's parents.
    QHelpEvent hover(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &hover);
    QCOMPARE(QToolTip::text(), tip);
    QToolTip::hideText();
  }

  void aboutFromTheLogo_data() {
    AddLanguageColumn();
    QTest::addColumn<QString>("caption");
    QTest::newRow("de") << true << QStringLiteral("Info über ZUV Izar");
    QTest::newRow("en") << false << QStringLiteral("Info about ZUV Izar");
  }

  void aboutFromTheLogo() {
    QFETCH(bool, german);
    QFETCH(QString, caption);
    UseLanguage(german);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Has to be in place before the click, because the check right after the click expects the box
    // to have been shown and answered by then.
    const auto seen = AnswerAboutBox();
    QTest::mouseClick(dialog.GetDlgItem(IDC_LOGO), Qt::LeftButton);
    QVERIFY(seen->shown);
    QCOMPARE(seen->caption, caption);
  }

  void systemMenu_data() {
    AddLanguageColumn();
    QTest::addColumn<QString>("entry");
    QTest::newRow("de") << true << QStringLiteral("Inf&o über ZUV Izar...");
    QTest::newRow("en") << false << QStringLiteral("Inf&o about ZUV Izar...");
  }

  // The dialog's menu ends with a separator and the About entry, which opens the About box;
  // a right click on the dialog opens the menu.
  void systemMenu() {
    QFETCH(bool, german);
    QFETCH(QString, entry);
    UseLanguage(german);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Finds the menu by its type alone; with a second QMenu below the dialog the result would
    // depend on the order of the children.
    auto* menu = dialog.findChild<QMenu*>();
    QVERIFY(menu != nullptr);
    const QList<QAction*> actions = menu->actions();
    // Guards the fixed indexes below. The order matters elsewhere too: endingTheDialog triggers
    // entry 1 as the close command.
    QCOMPARE(actions.size(), 4);
    QCOMPARE(actions[0]->data().toInt(), SC_MINIMIZE);
    QCOMPARE(actions[1]->data().toInt(), SC_CLOSE);
    QVERIFY(actions[2]->isSeparator());
    QCOMPARE(actions[3]->text(), entry);
    QCOMPARE(actions[3]->data().toInt(), IDM_ABOUTBOX);

    const auto seen = AnswerAboutBox();
    actions[3]->trigger();
    QVERIFY(seen->shown);

    const QPoint at(5, 5);
    // Goes straight to the dialog, whatever control may lie at 5,5. The menu may open a little
    // later, hence the repeated check that follows.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, dialog.mapToGlobal(at));
    QApplication::sendEvent(&dialog, &rightClick);
    QTRY_VERIFY(menu->isVisible());
    menu->close();
  }

  void startMessage_data() {
    QTest::addColumn<quintptr>("wParam");
    QTest::addColumn<bool>("opensPortDialog");
    QTest::newRow("12345") << quintptr{12345} << true;
    QTest::newRow("0") << quintptr{0} << false;
    QTest::newRow("12346") << quintptr{12346} << false;
  }

  // Only the start message with 12345 opens the port dialog.
  void startMessage() {
    QFETCH(quintptr, wParam);
    QFETCH(bool, opensPortDialog);
    UseLanguage(false);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    dialog.show();
    // Set up before the message is posted, so that a port dialog is answered however soon it
    // opens.
    const auto seen = AnswerPortDialog(-1, false);
    PostUserMessage(&dialog, wParam, 0);
    if (opensPortDialog) {
      QTRY_VERIFY_WITH_TIMEOUT(seen->shown, 10000);
    } else {
      // That nothing happens cannot be waited for, so a fixed time passes instead. The pending
      // answer is withdrawn before the check, since a failing QVERIFY would leave the function
      // without doing it.
      QTest::qWait(1200);
      seen->withdrawn = true;
      QVERIFY(!seen->shown);
    }
  }

  void endingTheDialog_data() {
    QTest::addColumn<QString>("how");
    // The row names double as the keys of the branches in the test. The last branch there has no
    // condition, so a further row without a branch of its own would end the dialog through the
    // system menu.
    for (const char* how :
         {"close button", "escape", "enter in frequency field", "system menu close"}) {
      QTest::newRow(how) << QString::fromLatin1(how);
    }
  }

  // Every way of ending the dialog stops timer 1 with it, also while polling runs.
  void endingTheDialog() {
    QFETCH(QString, how);
    UseLanguage(true);
    SimulatedDemo demo;
    QVERIFY(demo.Connect());
    QVERIFY(demo.dialog.IsTimerRunning());
    // With a short period and automatic status switched on, polling is under way when the dialog
    // ends. The wait lasts 1.1 periods, for example 1100 ms for a period of 1000, so one tick
    // falls due. Multiplying first keeps the integer division from cutting 11 / 10 down to 1.
    demo.dialog.SetTimerPeriodMs(kFastPollMs);
    demo.dialog.m_checkAutoStatus->setChecked(true);
    QTest::qWait(kFastPollMs * 11 / 10);
    if (how == QLatin1String("close button")) {
      demo.dialog.DlgItem<QAbstractButton>(IDCANCEL)->click();
    } else if (how == QLatin1String("escape")) {
      QTest::keyClick(&demo.dialog, Qt::Key_Escape);
    } else if (how == QLatin1String("enter in frequency field")) {
      // The template makes IDCANCEL the default push button, so Return in the field ends the
      // dialog just as the button does, with Rejected as its result.
      QTest::keyClick(demo.dialog.GetDlgItem(IDC_EDIT_FREQ_A), Qt::Key_Return);
    } else {
      demo.dialog.findChild<QMenu*>()->actions().at(1)->trigger();
    }
    QVERIFY(!demo.dialog.isVisible());
    QCOMPARE(demo.dialog.result(), int(QDialog::Rejected));
    QVERIFY(!demo.dialog.IsTimerRunning());
    // No poll reaches the ended dialog.
    QVERIFY(demo.server.settle());
    // Cleared only once the server has settled, so that traffic from before the end is not
    // counted. A timer that had survived would fire within the one and a half periods that follow.
    demo.server.clearReceived();
    QTest::qWait(kFastPollMs * 3 / 2);
    QCOMPARE(demo.server.received(), std::string());
  }
};

QTEST_MAIN(MainDialogTest)
#include "main_dialog_test.moc"
