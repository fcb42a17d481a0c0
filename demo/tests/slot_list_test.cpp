// The program slot list: its columns and rows from directory tables, and its commands
// against the library and the simulated generator.
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>

#include "dialogs/slot_list_dlg.h"
#include "resource.h"
#include "support/command_steps.h"
#include "ui/resources.h"

namespace {

using ktsim::Generator;

// One record more than the library's table, holding a program, so that a walk that reads
// past the table shows it.
using Directory = std::array<sKT_ProgSlot, CSlotListDlg::kDirectoryRecords + 1>;
constexpr int kTrapSlot = 99;

sKT_ProgSlot Record(const char* name, int slot, int bytes = 221, int times = 1, int next = 0) {
  sKT_ProgSlot record{};
  // As the library fills it: the characters, then NUL while there is room.
  std::memcpy(record.name, name, std::min(std::strlen(name), sizeof record.name));
  record.slot = slot;
  record.bytes = bytes;
  record.groups = bytes / kGroupBytes;
  record.times = times;
  record.next = next;
  return record;
}

sKT_ProgSlot Cleared() {
  return Record("", -1, -1, -1, -1);
}

// A table whose first records are `records`, then the terminating record; the record after
// the table holds a program.
Directory MakeDirectory(std::initializer_list<sKT_ProgSlot> records) {
  Directory directory{};
  std::copy(records.begin(), records.end(), directory.begin());
  directory.back() = Record("TRAP", kTrapSlot);
  return directory;
}

QStringList RowTexts(const QTreeWidget& list, int row) {
  QStringList texts;
  const QTreeWidgetItem* item = list.topLevelItem(row);
  for (int column = 0; column < list.columnCount(); ++column) {
    texts.append(item->text(column));
  }
  return texts;
}

QList<int> ShownSlots(const QTreeWidget& list) {
  QList<int> listed;
  for (int row = 0; row < list.topLevelItemCount(); ++row) {
    listed.append(list.topLevelItem(row)->text(1).toInt());
  }
  return listed;
}

int RowOfSlot(const QTreeWidget& list, int slot) {
  return static_cast<int>(ShownSlots(list).indexOf(slot));
}

int CurrentSlot(const QTreeWidget& list) {
  const QTreeWidgetItem* current = list.currentItem();
  return current != nullptr ? current->text(1).toInt() : -1;
}

// A click on the row, as the user selects it.
void ClickRow(QTreeWidget& list, int row) {
  QVERIFY(row >= 0 && row < list.topLevelItemCount());
  const QRect place = list.visualItemRect(list.topLevelItem(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, place.center());
}

// Shows the list over `directory` without running it modally.
void Show(CSlotListDlg& list, const sKT_ProgSlot* directory, int curProg) {
  list.SetList(directory, curProg);
  list.Create();
  list.show();
  QVERIFY(QTest::qWaitForWindowExposed(&list));
}

void Store(Generator& g, int slot, int groups, int times, int next) {
  ktsim::Slot program;
  program.name = "PROG" + std::to_string(slot);
  program.times = times;
  program.next = next;
  program.data.assign(static_cast<std::size_t>(groups) * kGroupBytes, 0x2A);
  QCOMPARE(g.store(slot, program), ktsim::StoreResult::Stored);
}

// A generator with programs in listed 3, 5 and 7, program 3 on air.
bool ReadyWithPrograms(SimulatedDemo& demo) {
  demo.server.withGenerator([](Generator& g) {
    Store(g, 3, 17, 0, 5);
    Store(g, 5, 20, 2, 0);
    Store(g, 7, 4, 1, 3);
    return g.selectProgram(3);
  });
  return ConnectQuietly(demo);
}

struct WalkCase {
  const char* name;
  std::function<Directory()> make;
  std::function<QList<int>()> listed;
};

const WalkCase kWalks[] = {
    {"ends at slot 0",
     [] {
       return MakeDirectory({Record("A", 2), Record("B", 9), Record("", 0), Record("C", 4)});
     },
     [] {
       return QList<int>{2, 9};
     }},
    {"empty directory",
     [] {
       return MakeDirectory({Record("", 0), Record("A", 1)});
     },
     [] { return QList<int>{}; }},
    {"cleared directory",
     [] {
       Directory directory = MakeDirectory({});
       std::fill(directory.begin(), directory.end() - 1, Cleared());
       return directory;
     },
     [] { return QList<int>{}; }},
    {"no terminating record",
     [] {
       Directory directory = MakeDirectory({});
       for (int i = 0; i < CSlotListDlg::kDirectoryRecords; ++i) {
         directory[static_cast<std::size_t>(i)] = Record("P", i + 1);
       }
       return directory;
     },
     [] {
       QList<int> all;
       for (int slot = 1; slot <= CSlotListDlg::kDirectoryRecords; ++slot) {
         all.append(slot);
       }
       return all;
     }},
};

// The main dialog over a generator with programs (ReadyWithPrograms), and its slot list
// over the library's directory, shown as the main dialog opens it.
struct OpenList {
  OpenList() : list(&demo.dialog) {}

  [[nodiscard]] bool Open() {
    sKT_ProgSlot* directory = nullptr;
    if (!ReadyWithPrograms(demo) || KT_GetProgList(&directory) != 0) {
      return false;
    }
    list.SetList(directory, demo.dialog.m_state.prog);
    list.Create();
    list.show();
    return QTest::qWaitForWindowExposed(&list);
  }
  QTreeWidget& Rows() { return *list.m_list; }
  // A click on the row of `slot`.
  void SelectRowOf(int slot) { ClickRow(Rows(), RowOfSlot(Rows(), slot)); }

  SimulatedDemo demo;
  CSlotListDlg list;
};

}  // namespace

class SlotListTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { UseLanguage(false); }

