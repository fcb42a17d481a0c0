// Port choice and connection: start-up, the same port again, another port, a port that does
// not exist, the attempt after it, and Cancel.
#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>

#include "resource.h"
#include "support/demo_fixture.h"
#include "text/windows1252.h"
#include "ui/resources.h"

namespace {

constexpr int kCom1 = 0;
constexpr int kCom2 = 1;
constexpr int kCom3 = 2;
const QString kPortText = QStringLiteral("The serial interface could not be intialized.");

// Clicks button 1038 and answers the port dialog; what the dialog showed when it opened.
std::shared_ptr<ModalSeen> ChoosePort(CDemoDlg& dialog, int portIndex, bool accept) {
  auto seen = AnswerPortDialog(portIndex, accept);
  dialog.DlgItem<QAbstractButton>(IDC_COM_PORT)->click();
  return seen;
}

bool PortIsOpen() {
  sKT_state state{};
  return KT_GetState(&state) != KT_ERR_PORT;
}

}  // namespace

class ConnectTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { res::SetLanguage(res::Language::English); }

  void init() { QVERIFY(ReleasePort()); }

  // Cancel at start: no port, no timer, no refresh; the next refresh reports no port.
  void cancelAtStart() {
    SimulatedDemo demo;
    const auto seen = StartDialog(demo.dialog, -1, false);
    QVERIFY(seen->shown);
    QCOMPARE(seen->checkedPort, kCom1);
    QVERIFY(!demo.dialog.IsTimerRunning());
    QVERIFY(!PortIsOpen());
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("0"));
    QVERIFY(demo.server.settle());
    QCOMPARE(demo.server.received(), std::string());
    QVERIFY(demo.prompts.Messages().empty());

    demo.dialog.RefreshStatus(true);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(demo.prompts.Messages().front().text, kPortText);
  }

  // OK at start opens the port, starts timer 1 and shows the status.
  void connectAtStart() {
    SimulatedDemo demo;
    QVERIFY(demo.Connect());
    QVERIFY(demo.dialog.IsTimerRunning());
    QVERIFY(PortIsOpen());
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("87.5"));
    QVERIFY(demo.prompts.Messages().empty());
  }

  // The port in use is closed and opened anew, the timer restarted, the status refreshed.
  void samePortAgain() {
    SimulatedDemo demo;
    QVERIFY(demo.Connect());
    QVERIFY(demo.server.settle());
    demo.server.clearReceived();
    demo.server.withGenerator(
        [](ktsim::Generator& g) { return g.setFrequencyMHz(ktsim::Carrier::A, 104.2); });
    const auto seen = ChoosePort(demo.dialog, kCom1, true);
    QVERIFY(seen->shown);
    QVERIFY(demo.dialog.IsTimerRunning());
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("104.2"));
    QVERIFY(demo.server.settle());
    QVERIFY(demo.server.received().find("FLAGS") != std::string::npos);
    QVERIFY(demo.prompts.Messages().empty());
  }

  // The dialog proposes COM1 every time, also while COM3 is in use; Cancel changes nothing.
  void proposesCom1WhileCom3IsInUse() {
    SimulatedDemo demo;
    ScopedEnv com3("KT47200M_COM3", QByteArray::fromStdString(demo.server.path()));
    ScopedEnv com1("KT47200M_COM1", QByteArrayLiteral("/nonexistent/kt47200m-com1"));
    const auto start = StartDialog(demo.dialog, kCom3, true);
    QCOMPARE(start->checkedPort, kCom1);
    QVERIFY(demo.dialog.IsTimerRunning());
    QVERIFY(demo.prompts.Messages().empty());

    const auto again = ChoosePort(demo.dialog, -1, false);
    QVERIFY(again->shown);
    QCOMPARE(again->checkedPort, kCom1);
    QVERIFY(demo.dialog.IsTimerRunning());
    QVERIFY(PortIsOpen());
    QVERIFY(demo.prompts.Messages().empty());
  }

  // A port that does not exist: the old one is closed, the open fails with its message,
  // polling stops and the display keeps what it showed. The next attempt opens a port again.
  void missingPortThenTheNextAttempt() {
    SimulatedDemo demo;
    ScopedEnv com2("KT47200M_COM2", QByteArrayLiteral("/nonexistent/kt47200m-com2"));
    QVERIFY(demo.Connect());
    demo.dialog.m_checkBoxes[9]->setChecked(true);

    const auto failed = ChoosePort(demo.dialog, kCom2, true);
    QVERIFY(failed->shown);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(demo.prompts.Messages().front().text, kPortText);
    QVERIFY(!demo.dialog.IsTimerRunning());
    QVERIFY(!PortIsOpen());
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("87.5"));
    QVERIFY(demo.server.settle());
    demo.server.clearReceived();
    QTest::qWait(1300);
    QCOMPARE(demo.server.received(), std::string());

    // Nothing is open, so the close reports no port and the open is tried.
    demo.prompts.Clear();
    const auto next = ChoosePort(demo.dialog, kCom1, true);
    QVERIFY(next->shown);
    QVERIFY(demo.prompts.Messages().empty());
    QVERIFY(demo.dialog.IsTimerRunning());
    QVERIFY(PortIsOpen());
  }

  // The generator of an opened port that does not answer: the timer starts all the same and
  // the refresh reports the missing answer.
  void silentGeneratorStillStartsPolling() {
    ktsim::Faults faults;
    faults.silent = true;
    SimulatedDemo demo(faults);
    QVERIFY(demo.Connect());
    QVERIFY(demo.dialog.IsTimerRunning());
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(demo.prompts.Messages().front().text,
             DecodeWindows1252(KT_ErrorMsg(KT_ERR_NO_ANSWER, 0)));
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QString());
  }
};

QTEST_MAIN(ConnectTest)
#include "connect_test.moc"
