// Writes pictures of every dialog in both languages into the build tree, so that their look
// can be checked by eye: <build>/screenshots/<dialog>_<language>.png.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstring>

#include "dialogs/about_dlg.h"
#include "dialogs/port_dlg.h"
#include "dialogs/slot_list_dlg.h"
#include "resource.h"
#include "support/demo_fixture.h"
#include "ui/resources.h"

namespace {

QString PicturePath(const QString& name) {
  const QString language =
      res::CurrentLanguage() == res::Language::German ? QStringLiteral("de") : QStringLiteral("en");
  return QStringLiteral(KT_SCREENSHOT_DIR "/%1_%2.png").arg(name, language);
}

// Shows the dialog, writes its picture and checks that the file holds the whole dialog.
void Photograph(QWidget& dialog, const QString& name) {
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  const QString path = PicturePath(name);
  const QImage picture = dialog.grab().toImage();
  QVERIFY2(picture.save(path), qPrintable(path));
  const QImage written(path);
  QCOMPARE(written.size(), dialog.size());
}

}  // namespace

class ScreenshotsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase_data() {
    QTest::addColumn<bool>("german");
    QTest::newRow("de") << true;
    QTest::newRow("en") << false;
  }

  void initTestCase() { QVERIFY(QDir().mkpath(QStringLiteral(KT_SCREENSHOT_DIR))); }

  void init() {
    QFETCH_GLOBAL(bool, german);
    res::SetLanguage(german ? res::Language::German : res::Language::English);
  }

  void cleanup() { KT_ErrorMsg(0, KT_LANG_ENGLISH); }

  void mainDialog() {
    CDemoDlg dialog;
    CreateWithoutConnecting(dialog);
    Photograph(dialog, QStringLiteral("main"));
  }

  // The main dialog showing a generator's status, polling on.
  void mainDialogWithStatus() {
    SimulatedDemo demo;
    demo.server.withGenerator([](ktsim::Generator& generator) {
      generator.setFrequencyMHz(ktsim::Carrier::A, 99.9);
      generator.setFrequencyMHz(ktsim::Carrier::B, 101.3);
      generator.setSwitch(ktsim::Switch::SK, true);
      return true;
    });
    ktsim::Faults faults;
    faults.missingKeywords = true;  // some values unknown: indeterminate boxes, empty fields
    demo.server.setFaults(faults);
    QVERIFY(demo.Connect());
    demo.dialog.m_checkAutoStatus->setChecked(true);
    QTest::qWait(1300);
    Photograph(demo.dialog, QStringLiteral("main_status"));
  }

  void aboutBox() {
    CAboutDlg about;
    about.Create();
    Photograph(about, QStringLiteral("about"));
  }

  void portDialog() {
    CPortDlg port;
    port.m_nPort = 0;
    port.Create();
    Photograph(port, QStringLiteral("port"));
  }

  // The slot list with a few programs, the one on air carrying the focus mark.
  void slotList() {
    const auto program = [](const char* name, int slot, int groups, int times, int next) {
      sKT_ProgSlot record{};
      std::memcpy(record.name, name, std::min(std::strlen(name), sizeof record.name));
      record.slot = slot;
      record.bytes = groups * 13;
      record.groups = groups;
      record.times = times;
      record.next = next;
      return record;
    };
    const std::array<sKT_ProgSlot, CSlotListDlg::kDirectoryRecords> directory = {
        program("DEMO1", 1, 17, 0, 0), program("DEMO2", 2, 20, 3, 1),
        program("VERKEHR", 5, 40, 5, 12), program("NEWS", 12, 8, 1, 0), program("", 0, 0, 0, 0)};
    CSlotListDlg list(nullptr);
    list.SetList(directory.data(), 5);
    list.Create();
    Photograph(list, QStringLiteral("slot_list"));
  }
};

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ScreenshotsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "screenshots_test.moc"
