// The status display and automatic polling, against the simulated generator.
#include <QCheckBox>
#include <QProgressBar>
#include <QTest>
#include <functional>

#include "resource.h"
#include "support/demo_fixture.h"
#include "text/windows1252.h"
#include "ui/pointer.h"
#include "ui/resources.h"
#include "ui/tick_slider.h"

namespace {

using ktsim::Carrier;
using ktsim::Generator;
using ktsim::Switch;
using Boxes = std::array<Qt::CheckState, 9>;  // 1012 to 1020: SK BK DK pilot stereo ST1L..ST2R

// Short names keep the rows of kCases readable. kUnknown is the third state of a three-state box
// and stands for a value the generator's answer did not give.
constexpr Qt::CheckState kOn = Qt::Checked;
constexpr Qt::CheckState kOff = Qt::Unchecked;
constexpr Qt::CheckState kUnknown = Qt::PartiallyChecked;

// One row of refreshShowsTheStatus: setUp and faults prepare the simulated generator before the
// dialog connects, and the remaining fields are what the dialog must show after one more refresh.
struct StatusCase {
  const char* name;
  std::function<void(Generator&)> setUp;
  std::function<void(ktsim::Faults&)> faults;
  QString freqA;
  // In tenths of a MHz, so 87.5 becomes 875. A frequency that cannot be shown empties the text,
  // but the slider still needs a position: 875 for A and 1080 for B.
  int sliderA;
  QString freqB;
  int sliderB;
  QString slot;
  // Tells apart two states that look alike on screen: the slot text is empty both with no program
  // on air (0) and with an unknown program (-1).
  int slotField;  // m_nSlot
  bool carrierA;  // radio 1010 checked, 1011 not; else the other way round
  Boxes boxes;
  QString freeMemory;
  bool message;  // a message box with the no-answer text
};

// Fills the faults column of rows that need none; calling an empty std::function would throw.
void NoFaults(ktsim::Faults& /*faults*/) {}

// Just the size matters to these tests, as it lowers the free memory shown. A failing QCOMPARE
// marks the test as failed but returns from this helper alone, so the calling lambda runs on.
void StoreBytes(Generator& generator, int slot, int bytes) {
  ktsim::Slot program;
  program.name = "TEST";
  program.data.assign(static_cast<std::size_t>(bytes), 0x55);
  QCOMPARE(generator.store(slot, program), ktsim::StoreResult::Stored);
}

const Boxes kFactoryBoxes = {kOff, kOff, kOff, kOn, kOn, kOff, kOff, kOff, kOff};

const StatusCase kCases[] = {
    {"factory settings", [](Generator& /*g*/) {}, NoFaults, QStringLiteral("87.5"), 875,
     QStringLiteral("108.0"), 1080, QString(), 0, true, kFactoryBoxes,
     QStringLiteral("32768 bytes free"), false},
    {"tuned, carrier B, signals",
     [](Generator& g) {
       // Against kFactoryBoxes this turns on SK (index 0) and ST2R (index 8) and turns off the
       // pilot (index 3). Stereo (index 4) is not touched and stays on.
       g.setFrequencyMHz(Carrier::A, 99.9);
       g.setFrequencyMHz(Carrier::B, 101.3);
       g.setActiveCarrier(Carrier::B);
       g.setSwitch(Switch::SK, true);
       g.setSwitch(Switch::PILOT, false);
       g.setSwitch(Switch::ST2R, true);
     },
     NoFaults, QStringLiteral("99.9"), 999, QStringLiteral("101.3"), 1013, QString(), 0, false,
     Boxes{kOn, kOff, kOff, kOff, kOn, kOff, kOff, kOff, kOn}, QStringLiteral("32768 bytes free"),
     false},
    {"program 12 on air",
     [](Generator& g) {
       // 26 bytes stored leave 32768 - 26 = 32742 free, the number expected below.
       StoreBytes(g, 12, 26);
       g.selectProgram(12);
     },
     NoFaults, QStringLiteral("87.5"), 875, QStringLiteral("108.0"), 1080, QStringLiteral("12"), 12,
     true, kFactoryBoxes, QStringLiteral("32742 bytes free"), false},
    {"no free memory", [](Generator& g) { StoreBytes(g, 1, g.freeBytes()); }, NoFaults,
     QStringLiteral("87.5"), 875, QStringLiteral("108.0"), 1080, QString(), 0, true, kFactoryBoxes,
     QStringLiteral("??? bytes free"), false},
    {"frequencies out of range", [](Generator& /*g*/) {},
     [](ktsim::Faults& f) { f.freqOutOfRange = true; }, QString(), 875, QString(), 1080, QString(),
     0, true, kFactoryBoxes, QStringLiteral("32768 bytes free"), false},
    {"unusable answer: everything unknown", [](Generator& /*g*/) {},
     [](ktsim::Faults& f) { f.bothCarriersActive = true; }, QString(), 875, QString(), 1080,
     QString(), -1, false,
     Boxes{kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown, kUnknown,
           kUnknown},
     QStringLiteral("??? bytes free"), true},
};

// Takes the expected text from the library itself, so the tests follow its wording. The library
// returns Windows-1252 bytes, which must be decoded before comparing with a QString.
QString NoAnswerText() {
  return DecodeWindows1252(KT_ErrorMsg(KT_ERR_NO_ANSWER, 0));
}

// Both bars as one value, so that a flip is seen as a single change and one comparison covers the
// two.
std::pair<int, int> Bars(const CDemoDlg& dialog) {
  return {dialog.m_progress1->value(), dialog.m_progress2->value()};
}

// Counts the status queries in what the generator received. For "FLAGS\r\nFLAGS\r\n" the hits are
// at 0 and 7, which gives 2.
int CountFlags(const std::string& received) {
  int count = 0;
  for (std::size_t at = received.find("FLAGS"); at != std::string::npos;
       at = received.find("FLAGS", at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

class StatusTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { res::SetLanguage(res::Language::English); }

  // A failure here makes Qt Test skip the test function, so no test starts with the port still
  // held by an earlier one.
  void init() { QVERIFY(ReleasePort()); }

  // Runs after failed tests too, which matters because freeMemoryInGerman switches the language.
  void cleanup() { UseEnglish(); }

  void refreshShowsTheStatus_data() {
    QTest::addColumn<int>("row");
    // The column holds an index into kCases, because a StatusCase itself would have to be
    // registered as a meta type.
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      QTest::newRow(kCases[i].name) << static_cast<int>(i);
    }
  }

  // Every field of the status record reaches its control.
  void refreshShowsTheStatus() {
    QFETCH(int, row);
    const StatusCase& c = kCases[row];
    // The state is set before the connection, whose first refresh lists the slot directory.
    SimulatedDemo demo;
    demo.server.withGenerator([&c](Generator& g) {
      c.setUp(g);
      return true;
    });
    ktsim::Faults faults;
    c.faults(faults);
    demo.server.setFaults(faults);
    QVERIFY(demo.Connect());
    CDemoDlg& dialog = demo.dialog;
    // Both fields must be empty after the refresh. Without text in them beforehand, a refresh that
    // never touched them would pass as well.
    dialog.SetDlgItemText(IDC_EDIT_TIMES, QStringLiteral("7"));
    dialog.SetDlgItemText(IDC_EDIT_NEXT, QStringLiteral("7"));
    // The faults were already active while connecting, so a message from that first refresh may be
    // recorded. It must not count towards the one expected below.
    demo.prompts.Clear();

    dialog.RefreshStatus(true);

    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), c.freqA);
    QCOMPARE(dialog.m_sliderFreqA->value(), c.sliderA);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_B), c.freqB);
    QCOMPARE(dialog.m_sliderFreqB->value(), c.sliderB);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_SLOT), c.slot);
    QCOMPARE(dialog.m_nSlot, c.slotField);
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_TIMES), QString());
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_NEXT), QString());
    // With an unusable answer the table expects radio B checked, although the carrier is unknown.
    QCOMPARE(dialog.IsDlgButtonChecked(IDC_RADIO_FREQ_A), c.carrierA ? kOn : kOff);
    QCOMPARE(dialog.IsDlgButtonChecked(IDC_RADIO_FREQ_B), c.carrierA ? kOff : kOn);
    // The index serves both arrays, so m_checkBoxes must keep the order given at Boxes.
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
      QCOMPARE(dialog.m_checkBoxes[i]->checkState(), c.boxes[i]);
    }
    QCOMPARE(dialog.GetDlgItemText(IDC_FREE_MEMORY), c.freeMemory);
    QCOMPARE(dialog.m_strFreeMemory, c.freeMemory);
    // Compared with the status record, not with the text, so this also holds in the rows where the
    // text is empty.
    QCOMPARE(dialog.m_dFreqA, dialog.m_state.freqA);
    QCOMPARE(dialog.m_dFreqB, dialog.m_state.freqB);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{c.message ? 1U : 0U});
    if (c.message) {
      // The count was checked just above and QCOMPARE returns on a mismatch, so front() has an
      // element here.
      QCOMPARE(demo.prompts.Messages().front().text, NoAnswerText());
    }
  }

  void freeMemoryInGerman_data() {
    QTest::addColumn<bool>("full");
    QTest::addColumn<QString>("text");
    QTest::newRow("free") << false << QStringLiteral("32768 Byte frei");
    QTest::newRow("full") << true << QStringLiteral("??? Byte frei");
  }

  void freeMemoryInGerman() {
    QFETCH(bool, full);
    QFETCH(QString, text);
    res::SetLanguage(res::Language::German);
    SimulatedDemo demo;
    if (full) {
      demo.server.withGenerator([](Generator& g) {
        StoreBytes(g, 1, g.freeBytes());
        return true;
      });
    }
    QVERIFY(demo.Connect());
    // No refresh is asked for: the text comes from the one made while connecting.
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_FREE_MEMORY), text);
  }

  // Without an open port the refresh reports it and leaves the display as it was.
  void refreshWithoutPortKeepsTheDisplay() {
    // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after the
    // dialog.
    CPromptRecorder prompts;
    CDemoDlg dialog(nullptr, &prompts);
    CreateWithoutConnecting(dialog);
    // Values no refresh would write: 12.3 lies outside the 87.5 to 108.0 band. Likewise the slot's
    // "0" checked below is the initial text, which a successful refresh without a program would
    // empty.
    dialog.SetDlgItemText(IDC_EDIT_FREQ_A, QStringLiteral("12.3"));
    dialog.SetDlgItemText(IDC_FREE_MEMORY, QStringLiteral("earlier"));
    dialog.RefreshStatus(true);
    QCOMPARE(prompts.Messages().size(), std::size_t{1});
    QCOMPARE(prompts.Messages().front().text,
             QStringLiteral("The serial interface could not be intialized."));
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("12.3"));
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_SLOT), QStringLiteral("0"));
    QCOMPARE(dialog.GetDlgItemText(IDC_FREE_MEMORY), QStringLiteral("earlier"));
  }

  // The busy pointer shows around each library call of a refresh asked to show it (also
  // around the free-memory step when its call is skipped), and never in a quiet one.
  void pointersAroundTheRefresh() {
    SimulatedDemo demo;
    QVERIFY(demo.Connect());
    QList<Qt::CursorShape> shapes;
    // Set after connecting, so that the pointer changes of the first refresh are not recorded.
    SetPointerObserver([&shapes](const QCursor& cursor) { shapes.append(cursor.shape()); });
    // One pair for the status query and one for the free-memory step.
    const QList<Qt::CursorShape> twice = {Qt::BitmapCursor, Qt::BusyCursor, Qt::BitmapCursor,
                                          Qt::BusyCursor};
    demo.dialog.RefreshStatus(true);
    QCOMPARE(shapes, twice);
    shapes.clear();
    demo.dialog.RefreshStatus(false);
    QCOMPARE(shapes, QList<Qt::CursorShape>{});
    ktsim::Faults faults;
    faults.bothCarriersActive = true;
    demo.server.setFaults(faults);
    demo.dialog.RefreshStatus(true);
    QCOMPARE(shapes, twice);
    // A failure other than no answer ends the refresh after the first call.
    shapes.clear();
    // With the port closed the next refresh fails with a port error instead of a missing answer.
    QCOMPARE(KT_Close(), 0);
    demo.dialog.RefreshStatus(true);
    QCOMPARE(shapes, (QList<Qt::CursorShape>{Qt::BitmapCursor, Qt::BusyCursor}));
    // The observer refers to the local list, which is destroyed before demo, so it must be gone by
    // then.
    SetPointerObserver({});
  }

  // A refresh empties both bars when polling is off and leaves them when it is on.
  void refreshAndTheBars() {
    SimulatedDemo demo;
    QVERIFY(demo.Connect());
    CDemoDlg& dialog = demo.dialog;
    dialog.m_progress1->setValue(100);
    dialog.RefreshStatus(true);
    QCOMPARE(Bars(dialog), std::make_pair(0, 0));
    dialog.m_checkAutoStatus->setChecked(true);
    dialog.m_progress2->setValue(100);
    dialog.RefreshStatus(true);
    // The first bar is still 0 from the refresh before; the 100 set by hand has survived this one.
    QCOMPARE(Bars(dialog), std::make_pair(0, 100));
  }

  // The program polls once a second, from its start and after connecting; the other tests
  // shorten the period.
  void pollingPeriodIsOneSecond() {
    QCOMPARE(CDemoDlg::kTimerPeriodMs, 1000);
    SimulatedDemo demo;
    QCOMPARE(demo.dialog.TimerPeriodMs(), 1000);
    QVERIFY(demo.Connect());
    // The timer runs although the polling box is unchecked; the box decides whether a timer event
    // sends anything.
    QVERIFY(demo.dialog.IsTimerRunning());
    QCOMPARE(demo.dialog.TimerPeriodMs(), 1000);
  }

  // While box 1021 is checked each timer event sends two status queries, refreshes the
  // display and flips the bars; unchecked, the bars stand at 0 and nothing is sent.
  void pollingBlinksAndStops() {
    SimulatedDemo demo;
    QVERIFY(demo.Connect());
    CDemoDlg& dialog = demo.dialog;
    dialog.SetTimerPeriodMs(kFastPollMs);
    QVERIFY(demo.server.settle());
    demo.server.clearReceived();
    dialog.m_checkAutoStatus->setChecked(true);
    // Changed after the refresh made while connecting, so 95.5 can reach the display through a
    // poll alone.
    demo.server.withGenerator([](Generator& g) { return g.setFrequencyMHz(Carrier::A, 95.5); });

    // Starts with the bars before the first poll, hence the one subtracted from the size below.
    QList<std::pair<int, int>> shown = {Bars(dialog)};
    QElapsedTimer clock;
    clock.start();
    // 3.6 periods, time for three polls with some to spare. The multiplication must come first, as
    // 18 / 5 in integers is 3.
    while (clock.elapsed() < kFastPollMs * 18 / 5) {
      QTest::qWait(10);
      if (Bars(dialog) != shown.last()) {
        shown.append(Bars(dialog));
      }
    }
    const qsizetype polls = shown.size() - 1;
    QVERIFY2(polls >= 3, qPrintable(QString::number(polls)));
    // Entries are added on a change only, so neighbours differ; if each is one of these two pairs,
    // the bars alternate.
    for (qsizetype i = 1; i < shown.size(); ++i) {
      QVERIFY(shown[i] == std::make_pair(100, 0) || shown[i] == std::make_pair(0, 100));
    }
    QVERIFY(demo.server.settle());
    // Three polls, for example, must have sent six queries.
    QCOMPARE(CountFlags(demo.server.received()), 2 * static_cast<int>(polls));
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QStringLiteral("95.5"));

    dialog.m_checkAutoStatus->setChecked(false);
    QTRY_COMPARE_WITH_TIMEOUT(Bars(dialog), std::make_pair(0, 0), 1500);
    QVERIFY(demo.server.settle());
    demo.server.clearReceived();
    // 2.2 periods, so at least two timer events pass with the box unchecked.
    QTest::qWait(kFastPollMs * 11 / 5);
    QCOMPARE(demo.server.received(), std::string());
    QCOMPARE(Bars(dialog), std::make_pair(0, 0));
    QVERIFY(demo.prompts.Messages().empty());
  }

  // A generator that stops answering ends polling with one message box, not one a second,
  // however long the box stays open.
  void failedPollShowsOneMessage() {
    SimulatedDemo demo;
    QVERIFY(demo.Connect());
    CDemoDlg& dialog = demo.dialog;
    dialog.SetTimerPeriodMs(kFastPollMs);
    // The box stays open for 2.5 periods, so timer events fall due while it is showing; none may
    // open another.
    demo.prompts.HoldOpenFor(kFastPollMs * 5 / 2);
    dialog.m_checkAutoStatus->setChecked(true);
    // Waits for a poll that succeeded, so that the generator falls silent while polling is under
    // way.
    QTRY_VERIFY_WITH_TIMEOUT(Bars(dialog) != std::make_pair(0, 0), 3000);
    ktsim::Faults faults;
    faults.silent = true;
    demo.server.setFaults(faults);

    QTRY_COMPARE_WITH_TIMEOUT(demo.prompts.Messages().size(), std::size_t{1}, 15000);
    // Leaves time for a second message to appear, if there were one.
    QTest::qWait(kFastPollMs * 5 / 2);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(demo.prompts.Messages().front().text, NoAnswerText());
    QCOMPARE(dialog.m_checkAutoStatus->checkState(), Qt::Unchecked);
    QCOMPARE(Bars(dialog), std::make_pair(0, 0));
    // The display shows everything unknown.
    QCOMPARE(dialog.GetDlgItemText(IDC_EDIT_FREQ_A), QString());
    QCOMPARE(dialog.m_sliderFreqB->value(), 1080);
    QCOMPARE(dialog.m_checkBoxes[0]->checkState(), Qt::PartiallyChecked);
    // Failure clears the box but does not stop the timer, so checking the box again is enough to
    // resume polling.
    QVERIFY(dialog.IsTimerRunning());
  }
};

QTEST_MAIN(StatusTest)
#include "status_test.moc"
