// The device commands of the main dialog against the simulated generator: frequencies,
// sliders, carrier, signal switches and reset, and what the user sees after each.
#include <QCheckBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <functional>
#include <memory>
#include <optional>

#include "resource.h"
#include "support/command_steps.h"
#include "text/c_scan.h"
#include "ui/pointer.h"
#include "ui/resources.h"
#include "ui/tick_slider.h"

namespace {

using ktsim::Carrier;
using ktsim::Generator;
using ktsim::Switch;

constexpr double kFreqA = 95.0;  // the generator's frequencies when a test starts
constexpr double kFreqB = 104.0;
const QString kTitle = QStringLiteral("VUV Ovure KT 47200-M/PC");

// Tunes the generator away from its factory frequencies, so that a resent value shows.
void Tune(SimulatedDemo& demo) {
  demo.server.withGenerator([](Generator& g) {
    return g.setFrequencyMHz(Carrier::A, kFreqA) && g.setFrequencyMHz(Carrier::B, kFreqB);
  });
}

// The twelve signal controls: the control, the check box that shows its signal, the switch.
struct SignalControl {
  const char* name;
  int id;
  int box;
  Switch which;
};

const SignalControl kSignalControls[] = {
    {"SK button", IDC_BUTTON_SK, IDC_CHECK_SK, Switch::SK},
    {"SK box", IDC_CHECK_SK, IDC_CHECK_SK, Switch::SK},
    {"BK button", IDC_BUTTON_BK, IDC_CHECK_BK, Switch::BK},
    {"BK box", IDC_CHECK_BK, IDC_CHECK_BK, Switch::BK},
    {"DK button", IDC_BUTTON_DK, IDC_CHECK_DK, Switch::DK},
    {"DK box", IDC_CHECK_DK, IDC_CHECK_DK, Switch::DK},
    {"pilot", IDC_CHECK_PILOT, IDC_CHECK_PILOT, Switch::PILOT},
    {"stereo", IDC_CHECK_STEREO, IDC_CHECK_STEREO, Switch::STEREO},
    {"ST1L", IDC_CHECK_ST1L, IDC_CHECK_ST1L, Switch::ST1L},
    {"ST1R", IDC_CHECK_ST1R, IDC_CHECK_ST1R, Switch::ST1R},
    {"ST2L", IDC_CHECK_ST2L, IDC_CHECK_ST2L, Switch::ST2L},
    {"ST2R", IDC_CHECK_ST2R, IDC_CHECK_ST2R, Switch::ST2R},
};

QByteArray SwitchLine(Switch which, bool on) {
  return QByteArray::fromStdString(std::string(ktsim::switchName(which))) +
         (on ? QByteArrayLiteral(" 1\r\n") : QByteArrayLiteral(" 0\r\n"));
}

// A German locale built from the system's locale sources into a temporary folder, once
// for the whole program (localedef takes seconds); empty when it could not be built.
const QTemporaryDir* GermanLocaleFolder() {
  static const std::unique_ptr<QTemporaryDir> kFolder = [] {
    auto dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid()) {
      return std::unique_ptr<QTemporaryDir>();
    }
    QProcess localedef;
    localedef.setProcessChannelMode(QProcess::MergedChannels);
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                     QStringLiteral("UTF-8"), dir->filePath(QStringLiteral("de_DE.UTF-8"))});
    // Whether the locale came out usable is what setlocale tells; warnings do not matter.
    if (!localedef.waitForFinished(60000)) {
      return std::unique_ptr<QTemporaryDir>();
    }
    return dir;
  }();
  return kFolder.get();
}

// Makes the German locale the program's C locale for the length of a test, as the toolkit
// does for a German user.
class GermanCLocale {
 public:
  GermanCLocale() {
    const QTemporaryDir* folder = GermanLocaleFolder();
    if (folder == nullptr) {
      return;
    }
    m_path.emplace("LOCPATH", folder->path().toUtf8());
    m_ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr &&
           *std::localeconv()->decimal_point == ',';
  }
  ~GermanCLocale() { std::setlocale(LC_ALL, "C"); }
  GermanCLocale(const GermanCLocale&) = delete;
  GermanCLocale& operator=(const GermanCLocale&) = delete;