  void init() { QVERIFY(ReleasePort()); }

  void cleanup() { UseEnglish(); }

  void construction() {
    CSlotListDlg list(nullptr);
    QCOMPARE(list.m_pList, nullptr);
    QCOMPARE(list.m_nCurProg, 1);
    QCOMPARE(list.TemplateId(), IDD_SLOT_LIST);
  }

  void columns_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("German") << true
                            << QStringLiteral("VUV-Ovure KT 47200-M/PC - Programmplatzliste")
                            << QStringList{"Name", "Nr.", "Wdh.", "Folge", "Gruppen", "Dauer [s]"};
    QTest::newRow("English") << false
                             << QStringLiteral("VUV Ovure KT 47200-M/PC - Program slot list")
                             << QStringList{"Name", "No.",    "Times",
                                            "Next", "Groups", "Duration [s]"};
  }

  // Six columns with their headings, widths and alignment, in both languages.
  void columns() {
    QFETCH(bool, german);
    QFETCH(QString, caption);
    QFETCH(QStringList, headings);
    UseLanguage(german);
    const Directory directory = MakeDirectory({Record("ONE", 1)});
    CSlotListDlg dialog(nullptr);
    dialog.SetList(directory.data(), 0);
    dialog.Create();
    QCOMPARE(dialog.windowTitle(), caption);
    QTreeWidget* list = dialog.m_list;
    QCOMPARE(list, dialog.DlgItem<QTreeWidget>(IDC_PROG_LIST));
    QCOMPARE(list->columnCount(), 6);
    const QList<int> widths = {90, 30, 43, 30, 47, 69};
    for (int column = 0; column < 6; ++column) {
      const Qt::Alignment alignment = column == 0 ? Qt::AlignLeft : Qt::AlignRight;
      QCOMPARE(list->headerItem()->text(column), headings[column]);
      // The width given, or more where this font needs it for the heading.
      QCOMPARE(list->columnWidth(column),
               std::max(widths[column], list->header()->sectionSizeHint(column)));
      QCOMPARE(Qt::Alignment(list->headerItem()->textAlignment(column)) & Qt::AlignHorizontal_Mask,
               alignment);
      QCOMPARE(
          Qt::Alignment(list->topLevelItem(0)->textAlignment(column)) & Qt::AlignHorizontal_Mask,
          alignment);
    }
    QVERIFY(!list->header()->sectionsClickable());
    QVERIFY(list->selectionMode() == QAbstractItemView::SingleSelection);
  }

  void rows_data() {
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("endless, next 5") << 0 << 5 << 221 << QByteArrayLiteral("DEMO1")
                                     << QStringList{"DEMO1", "4", "---", "---", "17", "[1.489]"};
    QTest::newRow("five times, next 3") << 5 << 3 << 221 << QByteArrayLiteral("DEMO1")
                                        << QStringList{"DEMO1", "4", "5", "3", "17", "7.444"};
    QTest::newRow("four times, no next") << 4 << 0 << 221 << QByteArrayLiteral("DEMO1")
                                         << QStringList{"DEMO1", "4", "4", "---", "17", "5.955"};
    QTest::newRow("one group once") << 1 << 0 << 13 << QByteArrayLiteral("X")
                                    << QStringList{"X", "4", "1", "---", "1", "0.088"};
    QTest::newRow("whole memory 99 times")
        << 99 << 63 << 32768 << QByteArrayLiteral("BIG")
        << QStringList{"BIG", "4", "99", "63", "2520", "21854.531"};
    QTest::newRow("bits counted in 32 bits")
        << 3 << 0 << 400000000 << QByteArrayLiteral("WRAP")
        << QStringList{"WRAP", "4", "3", "---", "30769230", "850581.396"};
    QTest::newRow("name cut at 8 characters")
        << 1 << 0 << 26 << QByteArrayLiteral("ABCDEFGHxyz")
        << QStringList{"ABCDEFGH", "4", "1", "---", "2", "0.175"};
    QTest::newRow("Windows-1252 name") << 1 << 0 << 26 << QByteArrayLiteral("\xC4RGER")
                                       << QStringList{"ÄRGER", "4", "1", "---", "2", "0.175"};
  }

  // Each column of a row from its record.
  void rows() {
    QFETCH(int, times);
    QFETCH(int, next);
    QFETCH(int, bytes);
    QFETCH(QByteArray, name);
    QFETCH(QStringList, texts);
    const Directory directory = MakeDirectory({Record(name.constData(), 4, bytes, times, next)});
    CSlotListDlg dialog(nullptr);
    dialog.SetList(directory.data(), 0);
    dialog.Create();
    QCOMPARE(dialog.m_list->topLevelItemCount(), 1);
    QCOMPARE(RowTexts(*dialog.m_list, 0), texts);
  }

  void walk_data() {
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < std::size(kWalks); ++i) {
      QTest::newRow(kWalks[i].name) << static_cast<int>(i);
    }
  }

  // The rows end at the terminating record or with the table; cleared records show nothing.
  void walk() {
    QFETCH(int, row);
    const WalkCase& c = kWalks[row];
    const Directory directory = c.make();
    CSlotListDlg dialog(nullptr);
    dialog.SetList(directory.data(), 1);
    dialog.Create();
    QCOMPARE(ShownSlots(*dialog.m_list), c.listed());
  }

  // The library's own table, cleared after a failed listing, read through to its end only.
  // Under AddressSanitizer a read past the table would stop the test.
  void clearedTableOfExactSize() {
    std::array<sKT_ProgSlot, CSlotListDlg::kDirectoryRecords> table{};
    table.fill(Cleared());
    CSlotListDlg dialog(nullptr);
    dialog.SetList(table.data(), 1);
    dialog.Create();
    QCOMPARE(dialog.m_list->topLevelItemCount(), 0);
  }

  // Without a directory the rows stay as they are.
  void fillWithoutDirectory() {
    const Directory directory = MakeDirectory({Record("A", 1), Record("B", 2)});
    CSlotListDlg dialog(nullptr);
    dialog.Create();
    QCOMPARE(dialog.m_list->topLevelItemCount(), 0);
    dialog.SetList(directory.data(), 1);
    dialog.FillList();
    QCOMPARE(dialog.m_list->topLevelItemCount(), 2);
    dialog.SetList(nullptr, 1);
    dialog.FillList();
    QCOMPARE(dialog.m_list->topLevelItemCount(), 2);
  }

  void focusMark_data() {
    QTest::addColumn<int>("curProg");
    QTest::addColumn<int>("marked");  // slot of the row with the focus mark, -1 none
    QTest::newRow("current program listed") << 5 << 5;
    QTest::newRow("programs off") << 0 << -1;
    QTest::newRow("unknown") << -1 << -1;
    QTest::newRow("not listed") << 6 << -1;
  }

  // Only the current program's row carries the focus mark, also once the list has the
  // focus; no row is selected.
  void focusMark() {
    QFETCH(int, curProg);
    QFETCH(int, marked);
    const Directory directory = MakeDirectory({Record("A", 1), Record("B", 5), Record("C", 7)});
    CSlotListDlg dialog(nullptr);
    Show(dialog, directory.data(), curProg);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.m_list);
    QCOMPARE(CurrentSlot(*dialog.m_list), marked);
    QVERIFY(dialog.m_list->selectedItems().isEmpty());
  }

  // Opened from button 1027: the library's directory, the program on air marked; closing it
  // sends nothing.
  void openFromTheMainDialog() {
    SimulatedDemo demo;
    QVERIFY(ReadyWithPrograms(demo));
    QList<int> listed;
    int current = -2;
    const auto seen = AnswerNextModal<CSlotListDlg>([&](CSlotListDlg& list, ModalSeen& /*s*/) {
      listed = ShownSlots(*list.m_list);
      current = CurrentSlot(*list.m_list);
      ClickControl(list, IDCANCEL);
    });
    ClickControl(demo.dialog, IDC_SLOT_LIST);
    QVERIFY(seen->shown);
    QCOMPARE(seen->caption, QStringLiteral("VUV Ovure KT 47200-M/PC - Program slot list"));
    QCOMPARE(listed, (QList<int>{3, 5, 7}));
    QCOMPARE(current, 3);
    QTest::qWait(50);
    QCOMPARE(Received(demo), QByteArray());
    QVERIFY(demo.prompts.Messages().empty());
  }

  // Switch off in the open list: the main dialog's display follows; the rows stay.
  void switchOffWhileOpen() {
    SimulatedDemo demo;
    QVERIFY(ReadyWithPrograms(demo));
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_SLOT), QStringLiteral("3"));
    QList<int> listed;
    const auto seen = AnswerNextModal<CSlotListDlg>([&](CSlotListDlg& list, ModalSeen& /*s*/) {
      ClickControl(list, IDC_SWITCH_OFF);
      listed = ShownSlots(*list.m_list);
      ClickControl(list, IDCANCEL);
    });
    ClickControl(demo.dialog, IDC_SLOT_LIST);
    QVERIFY(seen->shown);
    QCOMPARE(Received(demo), QByteArrayLiteral("PROG 0\r\nFLAGS\r\n"));
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_SLOT), QString());
    QCOMPARE(demo.server.withGenerator([](Generator& g) { return g.program(); }), 0);
    QCOMPARE(listed, (QList<int>{3, 5, 7}));
  }

  void openFails_data() {
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("code");
    QTest::newRow("no port") << false << KT_ERR_PORT;
    QTest::newRow("listing cut off") << true << KT_ERR_NO_ANSWER;
  }

  // A directory that cannot be had: the library's text and no list.
  void openFails() {
    QFETCH(bool, connected);
    QFETCH(int, code);
    SimulatedDemo demo;
    if (connected) {
      QVERIFY(ReadyWithPrograms(demo));
      // After the reset the library lists the directory anew when next asked, and the
      // generator answers nothing.
      QCOMPARE(KT_Reset(), 0);
      ktsim::Faults faults;
      faults.listCutAfter = 0;
      demo.server.setFaults(faults);
    } else {
      CreateWithoutConnecting(demo.dialog);
    }
    demo.prompts.Clear();
    const auto seen = AnswerNextModal<CSlotListDlg>(
        [](CSlotListDlg& list, ModalSeen& /*s*/) { ClickControl(list, IDCANCEL); }, 500);
    ClickControl(demo.dialog, IDC_SLOT_LIST);
    QTest::qWait(600);
    seen->withdrawn = true;
    QVERIFY(!seen->shown);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(demo.prompts.Messages().front().text, LibraryText(code));
    QCOMPARE(demo.prompts.Messages().front().caption, QStringLiteral("VUV Ovure KT 47200-M/PC"));
  }

  void select_data() {
    QTest::addColumn<int>("how");  // 0 Select button, 1 double click, 2 Enter
    QTest::newRow("Select") << 0;
    QTest::newRow("double click") << 1;
    QTest::newRow("Enter") << 2;
  }

  // Nothing happens before a row is selected; then the selected program goes on air and the
  // main dialog shows it. The list stays as it was.
  void select() {
    QFETCH(int, how);
    OpenList open;
    QVERIFY(open.Open());
    SimulatedDemo& demo = open.demo;
    CSlotListDlg& list = open.list;
    QTreeWidget& rows = open.Rows();

    ClickControl(list, IDC_SELECT_PROG);
    QTest::keyClick(&rows, Qt::Key_Return);
    QTest::qWait(50);
    QCOMPARE(Received(demo), QByteArray());
    QVERIFY(demo.prompts.Messages().empty());

    const int row = RowOfSlot(rows, 7);
    ClickRow(rows, row);
    switch (how) {
      case 0:
        ClickControl(list, IDC_SELECT_PROG);
        break;
      case 1:
        QTest::mouseDClick(rows.viewport(), Qt::LeftButton, {},
                           rows.visualItemRect(rows.topLevelItem(row)).center());
        break;
      default:
        QTest::keyClick(&rows, Qt::Key_Return);
        break;
    }
    QCOMPARE(Received(demo), QByteArrayLiteral("PROG 7\r\nFLAGS\r\n"));
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_SLOT), QStringLiteral("7"));
    QVERIFY(list.isVisible());
    QCOMPARE(ShownSlots(rows), (QList<int>{3, 5, 7}));
    QCOMPARE(CurrentSlot(rows), 7);
    QCOMPARE(list.m_nCurProg, 3);
  }

  // The selection mark is the row selected last, even when a click beside the rows has
  // taken the selection away.
  void selectUsesTheRowSelectedLast() {
    OpenList open;
    QVERIFY(open.Open());
    SimulatedDemo& demo = open.demo;
    QTreeWidget& rows = open.Rows();
    open.SelectRowOf(7);
    open.SelectRowOf(5);
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {},
                      QPoint(5, rows.viewport()->height() - 3));
    QVERIFY(rows.selectedItems().isEmpty());
    ClickControl(open.list, IDC_SELECT_PROG);
    QCOMPARE(Received(demo), QByteArrayLiteral("PROG 5\r\nFLAGS\r\n"));
  }

  // A failed selection shows the library's text and leaves the list open, nothing refreshed.
  void selectFails() {
    OpenList open;
    QVERIFY(open.Open());
    SimulatedDemo& demo = open.demo;
    open.SelectRowOf(5);
    ktsim::Faults faults;
    faults.silent = true;
    demo.server.setFaults(faults);
    ClickControl(open.list, IDC_SELECT_PROG);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(demo.prompts.Messages().front().text, LibraryText(KT_ERR_NO_ANSWER));
    QCOMPARE(Received(demo), QByteArrayLiteral("PROG 5\r\n"));
    QVERIFY(open.list.isVisible());
    QCOMPARE(demo.dialog.GetDlgItemText(IDC_EDIT_SLOT), QStringLiteral("3"));
  }

  // Delete asks nothing, deletes, refreshes the main dialog and rebuilds the rows with none
  // selected; Select then does nothing until a row is chosen again.
  void deleteProgram() {
    OpenList open;
    QVERIFY(open.Open());
    SimulatedDemo& demo = open.demo;
    QTreeWidget& rows = open.Rows();
    ClickControl(open.list, IDC_DELETE_PROG);
    QTest::qWait(50);
    QCOMPARE(Received(demo), QByteArray());

    open.SelectRowOf(5);
    ClickControl(open.list, IDC_DELETE_PROG);
    QVERIFY(demo.prompts.Messages().empty());
    QVERIFY(Received(demo).startsWith(QByteArrayLiteral("PROG 5 0\r\nLIST\r\nFLAGS\r\n")));
    QVERIFY(!demo.server.withGenerator([](Generator& g) { return g.hasSlot(5); }));
    QCOMPARE(ShownSlots(rows), (QList<int>{3, 7}));
    QVERIFY(rows.selectedItems().isEmpty());
    QCOMPARE(CurrentSlot(rows), 3);

    demo.server.clearReceived();
    ClickControl(open.list, IDC_SELECT_PROG);
    ClickControl(open.list, IDC_DELETE_PROG);
    QTest::qWait(50);
    QCOMPARE(Received(demo), QByteArray());
  }

  void deleteFails_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("listed");
    QTest::newRow("slot kept") << KT_ERR_SLOT_OCCUPIED << QList<int>{3, 5, 7};
    QTest::newRow("listing cut off") << KT_ERR_NO_ANSWER << QList<int>{};
  }

  // A failed deletion: the library's text, no status refresh, the rows rebuilt from what the
  // library holds now (nothing, after a failed listing).
  void deleteFails() {
    QFETCH(int, code);
    QFETCH(QList<int>, listed);
    OpenList open;
    QVERIFY(open.Open());
    SimulatedDemo& demo = open.demo;
    QTreeWidget& rows = open.Rows();
    open.SelectRowOf(5);
    ktsim::Faults faults;
    if (code == KT_ERR_SLOT_OCCUPIED) {
      faults.keepAfterDelete = true;
    } else {
      faults.listCutAfter = 1;
    }
    demo.server.setFaults(faults);
    ClickControl(open.list, IDC_DELETE_PROG);
    QCOMPARE(demo.prompts.Messages().size(), std::size_t{1});
    QCOMPARE(demo.prompts.Messages().front().text, LibraryText(code));
    QCOMPARE(Received(demo), QByteArrayLiteral("PROG 5 0\r\nLIST\r\n"));
    QCOMPARE(ShownSlots(rows), listed);
    QVERIFY(rows.selectedItems().isEmpty());
  }
};

QTEST_MAIN(SlotListTest)
#include "slot_list_test.moc"
