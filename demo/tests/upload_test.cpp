// Uploads from the main dialog against the simulated generator: the two demo programs
// (buttons 1025 and 1026) and sequence files (button 1024), with every message on the way.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "rds/demo_programs.h"
#include "read_fault.h"
#include "resource.h"
#include "support/command_steps.h"
#include "ui/pointer.h"
#include "ui/resources.h"

namespace {

using Answer = CUserPrompts::Answer;
using Buttons = CUserPrompts::Buttons;
using Icon = CUserPrompts::Icon;

// The default slot of Click and LoadFile. The tests that fill another slot use 1 or 7, so an entry
// in 5 can only come from the upload under test.
constexpr int kSlot = 5;
const QString kTitle = QStringLiteral("VUV Ovure KT 47200-M/PC");

// The program's texts as the user reads them; %1 and %2 stand for what the program fills in.
struct Texts {
  QString noSlot;
  QString notRead;  // path, failure class
  QString badLength;
  QString uploadTime;  // seconds
  QString tooLarge;    // path
  QString readError;   // path, the system's reason
  QString fileTitle;
  // Labels and patterns alternate, separated by |, and || ends the list; each language has two
  // such pairs.
  QString fileFilter;
};

// The texts are written out here instead of being loaded from the resources, so a changed or
// mixed-up resource string makes a test fail. Both tables are built on the first call and live
// until the program ends, which is why callers may keep the reference.
const Texts& TextsIn(bool german) {
  static const Texts kGerman = {
      QStringLiteral("Bitte erst eine Programmplatznummer festlegen!"),
      QStringLiteral("Datei %1 kann nicht gelesen werden (%2)."),
      QStringLiteral("Die Dateilänge ist kein Vielfaches von 13!\n(1 RDS-Gruppe belegt 13 Byte.)"),
      QStringLiteral("Die Programmierung wird ca. %1 Sekunden dauern."),
      QStringLiteral("Die Datei %1 ist zu groß für eine einzelne Übertragung."),
      QStringLiteral("Beim Lesen der Datei %1 ist ein Fehler aufgetreten:\n%2"),
      QStringLiteral("RDS-Datensequenz öffnen"),
      QStringLiteral(
          "RDS-Datensequenzen (*.rds, *.bin, *.raw)|*.rds; *.bin; *.raw|Alle Dateien (*.*)|*.*||"),
  };
  // Compared character for character with what the program shows, so spacing and spelling have to
  // match the resource exactly, such as the blank before the exclamation mark.
  static const Texts kEnglish = {
      QStringLiteral("First specify a program slot number !"),
      QStringLiteral("File %1 can not be read (%2)."),
      QStringLiteral("The file length is not divisible by 13!\n(1 RDS group contains 13 bytes.)"),
      QStringLiteral("Programming will take about %1 seconds."),
      QStringLiteral("The file %1 is too large for one upload."),
      QStringLiteral("An error occurred while reading the file %1:\n%2"),
      QStringLiteral("Open file with RDS data sequence to be programed"),
      QStringLiteral(
          "RDS data sequences (*.rds, *.bin, *.raw)|*.rds; *.bin; *.raw|All files (*.*)|*.*||"),
  };
  return german ? kGerman : kEnglish;
}

// A connected main dialog in the chosen language, with nothing recorded yet.
struct Bench {
  // The order matters: the language is chosen before the dialog is created, and `setUp` changes
  // the generator before the connection is made. ConnectQuietly then drops the traffic and
  // messages of the start, so a test sees only what its own clicks cause. The outcome goes into
  // `connected`, which each test checks first.
  explicit Bench(bool german = false, const std::function<void(ktsim::Generator&)>& setUp = {}) {
    UseLanguage(german);
    if (setUp) {
      demo.server.withGenerator([&setUp](ktsim::Generator& g) {
        setUp(g);
        return true;
      });
    }
    connected = ConnectQuietly(demo);
  }

  // Writes the upload fields and clicks `button`.
  void Click(int button, const QString& slot = QString::number(kSlot),
             const QString& times = QStringLiteral("0"),
             const QString& next = QStringLiteral("0")) {
    // The fields are written as text, so a test can also enter what is no number. click() runs the
    // button's handler before it returns; messages, stored slots and traffic can therefore be
    // checked right after this call.
    demo.dialog.SetDlgItemText(IDC_EDIT_SLOT, slot);
    demo.dialog.SetDlgItemText(IDC_EDIT_TIMES, times);
    demo.dialog.SetDlgItemText(IDC_EDIT_NEXT, next);
    demo.dialog.DlgItem<QAbstractButton>(button)->click();
  }

  // Chooses `path` in the file dialog that button 1024 opens (a null string cancels it).
  void LoadFile(const QString& path, const QString& slot = QString::number(kSlot),
                const QString& times = QStringLiteral("0"),
                const QString& next = QStringLiteral("0")) {
    // Exactly one path is scripted per call. A click that is refused before the file dialog opens
    // leaves it in the script.
    demo.prompts.ScriptFiles({path});
    Click(IDC_LOAD_PROGRAM, slot, times, next);
  }

  // What reached the generator since the bench was set up or last asked.
  std::string Sent() { return TakeReceived(demo).toStdString(); }