  [[nodiscard]] bool ok() const { return m_ok; }

 private:
  std::optional<ScopedEnv> m_path;
  bool m_ok = false;
};

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseLanguage(false); }

  void init() { QVERIFY(ReleasePort()); }

  void cleanup() {
    UseEnglish();
    SetPointerObserver({});
  }

  void scanDouble_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");
    QTest::newRow("point") << QStringLiteral("98.5") << true << 98.5;
    QTest::newRow("decimal comma") << QStringLiteral("98,5") << true << 98.0;
    QTest::newRow("leading blanks") << QStringLiteral(" \t 99.1") << true << 99.1;
    QTest::newRow("unit after it") << QStringLiteral("101.3MHz") << true << 101.3;
    QTest::newRow("sign and exponent") << QStringLiteral("+1.053e2") << true << 105.3;
    QTest::newRow("no integer part") << QStringLiteral(".5") << true << 0.5;
    QTest::newRow("negative") << QStringLiteral("-3") << true << -3.0;
    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("blanks only") << QStringLiteral("   ") << false << 0.0;
    QTest::newRow("letter first") << QStringLiteral("x98") << false << 0.0;
    QTest::newRow("comma first") << QStringLiteral(",5") << false << 0.0;
    QTest::newRow("sign only") << QStringLiteral("-") << false << 0.0;
  }

  // The edit fields are read as "%lf" reads them in the C locale.
  void scanDouble() {
    QFETCH(QString, text);
    QFETCH(bool, read);
    QFETCH(double, value);
    const std::optional<double> scanned = ScanDouble(text);
    QCOMPARE(scanned.has_value(), read);
    if (read) {
      QCOMPARE(*scanned, value);
    }
  }

  // A user whose locale writes a decimal comma still has the point read as the separator.
  void scanDoubleInAGermanLocale() {
    const GermanCLocale german;
    if (!german.ok()) {
      QSKIP("no German locale can be built on this machine");
    }
    QCOMPARE(ScanDouble(QStringLiteral("98.5")), std::optional<double>(98.5));
    QCOMPARE(ScanDouble(QStringLiteral("98,5")), std::optional<double>(98.0));
  }

  void setFrequency_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("A 98.5") << IDC_SET_FREQ_A << IDC_EDIT_FREQ_A << QStringLiteral("98.5")
                            << QByteArrayLiteral("FREQ A98.5\r\n") << QStringLiteral("98.5");
    QTest::newRow("decimal comma reads 98")
        << IDC_SET_FREQ_A << IDC_EDIT_FREQ_A << QStringLiteral("98,5")
        << QByteArrayLiteral("FREQ A98.0\r\n") << QStringLiteral("98.0");
    QTest::newRow("leading blank") << IDC_SET_FREQ_A << IDC_EDIT_FREQ_A << QStringLiteral(" 99.1")
                                   << QByteArrayLiteral("FREQ A99.1\r\n") << QStringLiteral("99.1");
    QTest::newRow("B with unit") << IDC_SET_FREQ_B << IDC_EDIT_FREQ_B << QStringLiteral("101.3 MHz")
                                 << QByteArrayLiteral("FREQ B101.3\r\n") << QStringLiteral("101.3");
    QTest::newRow("empty resends A")
        << IDC_SET_FREQ_A << IDC_EDIT_FREQ_A << QString() << QByteArrayLiteral("FREQ A95.0\r\n")
        << QStringLiteral("95.0");
    QTest::newRow("letter resends B")
        << IDC_SET_FREQ_B << IDC_EDIT_FREQ_B << QStringLiteral("x98")
        << QByteArrayLiteral("FREQ B104.0\r\n") << QStringLiteral("104.0");
  }

  // The number read is sent, then the status is read back and shown.
  void setFrequency() {
    QFETCH(int, button);
    QFETCH(int, edit);
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    SimulatedDemo demo;
    Tune(demo);
    QVERIFY(ConnectQuietly(demo));
    demo.dialog.SetDlgItemText(edit, text);
    ClickControl(demo.dialog, button);
    QCOMPARE(Received(demo), line + QByteArrayLiteral("FLAGS\r\n"));
    QCOMPARE(demo.dialog.GetDlgItemText(edit), shown);
    QVERIFY(demo.prompts.Messages().empty());
  }

  // With a German C locale the point still separates the decimals on the way out and in.
  void setFrequencyInAGermanLocale() {
    const GermanCLocale german;
    if (!german.ok()) {
      QSKIP("no German locale can be built on this machine");
    }
    SimulatedDemo demo;
    QVERIFY(ConnectQuietly(demo));
    demo.dialog.SetDlgItemText(IDC_EDIT_FREQ_A, QStringLiteral("98.5"));
    ClickControl(demo.dialog, IDC_SET_FREQ_A);
    QCOMPARE(Received(demo), QByteArrayLiteral("FREQ A98.5\r\nFLAGS\r\n"));
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("98.5"));
  }

  // The library refuses 120 MHz: its text, nothing sent, no refresh. The field keeps the
  // rejected number, so an empty text sends it again.
  void rejectedFrequency() {
    SimulatedDemo demo;
    Tune(demo);
    QVERIFY(ConnectQuietly(demo));
    CDemoDlg& dialog = demo.dialog;
    dialog.SetDlgItemText(IDC_EDIT_FREQ_A, QStringLiteral("120"));
    ClickControl(dialog, IDC_SET_FREQ_A);
    QCOMPARE(Received(demo), QByteArray());
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    const CPromptRecorder::Message& message = demo.prompts.Messages().front();
    QCOMPARE(message.text, LibraryText(KT_ERR_ARG));
    QCOMPARE(message.caption, kTitle);
    QVERIFY(message.icon == CUserPrompts::Icon::Warning);
    QVERIFY(message.buttons == CUserPrompts::Buttons::Ok);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("120"));
    QCOMPARE(dialog.m_dFreqA, 120.0);
    QCOMPARE(dialog.m_sliderFreqA->value(), 950);

    dialog.SetDlgItemText(IDC_EDIT_FREQ_A, QString());
    ClickControl(dialog, IDC_SET_FREQ_A);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{2});
    QCOMPARE(demo.prompts.Messages().back().text, LibraryText(KT_ERR_ARG));
    QCOMPARE(Received(demo), QByteArray());
    QCOMPARE(demo.server.withGenerator([](Generator& g) { return g.frequencyMHz(Carrier::A); }),
             kFreqA);
  }

  // Moving a slider writes its frequency into the edit field beside it and sends nothing.
  void slidersFillTheEditFields() {
    SimulatedDemo demo;
    QVERIFY(ConnectQuietly(demo));
    CDemoDlg& dialog = demo.dialog;
    CTickSlider* sliderA = dialog.m_sliderFreqA;
    CTickSlider* sliderB = dialog.m_sliderFreqB;

    QTest::keyClick(sliderA, Qt::Key_End);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("108.0"));
    QTest::keyClick(sliderA, Qt::Key_Home);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("87.5"));
    QTest::keyClick(sliderA, Qt::Key_Right);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("87.6"));
    QTest::keyClick(sliderA, Qt::Key_PageUp);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("88.6"));

    // Dragging the thumb: the field follows every step, also without tracking.
    sliderB->setTracking(false);
    sliderB->setSliderDown(true);
    sliderB->setSliderPosition(993);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_B), QStringLiteral("99.3"));
    sliderB->setSliderPosition(1001);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_B), QStringLiteral("100.1"));
    sliderB->setSliderDown(false);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_B), QStringLiteral("100.1"));
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("88.6"));

    QTest::qWait(50);
    QCOMPARE(Received(demo), QByteArray());
    QVERIFY(demo.prompts.Messages().empty());

    // The positions that the refresh gives the sliders leave the edit fields alone: unknown
    // frequencies show empty fields beside sliders at their ends.
    ktsim::Faults faults;
    faults.freqOutOfRange = true;
    demo.server.setFaults(faults);
    dialog.RefreshStatus(true);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QString());
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_B), QString());
    QCOMPARE(sliderA->value(), 875);
    QCOMPARE(sliderB->value(), 1080);
  }

  // A slider position set by the user is what a set button sends.
  void sliderThenSet() {
    SimulatedDemo demo;
    QVERIFY(ConnectQuietly(demo));
    demo.dialog.m_sliderFreqA->setSliderDown(true);
    demo.dialog.m_sliderFreqA->setSliderPosition(1017);
    demo.dialog.m_sliderFreqA->setSliderDown(false);
    ClickControl(demo.dialog, IDC_SET_FREQ_A);
    QCOMPARE(Received(demo), QByteArrayLiteral("FREQ A101.7\r\nFLAGS\r\n"));
    QCOMPARE(demo.dialog.m_sliderFreqA->value(), 1017);
  }

  void carrierToggle_data() {
    QTest::addColumn<int>("cached");  // m_state.freq when the radio button is clicked
    QTest::addColumn<int>("radio");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("aAfter");
    QTest::newRow("A active, 1010")
        << 1 << IDC_RADIO_FREQ_A << QByteArrayLiteral("FREQ B\r\n") << false;
    QTest::newRow("A active, 1011")
        << 1 << IDC_RADIO_FREQ_B << QByteArrayLiteral("FREQ B\r\n") << false;
    QTest::newRow("B active, 1010")
        << 0 << IDC_RADIO_FREQ_A << QByteArrayLiteral("FREQ A\r\n") << true;
    QTest::newRow("B active, 1011")
        << 0 << IDC_RADIO_FREQ_B << QByteArrayLiteral("FREQ A\r\n") << true;
    QTest::newRow("unknown, 1010")
        << -1 << IDC_RADIO_FREQ_A << QByteArrayLiteral("FREQ A\r\n") << true;
    QTest::newRow("unknown, 1011")
        << -1 << IDC_RADIO_FREQ_B << QByteArrayLiteral("FREQ A\r\n") << true;
  }

  // Both radio buttons toggle between the carriers as the cached status says; an unknown
  // carrier becomes A.
  void carrierToggle() {
    QFETCH(int, cached);
    QFETCH(int, radio);
    QFETCH(QByteArray, line);
    QFETCH(bool, aAfter);
    SimulatedDemo demo;
    demo.server.withGenerator([cached](Generator& g) {
      g.setActiveCarrier(cached == 1 ? Carrier::A : Carrier::B);
      return true;
    });
    QVERIFY(ConnectQuietly(demo));
    QCOMPARE(demo.dialog.m_state.freq, cached == 1 ? 1 : 0);
    demo.dialog.m_state.freq = cached;
    ClickControl(demo.dialog, radio);
    QCOMPARE(Received(demo), line + QByteArrayLiteral("FLAGS\r\n"));
    QCOMPARE(demo.server.withGenerator([](Generator& g) { return g.activeCarrier(); }),
             aAfter ? Carrier::A : Carrier::B);
    QCOMPARE(demo.dialog.IsDlgButtonChecked(IDC_RADIO_FREQ_A),
             aAfter ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(demo.dialog.IsDlgButtonChecked(IDC_RADIO_FREQ_B),
             aAfter ? Qt::Unchecked : Qt::Checked);
    QVERIFY(demo.prompts.Messages().empty());
  }

  void signalToggle_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("shown");  // the switch as the display shows it: 1 on, 0 off, -1 unknown
    for (std::size_t i = 0; i < std::size(kSignalControls); ++i) {
      for (const int shown : {0, 1, -1}) {
        const char* state = shown == 1 ? "on" : (shown == 0 ? "off" : "unknown");
        QTest::addRow("%s, %s", kSignalControls[i].name, state) << static_cast<int>(i) << shown;
      }
    }
  }

  // Each signal control flips its switch in the generator, and its box shows the result. A
  // switch shown as unknown (the generator's is off) is switched on.
  void signalToggle() {
    QFETCH(int, row);
    QFETCH(int, shown);
    const SignalControl& control = kSignalControls[row];
    const bool wasOn = shown == 1;
    SimulatedDemo demo;
    demo.server.withGenerator([&control, wasOn](Generator& g) {
      g.setSwitch(control.which, wasOn);
      return true;
    });
    QVERIFY(ConnectQuietly(demo));
    if (shown < 0) {
      // An unusable status answer leaves every value unknown.
      ktsim::Faults faults;
      faults.bothCarriersActive = true;
      demo.server.setFaults(faults);
      demo.dialog.RefreshStatus(true);
      demo.server.setFaults({});
      QVERIFY(demo.server.settle());
      demo.server.clearReceived();
      demo.prompts.Clear();
    }
    const Qt::CheckState before =
        shown < 0 ? Qt::PartiallyChecked : (wasOn ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(demo.dialog.IsDlgButtonChecked(control.box), before);
    ClickControl(demo.dialog, control.id);
    QCOMPARE(Received(demo), SwitchLine(control.which, !wasOn) + QByteArrayLiteral("FLAGS\r\n"));
    QCOMPARE(
        demo.server.withGenerator([&control](Generator& g) { return g.switchOn(control.which); }),
        !wasOn);
    QCOMPARE(demo.dialog.IsDlgButtonChecked(control.box), wasOn ? Qt::Unchecked : Qt::Checked);
    QVERIFY(demo.prompts.Messages().empty());
  }

  // A push button and its check box act on the same switch, one after the other.
  void buttonAndBoxShareTheSwitch() {
    SimulatedDemo demo;
    QVERIFY(ConnectQuietly(demo));
    ClickControl(demo.dialog, IDC_BUTTON_SK);
    ClickControl(demo.dialog, IDC_CHECK_SK);
    ClickControl(demo.dialog, IDC_BUTTON_SK);
    QCOMPARE(Received(demo),
             QByteArrayLiteral("SK 1\r\nFLAGS\r\nSK 0\r\nFLAGS\r\nSK 1\r\nFLAGS\r\n"));
    QCOMPARE(demo.dialog.IsDlgButtonChecked(IDC_CHECK_SK), Qt::Checked);
  }

  // The toggle follows the cached status, not the look of its control.
  void toggleDecidesFromTheCache() {
    SimulatedDemo demo;
    QVERIFY(ConnectQuietly(demo));
    QCOMPARE(demo.dialog.m_state.pilot, 1);
    demo.dialog.CheckDlgButton(IDC_CHECK_PILOT, Qt::Unchecked);
    ClickControl(demo.dialog, IDC_CHECK_PILOT);
    QCOMPARE(Received(demo), QByteArrayLiteral("PILOT 0\r\nFLAGS\r\n"));
    QCOMPARE(demo.dialog.IsDlgButtonChecked(IDC_CHECK_PILOT), Qt::Unchecked);

    demo.server.clearReceived();
    demo.dialog.m_state.stereo = -1;  // the generator's stereo multiplexer is on
    ClickControl(demo.dialog, IDC_CHECK_STEREO);
    QCOMPARE(Received(demo), QByteArrayLiteral("STEREO 1\r\nFLAGS\r\n"));
  }

  void reset_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("question");
    QTest::newRow("German") << true
                            << QStringLiteral(
                                   "RESET\nDie Einstellungen der Programmplätze und "
                                   "Frequenzen\nwerden verloren gehen!");
    QTest::newRow("English") << false
                             << QStringLiteral(
                                    "RESET\nThe settings of the program slots and "
                                    "frequencies\nwill become lost!");
  }

  // Cancel sends nothing; OK resets the generator and shows its factory settings.
  void reset() {
    QFETCH(bool, german);
    QFETCH(QString, question);
    UseLanguage(german);
    SimulatedDemo demo;
    Tune(demo);
    QVERIFY(ConnectQuietly(demo));
    CDemoDlg& dialog = demo.dialog;

    demo.prompts.ScriptAnswers({CUserPrompts::Answer::Cancel});
    ClickControl(dialog, IDC_RESET);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    const CPromptRecorder::Message& asked = demo.prompts.Messages().front();
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.caption, kTitle);
    QVERIFY(asked.icon == CUserPrompts::Icon::Warning);
    QVERIFY(asked.buttons == CUserPrompts::Buttons::OkCancel);
    QTest::qWait(50);
    QCOMPARE(Received(demo), QByteArray());
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("95.0"));

    demo.prompts.Clear();
    demo.prompts.ScriptAnswers({CUserPrompts::Answer::Ok});
    ClickControl(dialog, IDC_RESET);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    QVERIFY(Received(demo).startsWith(QByteArrayLiteral("RESET\r\nFLAGS\r\n")));
    QCOMPARE(demo.server.withGenerator([](Generator& g) { return g.frequencyMHz(Carrier::A); }),
             87.5);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("87.5"));
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_B), QStringLiteral("108.0"));
  }

  // A generator that does not acknowledge the reset: its text, no refresh.
  void resetWithoutAnswer() {
    SimulatedDemo demo;
    Tune(demo);
    QVERIFY(ConnectQuietly(demo));
    ktsim::Faults faults;
    faults.silent = true;
    demo.server.setFaults(faults);
    ClickControl(demo.dialog, IDC_RESET);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{2});
    QCOMPARE(demo.prompts.Messages().back().text, LibraryText(KT_ERR_NO_ANSWER));
    QCOMPARE(Received(demo), QByteArrayLiteral("RESET\r\n"));
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("95.0"));
  }

  void withoutPort_data() {
    QTest::addColumn<int>("id");
    for (const int id : {IDC_SET_FREQ_A, IDC_SET_FREQ_B, IDC_RADIO_FREQ_A, IDC_RADIO_FREQ_B,
                         IDC_BUTTON_SK, IDC_BUTTON_BK, IDC_BUTTON_DK, IDC_CHECK_SK, IDC_CHECK_BK,
                         IDC_CHECK_DK, IDC_CHECK_PILOT, IDC_CHECK_STEREO, IDC_CHECK_ST1L,
                         IDC_CHECK_ST1R, IDC_CHECK_ST2L, IDC_CHECK_ST2R, IDC_RESET}) {
      QTest::addRow("%d", id) << id;
    }
  }

  // Every command while no port is open: the library's text, and the display as it was.
  void withoutPort() {
    QFETCH(int, id);
    CPromptRecorder prompts;
    CDemoDlg dialog(nullptr, &prompts);
    CreateWithoutConnecting(dialog);
    dialog.SetDlgItemText(IDC_EDIT_FREQ_A, QStringLiteral("98.5"));
    dialog.SetDlgItemText(IDC_EDIT_FREQ_B, QStringLiteral("101.3"));
    dialog.SetDlgItemText(IDC_FREE_MEMORY, QStringLiteral("earlier"));
    ClickControl(dialog, id);
    const std::size_t confirmations = id == IDC_RESET ? 1 : 0;
    QCOMPARE(prompts.Messages().size(), confirmations + 1);
    QCOMPARE(prompts.Messages().back().text, LibraryText(KT_ERR_PORT));
    QCOMPARE(prompts.Messages().back().caption, kTitle);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("98.5"));
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_B), QStringLiteral("101.3"));
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_SLOT), QStringLiteral("0"));
    QCOMPARE(dialog.GetDlgItemText(IDC_FREE_MEMORY), QStringLiteral("earlier"));
  }

  // A command runs under the busy pointer, and so does the refresh after it.
  void pointersAroundACommand() {
    SimulatedDemo demo;
    QVERIFY(ConnectQuietly(demo));
    QList<Qt::CursorShape> shapes;
    SetPointerObserver([&shapes](const QCursor& cursor) { shapes.append(cursor.shape()); });
    ClickControl(demo.dialog, IDC_CHECK_ST1L);
    const QList<Qt::CursorShape> pair = {Qt::BitmapCursor, Qt::BusyCursor};
    QCOMPARE(shapes, pair + pair + pair);
    shapes.clear();
    QCOMPARE(KT_Close(), 0);
    ClickControl(demo.dialog, IDC_CHECK_ST1L);
    QCOMPARE(shapes, pair);
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
