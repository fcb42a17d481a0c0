// Port choice and connection: start-up, the same port again, another port, a port that does
// not exist, the attempt after it, and Cancel; where each port leads, in its tool tip.
#include <QAbstractButton>
#include <QCheckBox>
#include <QTest>
#include <QTextDocument>
#include <array>

#include "dialogs/port_dlg.h"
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

// Opens the port dialog with button 1038 and cancels it; the tool tips of COM1 to COM4.
std::array<QString, 4> PortToolTips(CDemoDlg& dialog) {
  std::array<QString, 4> tips;
  const auto seen = AnswerNextModal<CPortDlg>([&tips](CPortDlg& portDialog, ModalSeen&) {
    for (int i = 0; i < 4; ++i) {
      tips.at(i) = portDialog.GetDlgItem(IDC_COM1 + i)->toolTip();
    }
    portDialog.DlgItem<QAbstractButton>(IDCANCEL)->click();
  });
  dialog.DlgItem<QAbstractButton>(IDC_COM_PORT)->click();
  if (!seen->shown) {
    return {};
  }
  return tips;
}

// The text that a tool tip shows: markup is rendered, plain text is shown as it is.
QString ShownText(const QString& tip) {
  if (!Qt::mightBeRichText(tip)) {
    return tip;
  }
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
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
    demo.dialog.SetTimerPeriodMs(kFastPollMs);
    demo.dialog.m_checkAutoStatus->setChecked(true);

    const auto failed = ChoosePort(demo.dialog, kCom2, true);
    QVERIFY(failed->shown);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(demo.prompts.Messages().front().text, kPortText);
    QVERIFY(!demo.dialog.IsTimerRunning());
    QVERIFY(!PortIsOpen());
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("87.5"));
    QVERIFY(demo.server.settle());
    demo.server.clearReceived();
    QTest::qWait(kFastPollMs * 13 / 10);
    QCOMPARE(demo.server.received(), std::string());

    // Nothing is open, so the close reports no port and the open is tried.
    demo.prompts.Clear();
    const auto next = ChoosePort(demo.dialog, kCom1, true);
    QVERIFY(next->shown);
    QVERIFY(demo.prompts.Messages().empty());
    QVERIFY(demo.dialog.IsTimerRunning());
    QVERIFY(PortIsOpen());
  }

  void portToolTips_data() {
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QString>("shown");

    QTest::newRow("not set") << QByteArray() << QStringLiteral("/dev/ttyS2");
    QTest::newRow("empty") << QByteArrayLiteral("") << QStringLiteral("/dev/ttyS2");
    QTest::newRow("path") << QByteArrayLiteral("/dev/ttyUSB0") << QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("raw TCP") << QByteArrayLiteral("tcp://rack-7.lab:4001")
                             << QStringLiteral("tcp://rack-7.lab:4001");
    QTest::newRow("RFC 2217, IPv6")
        << QByteArrayLiteral("rfc2217://[::1]:2217") << QStringLiteral("rfc2217://[::1]:2217");
    QTest::newRow("markup in the name")
        << QByteArrayLiteral("/tmp/<b>com</b>") << QStringLiteral("/tmp/<b>com</b>");
  }

  // Each COM button's tool tip shows the device its port leads to when the dialog opens,
  // as written; the other buttons keep their defaults.
  void portToolTips() {
    QFETCH(QByteArray, device);
    QFETCH(QString, shown);
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    ScopedEnv com3("KT47200M_COM3", device);
    if (device.isNull()) {
      qunsetenv("KT47200M_COM3");
    }
    const std::array<QString, 4> tips = PortToolTips(dialog);
    QCOMPARE(ShownText(tips[kCom3]), shown);
    QCOMPARE(tips[kCom1], QStringLiteral("/dev/ttyS0"));
    QCOMPARE(tips[kCom2], QStringLiteral("/dev/ttyS1"));
    QCOMPARE(tips[3], QStringLiteral("/dev/ttyS3"));
  }

  // The tool tip follows the mapping as it is at each opening; looking changes no port.
  void portToolTipFollowsTheMapping() {
    SimulatedDemo demo;
    QVERIFY(demo.Connect());
    const QString simulated = QString::fromStdString(demo.server.path());
    QCOMPARE(PortToolTips(demo.dialog)[kCom1], simulated);
    {
      ScopedEnv com1("KT47200M_COM1", QByteArrayLiteral("tcp://127.0.0.1:9"));
      QCOMPARE(PortToolTips(demo.dialog)[kCom1], QStringLiteral("tcp://127.0.0.1:9"));
    }
    QCOMPARE(PortToolTips(demo.dialog)[kCom1], simulated);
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