  [[nodiscard]] std::optional<ktsim::Slot> Stored(int slot) {
    return demo.server.withGenerator([slot](ktsim::Generator& g) { return g.slot(slot); });
  }

  [[nodiscard]] int Transmitted() {
    return demo.server.withGenerator([](ktsim::Generator& g) { return g.program(); });
  }

  [[nodiscard]] QString File(const QString& name) const { return dir.filePath(name); }

  // Writes a file of `bytes` into the bench's folder; its path.
  QString Write(const QString& name, const QByteArray& bytes) const {
    // A failure to open or write gives a null string, which callers test with isEmpty(). Writing 0
    // bytes counts as success, as the empty-file test needs. The file is closed, and so flushed,
    // when `file` goes out of scope on return.
    QFile file(File(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
      return {};
    }
    return file.fileName();
  }

  SimulatedDemo demo;
  // Declared after `demo`, so the folder and its files are removed before the dialog is closed and
  // the library's port released.
  QTemporaryDir dir;
  // False when the connection failed; the constructor itself cannot stop a test, so the test has
  // to check this.
  bool connected = false;
};

// `groups` groups of bytes that differ from group to group.
QByteArray Groups(int groups) {
  // Left uninitialised because the loop writes every byte.
  QByteArray bytes(static_cast<qsizetype>(groups) * kGroupBytes, Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    // Bytes rise by 7 within a group, and the same position in the next group is 13 * 7 + 1 = 92
    // higher: groups 0, 1, 2 and 3 start with 0, 92, 184 and 276 & 0xFF = 20. The pattern repeats
    // only after 64 groups, so a lost or swapped neighbouring group shows in a comparison.
    bytes[i] = static_cast<char>((i * 7 + i / kGroupBytes) & 0xFF);
  }
  return bytes;
}

QByteArray Bytes(const ktsim::Slot& slot) {
  return {reinterpret_cast<const char*>(slot.data.data()),
          static_cast<qsizetype>(slot.data.size())};
}

// The slot's entry in the library's directory, listed afresh.
std::optional<sKT_ProgSlot> Listed(int slot) {
  sKT_ProgSlot* list = nullptr;
  // A failed call and a slot that is not in the list both give nullopt; callers cannot tell them
  // apart.
  if (KT_GetProgList(&list) != 0 || list == nullptr) {
    return std::nullopt;
  }
  // The list has no count: an entry with slot 0 ends it, so 0 can never be found as a slot.
  for (const sKT_ProgSlot* entry = list; entry->slot != 0; ++entry) {
    if (entry->slot == slot) {
      return *entry;
    }
  }
  return std::nullopt;
}

// True when nobody holds the file open under a lock: the program has closed it.
bool NoLockOn(const QString& path) {
  // A descriptor of its own is needed: flock locks belong to the open file description, so this
  // one conflicts with a lock that the program holds through another open, even within the same
  // process. A file that cannot be opened gives false, the same as a locked one.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  // An exclusive request conflicts with shared locks as well as exclusive ones, and LOCK_NB makes
  // it fail at once instead of waiting. The lock gained here goes away with the close that
  // follows.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

// Whether an upload or a selection went out.
bool HasProgCommand(const std::string& sent) {
  // Weaker than comparing Sent() with an empty string: other commands may have gone out, as long
  // as none of them starts an upload or selects a program.
  return sent.find("PROG ") != std::string::npos;
}

// The message that a failed file load shows.
enum class FileFault {
  NotFound,
  NoDirectory,
  Locked,
  NotWholeGroups,
  // The number of groups itself is beyond INT_MAX.
  TooLarge,
  // The number of groups fits an int, but their bytes do not. The user sees the same text as for
  // TooLarge.
  TooLargeForOneUpload,
  // The file ends before the length it reported; shown with class 0 and no reason from the system.
  ShortRead,
  // The read itself fails with an error of the system, whose text is part of the message.
  ReadError,
};

// A file dialog that stays open for a while, running the event loop as the real one does,
// so that status polling goes on behind it; then it returns `path`.
class CSlowFileDialog final : public CUserPrompts {
 public:
  Answer MessageBox(QWidget* /*owner*/, const QString& text, const QString& /*caption*/,
                    Icon /*icon*/, Buttons /*buttons*/) override {
    // Only the text is kept, and OK is answered at once, so no box holds up the test.
    messages.append(text);
    return Answer::Ok;
  }
  std::optional<QString> OpenFileName(QWidget* /*owner*/,
                                      const OpenFileRequest& /*request*/) override {
    // qWait handles events while it waits, so the dialog's timer keeps firing and may change the
    // fields before the path is returned.
    QTest::qWait(openMs);
    return path;
  }

  QString path;
  int openMs = 0;
  QStringList messages;
};

// The toolkit's own message boxes, and a file dialog that returns `path`.
class CRealMessageBoxes final : public CUserPrompts {
 public:
  Answer MessageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon,
                    Buttons buttons) override {
    // Opens a real modal box that blocks the caller until it is answered, so AnswerMessageBox has
    // to be called before the click that leads here.
    return DefaultPrompts().MessageBox(owner, text, caption, icon, buttons);
  }
  std::optional<QString> OpenFileName(QWidget* /*owner*/,
                                      const OpenFileRequest& /*request*/) override {
    return path;
  }

  QString path;
};

// What a message box showed: its text as rendered and whether it was taken as plain text.
struct ShownBox {
  // Stays false when no box came up before the answerer's time ran out.
  bool shown = false;
  bool plain = false;
  QString text;
};

// Answers the next message box with OK, noting what its text label showed.
std::shared_ptr<ShownBox> AnswerMessageBox() {
  // Shared between the caller and the callback, because the box appears only after this function
  // has returned. The caller reads the values once its click has come back.
  auto shown = std::make_shared<ShownBox>();
  AnswerNextModal<QMessageBox>([shown](QMessageBox& box, ModalSeen&) {
    shown->shown = true;
    // The label is found by the object name that the toolkit gives it. Without such a label
    // `plain` stays false and `text` empty, and the test fails instead of passing unnoticed.
    if (const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      shown->plain = label->textFormat() == Qt::PlainText;
      shown->text = label->text();
    }
    // Ends the modal box and lets the blocked click in the test continue.
    box.button(QMessageBox::Ok)->click();
  });
  return shown;
}

}  // namespace

// Every test function runs once per data row, between init() and cleanup(). Most tests follow one
// path: a Bench connects the dialog to the simulated generator, answers are scripted, a button is
// clicked, and then messages, traffic and stored slots are compared. Two tests build the dialog by
// hand because they need other prompts than the recorder: fileNamesArePlainText and
// uploadReadsTheFieldsAfterTheFileDialog.
class UploadTest : public QObject {
  Q_OBJECT

 private slots:
  // A port that is already closed counts as released, so the first row passes too.
  void init() { QVERIFY(ReleasePort()); }

  void cleanup() {
    // Done here and not at the end of the tests, because a failed QVERIFY or QCOMPARE leaves the
    // test function early, while cleanup() still runs. A fault left armed would reach into the
    // next row.
    read_fault::Disarm();
    // The observers that tests install write into a list local to the test, so none may remain for
    // the next one.
    SetPointerObserver({});
    // Rows in German would otherwise leave their language to tests that expect English.
    UseEnglish();
  }

  void demoProgramsUpload_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("demo");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("next");
    QTest::addColumn<int>("storedNext");
    // With 0 repetitions the program runs endlessly and never hands over, so the 9 typed as next
    // slot must arrive as 0.
    QTest::addRow("Demo 1, endless: follow-on slot 0") << IDC_DEMO1 << 1 << "0"
                                                       << "9" << 0;
    // With a limited number of repetitions the next slot is kept as typed.
    QTest::addRow("Demo 2, 3 times, then slot 7") << IDC_DEMO2 << 2 << "3"
                                                  << "7" << 7;
  }

  // The table goes into the slot byte for byte under its name, and the slot goes on air.
  void demoProgramsUpload() {
    QFETCH(int, button);
    QFETCH(int, demo);
    QFETCH(QString, times);
    QFETCH(QString, next);
    QFETCH(int, storedNext);
    const rds::DemoProgram& program = rds::DemoProgramFor(demo);
    Bench bench;
    QVERIFY(bench.connected);
    QList<Qt::CursorShape> shapes;
    // Installed after the connection, so pointer changes made while connecting are not in the
    // list.
    SetPointerObserver([&shapes](const QCursor& cursor) { shapes.append(cursor.shape()); });

    bench.Click(button, QStringLiteral("5"), times, next);

    QCOMPARE(bench.demo.prompts.Messages().size(), std::size_t{0});
    QVERIFY(shapes.size() >= 2);
    // Only the first two shapes and their order are fixed; whatever follows, such as the return to
    // the normal pointer, is left open. The size check above makes sure that there are two.
    QCOMPARE(shapes.mid(0, 2), (QList<Qt::CursorShape>{Qt::BitmapCursor, Qt::BusyCursor}));
    const std::optional<ktsim::Slot> stored = bench.Stored(kSlot);
    QVERIFY(stored.has_value());
    QCOMPARE(Bytes(*stored), QByteArray(reinterpret_cast<const char*>(program.data),
                                        static_cast<qsizetype>(program.Bytes())));
    QCOMPARE(bench.Transmitted(), kSlot);
    QCOMPARE(bench.demo.dialog.GetDlgItemText(IDC_EDIT_SLOT), QStringLiteral("5"));
    // The same upload is checked from the other side: Stored() looks into the generator, Listed()
    // asks the library for its directory.
    const std::optional<sKT_ProgSlot> listed = Listed(kSlot);
    QVERIFY(listed.has_value());
    QCOMPARE(QByteArray(listed->name), QByteArray(program.name));
    QCOMPARE(listed->groups, program.groups);
    QCOMPARE(listed->bytes, program.groups * kGroupBytes);
    QCOMPARE(listed->times, times.toInt());
    // Differs from the typed value in the endless row: 9 was entered, 0 is listed.
    QCOMPARE(listed->next, storedNext);
  }

  void missingSlotSendsNothing_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<bool>("german");
    for (const int button : {IDC_DEMO1, IDC_DEMO2, IDC_LOAD_PROGRAM}) {
      // "-5" and "5x" contain a usable digit, yet must not be read as slot 5; "000" must count as
      // 0.
      for (const char* slot : {"", "0", "000", "abc", "-5", "5x"}) {
        QTest::addRow("%d \"%s\"", button, slot) << button << QString::fromLatin1(slot) << false;
      }
      QTest::addRow("%d empty, German", button) << button << QString() << true;
    }
  }

  // An empty slot field, 0 or no number: message 1211, no file dialog, no library call.
  void missingSlotSendsNothing() {
    QFETCH(int, button);
    QFETCH(QString, slot);
    QFETCH(bool, german);
    Bench bench(german);
    QVERIFY(bench.connected);
    // A loadable file is ready although no file dialog may open: if the program asked after all,
    // the upload would go through and the checks below would catch it.
    bench.demo.prompts.ScriptFiles({bench.Write(QStringLiteral("a.rds"), Groups(1))});
    QList<Qt::CursorShape> shapes;
    SetPointerObserver([&shapes](const QCursor& cursor) { shapes.append(cursor.shape()); });

    bench.Click(button, slot, QStringLiteral("1"), QStringLiteral("0"));

    const auto& messages = bench.demo.prompts.Messages();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages.front().text, TextsIn(german).noSlot);
    QCOMPARE(messages.front().caption, kTitle);
    QCOMPARE(messages.front().icon, Icon::Warning);
    QCOMPARE(messages.front().buttons, Buttons::Ok);
    QVERIFY(bench.demo.prompts.FileRequests().empty());
    // The pointer never changed, so the program stopped before it began an upload.
    QCOMPARE(shapes, QList<Qt::CursorShape>{});
    QCOMPARE(bench.Sent(), std::string());
    // Also for "-5" and "5x": a field without a valid number reads as 0.
    QCOMPARE(bench.demo.dialog.m_nSlot, 0);
  }

  void libraryRefusesFields_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("times");
    QTest::addColumn<QString>("next");
    // What the dialog holds after reading the slot field: the number itself while it fits an int,
    // otherwise INT_MAX.
    QTest::addColumn<int>("slotRead");
    for (const int button : {IDC_DEMO1, IDC_LOAD_PROGRAM}) {
      // Fills the button column and returns the row, so that each call below only adds slot,
      // times, next and slotRead, in that order.
      const auto row = [button](const char* name) -> QTestData& {
        return QTest::addRow("%s, button %d", name, button) << button;
      };
      row("slot 64") << "64"
                     << "1"
                     << "0" << 64;
      // 4294967301 cut to 32 bits would be 5, a valid slot, and the upload would overwrite the
      // wrong program. It has to stay out of range, hence INT_MAX.
      row("slot 2^32 + 5, no wrap to 5") << "4294967301"
                                         << "1"
                                         << "0" << INT_MAX;
      row("slot 2^31") << "2147483648"
                       << "1"
                       << "0" << INT_MAX;
      row("times 100") << "5"
                       << "100"
                       << "0" << 5;
      // 18446744073709551617 cut to 64 bits would be 1, an acceptable number of repetitions. The
      // slot is valid here, so it reads as 5.
      row("times 2^64 + 1") << "5"
                            << "18446744073709551617"
                            << "0" << 5;
      row("next 64") << "5"
                     << "1"
                     << "64" << 5;
    }
  }

  // The program checks no range: the library refuses, its text is shown, nothing is sent and
  // nothing selected. A number beyond the int range reads as one the library refuses.
  void libraryRefusesFields() {
    QFETCH(int, button);
    QFETCH(QString, slot);
    QFETCH(QString, times);
    QFETCH(QString, next);
    QFETCH(int, slotRead);
    Bench bench;
    QVERIFY(bench.connected);
    // Two whole groups, so the file gives no reason for a refusal and only the fields can cause
    // it.
    bench.demo.prompts.ScriptFiles({bench.Write(QStringLiteral("a.rds"), Groups(2))});

    bench.Click(button, slot, times, next);

    const auto& messages = bench.demo.prompts.Messages();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages.front().text, LibraryText(KT_ERR_ARG));
    QCOMPARE(messages.front().icon, Icon::Warning);
    QCOMPARE(bench.demo.dialog.m_nSlot, slotRead);
    QVERIFY(!HasProgCommand(bench.Sent()));
    // Checks all slots and not just number 5, so an upload that landed under a wrapped number
    // would show as well.
    QVERIFY(bench.demo.server.withGenerator([](ktsim::Generator& g) { return g.storedSlots(); })
                .empty());
    // 0 means that no program is on air.
    QCOMPARE(bench.Transmitted(), 0);
    QCOMPARE(bench.demo.dialog.GetDlgItemText(IDC_EDIT_SLOT), slot);  // no refresh
  }

  // The generator's free memory is too small: the library's text, the slot not selected.
  void libraryRefusesTheLength_data() {
    QTest::addColumn<int>("button");
    QTest::addRow("demo") << IDC_DEMO2;
    QTest::addRow("file") << IDC_LOAD_PROGRAM;
  }

  void libraryRefusesTheLength() {
    QFETCH(int, button);
    // Runs on the generator before the connection, so the memory is already nearly full when the
    // dialog starts.
    Bench bench(false, [](ktsim::Generator& g) {
      ktsim::Slot filler;
      filler.name = "FULL";
      // Takes all but 100 of the free bytes. The file below needs 8 * 13 = 104 and so just fails
      // to fit.
      filler.data.assign(static_cast<std::size_t>(g.freeBytes() - 100), 0x55);
      // A failure here is recorded but leaves only this lambda; the test itself goes on.
      QCOMPARE(g.store(1, filler), ktsim::StoreResult::Stored);
    });
    QVERIFY(bench.connected);
    bench.demo.prompts.ScriptFiles({bench.Write(QStringLiteral("big.rds"), Groups(8))});

    bench.Click(button);

    QCOMPARE(bench.demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(bench.demo.prompts.Messages().front().text, LibraryText(KT_ERR_NO_MEMORY));
    QVERIFY(!HasProgCommand(bench.Sent()));
    QVERIFY(!bench.Stored(kSlot).has_value());
    // The filler in slot 1 was stored but not selected, so nothing is on air before or after the
    // click.
    QCOMPARE(bench.Transmitted(), 0);
  }

  void programNameFromTheFileName_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("name");  // as listed: Windows-1252 bytes
    QTest::addRow("extension") << "Verkehr.rds" << QByteArray("Verkehr");
    QTest::addRow("8 characters at most") << "Langername.bin" << QByteArray("Langerna");
    QTest::addRow("last dot") << "a.b.rds" << QByteArray("a.b");
    QTest::addRow("blank") << "x y.raw" << QByteArray("x y");
    // Without a dot one character is still cut from the end: the six characters of README become
    // READM.
    QTest::addRow("no extension: last character dropped") << "README" << QByteArray("READM");
    QTest::addRow("ends in a dot: empty name") << "ends." << QByteArray();
    // One byte in Windows-1252 but two in UTF-8, so a name passed on in the file system's encoding
    // would differ.
    QTest::addRow("umlaut") << QStringLiteral("Käse.rds") << QByteArray("K\xE4se");
    QTest::addRow("euro sign") << QStringLiteral("€-Kurs.rds") << QByteArray("\x80-Kurs");
    // The first 8 characters are "Straßenf". A cut after 8 UTF-8 bytes would already end at
    // "Straßen", because ß takes two. The expected literal is split after \xDF since the letters e
    // and f would otherwise be read as further hex digits.
    QTest::addRow("cut after 8 characters, not bytes") << QStringLiteral("Straßenfest.rds")
                                                       << QByteArray(
                                                              "Stra\xDF"
                                                              "enf");
    // Each character without a Windows-1252 code becomes one question mark.
    QTest::addRow("outside the character set") << QStringLiteral("日本.rds") << QByteArray("??");
  }

  // The file is stored under the name taken from its file name and goes on air.
  void programNameFromTheFileName() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, name);
    Bench bench;
    QVERIFY(bench.connected);
    const QByteArray bytes = Groups(2);
    const QString path = bench.Write(fileName, bytes);
    QVERIFY(!path.isEmpty());

    bench.LoadFile(path);

    QCOMPARE(bench.demo.prompts.Messages().size(), std::size_t{0});
    QCOMPARE(QByteArray(bench.demo.dialog.m_szProgName.data()), name);
    QCOMPARE(bench.demo.dialog.m_strFilePath, path);
    const std::optional<ktsim::Slot> stored = bench.Stored(kSlot);
    QVERIFY(stored.has_value());
    QCOMPARE(Bytes(*stored), bytes);
    QCOMPARE(bench.Transmitted(), kSlot);
    const std::optional<sKT_ProgSlot> listed = Listed(kSlot);
    QVERIFY(listed.has_value());
    QCOMPARE(QByteArray(listed->name), name);
    QCOMPARE(listed->groups, 2);
    // The program must have let go of the file once the upload is done.
    QVERIFY(NoLockOn(path));
  }

  void uploadTimeQuestion_data() {
    QTest::addColumn<int>("groups");
    QTest::addColumn<bool>("german");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("secondsShown");  // 0: no question
    // This row and the next lie on either side of the limit: 147 groups are sent without asking,
    // one more brings up the question.
    QTest::addRow("147 groups: 3 s, no question") << 147 << false << true << 0;
    // The number shown is one above the seconds in the row's name: 4 becomes 5, and 27 becomes 28
    // in the last row.
    QTest::addRow("148 groups: 4 s, OK") << 148 << false << true << 5;
    QTest::addRow("148 groups: 4 s, Cancel") << 148 << false << false << 5;
    QTest::addRow("148 groups, German, Cancel") << 148 << true << false << 5;
    QTest::addRow("1000 groups: 27 s, Cancel") << 1000 << false << false << 28;
  }

  // Above 3 seconds the user is asked first; Cancel sends nothing.
  void uploadTimeQuestion() {
    QFETCH(int, groups);
    QFETCH(bool, german);
    QFETCH(bool, accept);
    QFETCH(int, secondsShown);
    Bench bench(german);
    QVERIFY(bench.connected);
    const QByteArray bytes = Groups(groups);
    const QString path = bench.Write(QStringLiteral("long.rds"), bytes);
    // In the row without a question this answer stays unused.
    bench.demo.prompts.ScriptAnswers({accept ? Answer::Ok : Answer::Cancel});

    bench.LoadFile(path);

    const auto& messages = bench.demo.prompts.Messages();
    if (secondsShown == 0) {
      QCOMPARE(messages.size(), std::size_t{0});
    } else {
      QCOMPARE(messages.size(), std::size_t{1});
      QCOMPARE(messages.front().text, TextsIn(german).uploadTime.arg(secondsShown));
      QCOMPARE(messages.front().caption, kTitle);
      QCOMPARE(messages.front().icon, Icon::Information);
      QCOMPARE(messages.front().buttons, Buttons::OkCancel);
    }
    if (accept) {
      const std::optional<ktsim::Slot> stored = bench.Stored(kSlot);
      QVERIFY(stored.has_value());
      QCOMPARE(Bytes(*stored), bytes);
      QCOMPARE(bench.Transmitted(), kSlot);
    } else {
      // Stricter than HasProgCommand: after Cancel not a single byte may have gone out, not even a
      // query.
      QCOMPARE(bench.Sent(), std::string());
      QVERIFY(!bench.Stored(kSlot).has_value());
    }
    // Holds for both answers: the file must not stay open after Cancel either.
    QVERIFY(NoLockOn(path));
  }

  // A file of 0 bytes passes the length check; the library refuses 0 groups.
  void emptyFileReachesTheLibrary() {
    Bench bench;
    QVERIFY(bench.connected);
    const QString path = bench.Write(QStringLiteral("empty.rds"), QByteArray());

    bench.LoadFile(path);

    QCOMPARE(bench.demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(bench.demo.prompts.Messages().front().text, LibraryText(KT_ERR_ARG));
    QVERIFY(!HasProgCommand(bench.Sent()));
    // The name is already taken from the path although the library then refuses the upload.
    QCOMPARE(QByteArray(bench.demo.dialog.m_szProgName.data()), QByteArray("empty"));
  }

  void fileFaults_data() {
    // The enum travels through the table as an int and is cast back in the test.
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("german");
    const std::pair<const char*, FileFault> faults[] = {
        {"not found: class 2", FileFault::NotFound},
        {"no such folder: class 3", FileFault::NoDirectory},
        {"locked by another program: class 11", FileFault::Locked},
        {"14 bytes", FileFault::NotWholeGroups},
        {"more groups than an int holds", FileFault::TooLarge},
        {"more groups than one upload takes", FileFault::TooLargeForOneUpload},
        {"short read: class 0", FileFault::ShortRead},
        {"read error", FileFault::ReadError},
    };
    for (const auto& [name, fault] : faults) {
      for (const bool german : {false, true}) {
        QTest::addRow("%s, %s", name, german ? "German" : "English")
            << static_cast<int>(fault) << german;
      }
    }
  }

  // A file that cannot be read whole: its message, nothing sent, the file closed, and the
  // file and its name kept for the next time.
  void fileFaults() {
    QFETCH(int, fault);
    QFETCH(bool, german);
    Bench bench(german);
    QVERIFY(bench.connected);
    const Texts& texts = TextsIn(german);
    // Only a path so far. The NotFound case relies on nothing having been written there.
    QString path = bench.File(QStringLiteral("Sequenz.rds"));
    QString expected;
    Icon icon = Icon::Warning;
    int lockFd = -1;
    switch (static_cast<FileFault>(fault)) {
      case FileFault::NotFound:
        // The first arg() replaces %1 with the path; the second then finds %2 as the lowest marker
        // left and fills in the failure class.
        expected = texts.notRead.arg(path).arg(2);
        break;
      case FileFault::NoDirectory:
        // The folder "fehlt" is never created, so the path fails at the directory and not at the
        // file.
        path = bench.File(QStringLiteral("fehlt/Sequenz.rds"));
        expected = texts.notRead.arg(path).arg(3);
        break;
      case FileFault::Locked:
        QVERIFY(!bench.Write(QStringLiteral("Sequenz.rds"), Groups(2)).isEmpty());
        // The lock belongs to this descriptor, which therefore has to stay open until the program
        // has tried to load the file.
        lockFd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(lockFd >= 0);
        QCOMPARE(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
        expected = texts.notRead.arg(path).arg(11);
        break;
      case FileFault::NotWholeGroups:
        // One whole group and one byte left over.
        QVERIFY(!bench.Write(QStringLiteral("Sequenz.rds"), QByteArray(14, '\x55')).isEmpty());
        expected = texts.badLength;
        break;
      case FileFault::TooLarge: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One group more than INT_MAX, 2147483648 * 13 = 27917287424 bytes. The cast comes before
        // the addition, which would overflow in int. resize() sets the length without writing
        // data, so a file system with sparse files needs hardly any space.
        if (!file.resize((static_cast<qint64>(INT_MAX) + 1) * kGroupBytes)) {
          QSKIP("this file system holds no sparse file of 28 GB");
        }
        expected = texts.tooLarge.arg(path);
        break;
      }
      case FileFault::TooLargeForOneUpload: {
        // The library takes at most INT_MAX / 13 groups; the file is refused unread.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // INT_MAX / 13 is 165191049; one group more makes 165191050 * 13 = 2147483650 bytes, 3
        // above INT_MAX.
        if (!file.resize((static_cast<qint64>(INT_MAX / kGroupBytes) + 1) * kGroupBytes)) {
          QSKIP("this file system holds no sparse file of 2 GB");
        }
        // Proves that the file is refused unread: a read would fail with EIO and show the read
        // error's text instead of the expected one.
        QVERIFY(read_fault::Arm(path, read_fault::Mode::kError, EIO));
        expected = texts.tooLarge.arg(path);
        break;
      }
      case FileFault::ShortRead:
        QVERIFY(!bench.Write(QStringLiteral("Sequenz.rds"), Groups(2)).isEmpty());
        QVERIFY(read_fault::Arm(path, read_fault::Mode::kEndOfFile));
        expected = texts.notRead.arg(path).arg(0);
        break;
      case FileFault::ReadError:
        QVERIFY(!bench.Write(QStringLiteral("Sequenz.rds"), Groups(2)).isEmpty());
        QVERIFY(read_fault::Arm(path, read_fault::Mode::kError, EIO));
        // Both values go in with one call, so a percent sign in the path cannot be taken for a
        // marker of the second.
        expected = texts.readError.arg(path, qt_error_string(EIO));
        // The one case shown with the stop icon; the others are warnings.
        icon = Icon::Stop;
        break;
    }

    bench.LoadFile(path);
    read_fault::Disarm();
    // Released before the check at the end, because NoLockOn would otherwise report the test's own
    // lock.
    if (lockFd >= 0) {
      ::close(lockFd);
    }

    const auto& messages = bench.demo.prompts.Messages();
    QCOMPARE(messages.size(), std::size_t{1});
    QCOMPARE(messages.front().text, expected);
    QCOMPARE(messages.front().caption, kTitle);
    QCOMPARE(messages.front().icon, icon);
    QCOMPARE(messages.front().buttons, Buttons::Ok);
    QCOMPARE(bench.Sent(), std::string());
    QCOMPARE(bench.demo.dialog.m_strFilePath, path);
    // The name is kept as well, although nothing was loaded.
    QCOMPARE(QByteArray(bench.demo.dialog.m_szProgName.data()), QByteArray("Sequenz"));
    // In the NotFound and NoDirectory cases there is no file, and NoLockOn would give false for
    // it.
    if (QFile::exists(path)) {
      QVERIFY(NoLockOn(path));
    }
  }

  void fileNamesArePlainText_data() {
    QTest::addColumn<int>("fault");
    QTest::addRow("not read (1210)") << static_cast<int>(FileFault::NotFound);
    QTest::addRow("too large (1215)") << static_cast<int>(FileFault::TooLargeForOneUpload);
    QTest::addRow("read error (1216)") << static_cast<int>(FileFault::ReadError);
  }

  // A file name that looks like markup is shown as it is written in the message box.
  void fileNamesArePlainText() {
    QFETCH(int, fault);
    // Set directly, since this test has no Bench to do it.
    UseLanguage(false);
    const Texts& texts = TextsIn(false);
    QTemporaryDir dir;
    CRealMessageBoxes prompts;
    // Taken as rich text, the <u> would disappear from the name and underline the rest.
    prompts.path = dir.filePath(QStringLiteral("a<u>bc.rds"));
    QString expected;
    switch (static_cast<FileFault>(fault)) {
      case FileFault::NotFound:
        expected = texts.notRead.arg(prompts.path).arg(2);
        break;
      case FileFault::TooLargeForOneUpload: {
        QFile file(prompts.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (!file.resize((static_cast<qint64>(INT_MAX / kGroupBytes) + 1) * kGroupBytes)) {
          QSKIP("this file system holds no sparse file of 2 GB");
        }
        expected = texts.tooLarge.arg(prompts.path);
        break;
      }
      // Stands for ReadError, the only other value in the table.
      default: {
        const QByteArray bytes = Groups(2);
        QFile file(prompts.path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closed before the fault is armed, so that the file is complete on disk.
        file.close();
        QVERIFY(read_fault::Arm(prompts.path, read_fault::Mode::kError, EIO));
        expected = texts.readError.arg(prompts.path, qt_error_string(EIO));
        break;
      }
    }
    CDemoDlg dialog(nullptr, &prompts);
    // No generator is needed: each of these faults ends in its message before anything is sent.
    CreateWithoutConnecting(dialog);
    dialog.SetDlgItemText(IDC_EDIT_SLOT, QString::number(kSlot));
    // Has to come before the click, which does not return until the box has been answered.
    const auto shown = AnswerMessageBox();

    dialog.DlgItem<QAbstractButton>(IDC_LOAD_PROGRAM)->click();
    read_fault::Disarm();

    QVERIFY(shown->shown);
    QVERIFY(shown->plain);
    QCOMPARE(shown->text, expected);
  }

  void fileDialog_data() {
    QTest::addColumn<bool>("german");
    QTest::addRow("English") << false;
    QTest::addRow("German") << true;
  }

  // The file dialog's title and filter; it opens on the file chosen last; Cancel changes
  // nothing.
  void fileDialog() {
    QFETCH(bool, german);
    Bench bench(german);
    QVERIFY(bench.connected);
    const QString path = bench.Write(QStringLiteral("Verkehr.rds"), Groups(3));
    bench.LoadFile(path);
    QCOMPARE(bench.demo.prompts.Messages().size(), std::size_t{0});
    QVERIFY(bench.Stored(kSlot).has_value());
    // Called only to discard the traffic of the first upload, so that the last comparison sees
    // what Cancel alone caused.
    bench.Sent();

    bench.LoadFile(QString());  // Cancel

    // The recorder keeps both requests: the first from the load that worked, the second from the
    // cancelled one.
    const auto& requests = bench.demo.prompts.FileRequests();
    QCOMPARE(requests.size(), std::size_t{2});
    QCOMPARE(requests[0].title, TextsIn(german).fileTitle);
    QCOMPARE(requests[0].filter, TextsIn(german).fileFilter);
    // Nothing has been chosen yet, so the first dialog gets no file to start on.
    QCOMPARE(requests[0].initialFile, QString());
    QCOMPARE(requests[1].initialFile, path);
    QCOMPARE(bench.demo.dialog.m_strFilePath, path);
    QCOMPARE(QByteArray(bench.demo.dialog.m_szProgName.data()), QByteArray("Verkehr"));
    QCOMPARE(bench.demo.prompts.Messages().size(), std::size_t{0});
    QCOMPARE(bench.Sent(), std::string());
  }

  // The upload takes the fields as they are after the file was read: a status refresh
  // while the file dialog was open has set the slot field to the transmitted program and
  // emptied the repetitions, so the file goes there, endlessly.
  void uploadReadsTheFieldsAfterTheFileDialog() {
    constexpr int kOnAir = 7;
    ktsim::Server server;
    ScopedEnv port("KT47200M_COM1", QByteArray::fromStdString(server.path()));
    // Slot 7 is filled and on air before the dialog connects, so a status refresh finds it as the
    // transmitted program.
    QVERIFY(server.withGenerator([](ktsim::Generator& g) {
      ktsim::Slot program;
      program.name = "ON_AIR";
      program.data.assign(kGroupBytes, 0x55);
      return g.store(kOnAir, program) == ktsim::StoreResult::Stored && g.selectProgram(kOnAir);
    }));
    QTemporaryDir dir;
    const QByteArray bytes = Groups(2);
    CSlowFileDialog prompts;
    {
      QFile file(dir.filePath(QStringLiteral("Verkehr.rds")));
      QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
      prompts.path = file.fileName();
    }
    // Two polling periods and a margin, so that the timer fires at least once while the file
    // dialog is open.
    prompts.openMs = 2 * CDemoDlg::kTimerPeriodMs + 200;
    CDemoDlg dialog(nullptr, &prompts);
    QVERIFY(StartDialog(dialog, 0, true)->shown);
    dialog.m_checkAutoStatus->setChecked(true);  // automatic status
    // These entries must lose: by the time the file has been chosen, the refresh has replaced 5
    // with 7 and emptied the 3.
    dialog.SetDlgItemText(IDC_EDIT_SLOT, QStringLiteral("5"));
    dialog.SetDlgItemText(IDC_EDIT_TIMES, QStringLiteral("3"));

    dialog.DlgItem<QAbstractButton>(IDC_LOAD_PROGRAM)->click();
    // Stops the polling, so that no further refresh changes the fields during the checks.
    dialog.m_checkAutoStatus->setChecked(false);

    QCOMPARE(prompts.messages, QStringList());
    const auto stored = server.withGenerator(
        [](ktsim::Generator& g) { return std::make_pair(g.slot(kOnAir), g.slot(kSlot)); });
    QVERIFY(stored.first.has_value());
    // The two new groups have replaced the single group of 0x55 that was stored at the start.
    QCOMPARE(Bytes(*stored.first), bytes);
    QCOMPARE(stored.first->times, 0);
    // Slot 5, typed before the click, must have stayed empty.
    QVERIFY(!stored.second.has_value());
    QCOMPARE(dialog.m_nSlot, kOnAir);
    QCOMPARE(dialog.m_nTimes, 0);
    dialog.done(QDialog::Rejected);
    // Closed by hand, as no SimulatedDemo does it here. The result must be 0 and not KT_ERR_PORT,
    // so the port was still open up to this point.
    QCOMPARE(KT_Close(), 0);
  }

  // The next file dialog opens on the file chosen last, also when that one failed to load.
  void nextDialogStartsOnAFailedFile() {
    Bench bench;
    QVERIFY(bench.connected);
    const QString missing = bench.File(QStringLiteral("weg.rds"));
    bench.LoadFile(missing);
    // Makes sure that the first load really failed before the second dialog is opened.
    QCOMPARE(bench.demo.prompts.Messages().size(), std::size_t{1});

    bench.LoadFile(QString());

    const auto& requests = bench.demo.prompts.FileRequests();
    QCOMPARE(requests.size(), std::size_t{2});
    QCOMPARE(requests[1].initialFile, missing);
    QCOMPARE(bench.demo.dialog.m_strFilePath, missing);
  }
};

QTEST_MAIN(UploadTest)
#include "upload_test.moc"
