// The resource tables: strings, dialog templates, pictures, icon and pointer, and the
// conversion of dialog units.
#include "ui/resources.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QImage>
#include <QSet>
#include <QTest>

#include "resource.h"
#include "string_table.h"
#include "support/demo_fixture.h"
#include "ui/dialog_units.h"

namespace {

using res::Language;

// The templates that templateControlsFitTheirDialog goes through. A new template is checked there
// once it is listed here; templatesAreFound keeps a list of its own, by ID.
const res::DialogTemplate* const kTemplates[] = {&res::kAboutDialog, &res::kMainDialog,
                                                 &res::kPortDialog, &res::kSlotListDialog};

}  // namespace

// The chosen language is shared by the whole program and nothing here resets it between tests. A
// test that reads strings therefore chooses its language first.
class ResourcesTest : public QObject {
  Q_OBJECT

 private slots:
  // Comparing neighbours with a strict "less than" is enough: it fails for a wrong order as well
  // as for an equal pair, and order between neighbours carries over to the whole table. A failure
  // names the second ID of the pair.
  void stringTableIsSortedWithoutDuplicates() {
    const auto table = res::StringTable();
    for (std::size_t i = 1; i < table.size(); ++i) {
      QVERIFY2(table[i - 1].id < table[i].id, qPrintable(QString::number(table[i].id)));
    }
  }

  // Every string the program uses exists in both sets and is not empty.
  void programStringsExist_data() {
    QTest::addColumn<int>("id");
    QList<int> ids = {
        IDS_ABOUTBOX, IDS_TITLE, IDS_LANGUAGE, IDS_FREE_MEMORY, IDS_FREE_MEMORY_UNKNOWN,
        SC_MINIMIZE,  SC_CLOSE};
    // Takes the whole range of IDs, so the strings from IDS_COLUMN_SLOT to IDS_RESET_CONFIRM have
    // to follow each other without a gap. An unused number in between would fail
    // programStringsExist.
    for (int id = IDS_COLUMN_SLOT; id <= IDS_RESET_CONFIRM; ++id) {
      ids.append(id);
    }
    for (const int id : ids) {
      QTest::newRow(qPrintable(QString::number(id))) << id;
    }
  }

  void programStringsExist() {
    QFETCH(int, id);
    for (const bool german : {true, false}) {
      UseLanguage(german);
      QVERIFY2(!res::LoadString(id).isEmpty(), german ? "German" : "English");
    }
  }

  // Exactly these controls of the main dialog have a tool tip string.
  void toolTipStringsBelongToControls() {
    // A tool tip string has the same ID as its control. A control that gains or loses its tip has
    // to be added or removed here.
    const QSet<int> withTips = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011,
                                1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021, 1024,
                                1025, 1026, 1027, 1028, 1030, 1032, 1037, 1038, 1039};
    for (const bool german : {true, false}) {
      UseLanguage(german);
      for (int id = 1001; id <= 1039; ++id) {
        // These two, 1035 and 1036, lie within the range of control IDs but are texts for the free
        // memory display, not tips.
        if (id == IDS_FREE_MEMORY || id == IDS_FREE_MEMORY_UNKNOWN) {
          continue;
        }
        // Fails both ways: when a listed ID has no string and when an unlisted one has. For 1015
        // isNull() is false and contains() true, which passes; a string for the unlisted 1022
        // would make both false and fail. An empty string that is not null counts as present.
        QVERIFY2(res::LoadString(id).isNull() != withTips.contains(id),
                 qPrintable(QString::number(id)));
      }
      // IDCANCEL lies outside the loop's range and needs its own check that the Close button has
      // no tip.
      QVERIFY(res::LoadString(IDCANCEL).isNull());
    }
  }

  void knownTexts_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("101 de") << true << IDS_ABOUTBOX << QStringLiteral("Inf&o über ZUV Izar...");
    QTest::newRow("101 en") << false << IDS_ABOUTBOX << QStringLiteral("Inf&o about ZUV Izar...");
    QTest::newRow("102 de") << true << IDS_TITLE << QStringLiteral("VUV Ovure KT 47200-M/PC");
    QTest::newRow("102 en") << false << IDS_TITLE << QStringLiteral("VUV Ovure KT 47200-M/PC");
    QTest::newRow("103 de") << true << IDS_LANGUAGE << QStringLiteral("deutsch");
    QTest::newRow("103 en") << false << IDS_LANGUAGE << QStringLiteral("english");
    QTest::newRow("1015 de") << true << IDC_CHECK_PILOT << QStringLiteral("Pilotton schalten");
    QTest::newRow("1015 en") << false << IDC_CHECK_PILOT << QStringLiteral("switch pilot tone");
    QTest::newRow("1025 en two blanks")
        << false << IDC_DEMO1
        << QStringLiteral(
               "store RDS data into program slot: 0A: TA=0 M/S=1,  RT: line A, CT: 1:34PM");
    // The text is compared as stored, with its placeholder, before any number is put in.
    QTest::newRow("1035 de") << true << IDS_FREE_MEMORY << QStringLiteral("%d Byte frei");
    QTest::newRow("1036 en") << false << IDS_FREE_MEMORY_UNKNOWN
                             << QStringLiteral("??? bytes free");
    QTest::newRow("1203 de") << true << IDS_COLUMN_NAME << QStringLiteral("Name");
    QTest::newRow("1207 en") << false << IDS_COLUMN_DURATION << QStringLiteral("Duration [s]");
    QTest::newRow("1212 de") << true << IDS_BAD_LENGTH
                             << QStringLiteral(
                                    "Die Dateilänge ist kein Vielfaches von 13!\n"
                                    "(1 RDS-Gruppe belegt 13 Byte.)");
    QTest::newRow("1214 en") << false << IDS_RESET_CONFIRM
                             << QStringLiteral(
                                    "RESET\nThe settings of the program slots and frequencies\n"
                                    "will become lost!");
  }

  void knownTexts() {
    QFETCH(bool, german);
    QFETCH(int, id);
    QFETCH(QString, text);
    UseLanguage(german);
    QCOMPARE(res::LoadString(id), text);
  }

  // The ID inside the template found must match the one asked for, which catches a template filed
  // under the wrong number. For an unknown ID the search gives a null pointer, so callers have to
  // be ready for one.
  void templatesAreFound() {
    for (const int id : {IDD_ABOUTBOX, IDD_DEMO_DIALOG, IDD_PORT, IDD_SLOT_LIST}) {
      const res::DialogTemplate* found = res::FindDialogTemplate(id);
      QVERIFY(found != nullptr);
      QCOMPARE(found->id, id);
    }
    QVERIFY(res::FindDialogTemplate(999) == nullptr);
  }

  // Control IDs are unique within a template, and every control lies inside its dialog.
  void templateControlsFitTheirDialog() {
    for (const res::DialogTemplate* dialog : kTemplates) {
      QSet<int> ids;
      for (const res::ControlTemplate& control : dialog->controls) {
        const QString name = QStringLiteral("%1/%2").arg(dialog->id).arg(control.id);
        // IDC_STATIC may occur several times in one template, so it is left out of the check for
        // duplicates. Its controls still have to lie inside the dialog.
        if (control.id != IDC_STATIC) {
          QVERIFY2(!ids.contains(control.id), qPrintable(name));
          ids.insert(control.id);
        }
        for (const bool german : {true, false}) {
          // An empty rectEn means that the control has the same place in both languages. The
          // condition reads as (german or empty), so the English pass falls back to the common
          // rectangle.
          const res::DialogRect& r =
              german || control.rectEn.IsEmpty() ? control.rect : control.rectEn;
          const int cx = german ? dialog->cx : dialog->cxEn;
          const int cy = german ? dialog->cy : dialog->cyEn;
          QVERIFY2(r.x >= 0 && r.y >= 0 && r.cx > 0 && r.cy > 0, qPrintable(name));
          // Checked in dialog units, with an edge that touches the border allowed. A control at
          // 223 that is 86 wide ends at 309 and fits a dialog 316 wide. The English pass measures
          // against the dialog's own English size.
          QVERIFY2(r.x + r.cx <= cx && r.y + r.cy <= cy, qPrintable(name));
        }
      }
    }
  }

  // The main dialog holds every control the program works with, of the right kind.
  void mainTemplateHoldsItsControls() {
    using K = res::ControlKind;
    const QList<QPair<int, K>> expected = {
        {IDCANCEL, K::DefPushButton},
        {IDC_SET_FREQ_A, K::PushButton},
        {IDC_SET_FREQ_B, K::PushButton},
        {IDC_EDIT_FREQ_A, K::Edit},
        {IDC_SLIDER_FREQ_A, K::Slider},
        {IDC_EDIT_FREQ_B, K::Edit},
        {IDC_SLIDER_FREQ_B, K::Slider},
        {IDC_BUTTON_SK, K::PushButton},
        {IDC_BUTTON_BK, K::PushButton},
        {IDC_BUTTON_DK, K::PushButton},
        {IDC_RADIO_FREQ_A, K::RadioButton},
        {IDC_RADIO_FREQ_B, K::RadioButton},
        {IDC_CHECK_AUTO_STATUS, K::CheckBox},
        {IDC_PROGRESS1, K::Progress},
        {IDC_PROGRESS2, K::Progress},
        {IDC_LOAD_PROGRAM, K::PushButton},
        {IDC_DEMO1, K::PushButton},
        {IDC_DEMO2, K::PushButton},
        {IDC_SLOT_LIST, K::PushButton},
        {IDC_EDIT_SLOT, K::Edit},
        {IDC_SPIN_SLOT, K::UpDown},
        {IDC_EDIT_TIMES, K::Edit},
        {IDC_SPIN_TIMES, K::UpDown},
        {IDC_EDIT_NEXT, K::Edit},
        {IDC_SPIN_NEXT, K::UpDown},
        {IDC_FREE_MEMORY, K::Label},
        {IDC_RESET, K::PushButton},
        {IDC_COM_PORT, K::PushButton},
        {IDC_LOGO, K::Picture},
    };
    // Controls that share IDC_STATIC overwrite each other in this map, which does no harm because
    // the expected list does not ask for them.
    QMap<int, K> kinds;
    for (const res::ControlTemplate& control : res::kMainDialog.controls) {
      kinds.insert(control.id, control.kind);
    }
    for (const auto& [id, kind] : expected) {
      // Comes before the comparison of kinds, because value() gives a default kind for an ID that
      // is not in the map, and that could happen to match.
      QVERIFY2(kinds.contains(id), qPrintable(QString::number(id)));
      QVERIFY2(kinds.value(id) == kind, qPrintable(QString::number(id)));
    }
    // The check boxes have consecutive IDs and three states each. The main dialog's test relies on
    // the same run of IDs when it matches m_checkBoxes with the controls.
    for (int id = IDC_CHECK_SK; id <= IDC_CHECK_ST2R; ++id) {
      QVERIFY2(kinds.value(id) == K::CheckBox3State, qPrintable(QString::number(id)));
    }
    // The Close button comes first, so it holds the focus when the dialog opens.
    QCOMPARE(res::kMainDialog.controls.front().id, IDCANCEL);
  }

  // The English main dialog differs only in the Close button and the width of 1015 and 1016.
  void englishMainLayoutDiffersWhereExpected() {
    QSet<int> differing;
    for (const res::ControlTemplate& control : res::kMainDialog.controls) {
      // Counts a control only when it has an English rectangle that really differs; one that
      // repeats the common rectangle is no difference.
      if (!control.rectEn.IsEmpty() && !(control.rectEn == control.rect)) {
        differing.insert(control.id);
      }
    }
    // The extra parentheses keep the commas of the list from splitting it into several macro
    // arguments.
    QCOMPARE(differing, (QSet<int>{IDCANCEL, IDC_CHECK_PILOT, IDC_CHECK_STEREO}));
  }

  void bitmapsHaveTheirSizes_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    QTest::newRow("129 banner") << IDB_BANNER << QSize(406, 40);
    QTest::newRow("130 RDS logo, About") << IDB_RDS_LOGO_LARGE << QSize(110, 110);
    QTest::newRow("131 RDS logo") << IDB_RDS_LOGO << QSize(50, 50);
    QTest::newRow("132 maker, About") << IDB_MAKER_LOGO_LARGE << QSize(142, 40);
    QTest::newRow("133 maker") << IDB_MAKER_LOGO << QSize(89, 25);
  }

  void bitmapsHaveTheirSizes() {
    QFETCH(int, id);
    QFETCH(QSize, size);
    // Sizes are in pixels and have to match exactly, as the looks test expects the dialogs to show
    // these bitmaps unscaled.
    QCOMPARE(res::LoadBitmap(id).size(), size);
  }

  void iconHasBothSizesInSixteenColours() {
    const QIcon icon = res::LoadIcon(IDR_MAINFRAME);
    QVERIFY(!icon.isNull());
    for (const int side : {32, 16}) {
      const QImage image = icon.pixmap(side, side).toImage();
      // QIcon may give a smaller picture than asked for but does not enlarge one, so a missing 32
      // shows up here. A 16 scaled down from the 32 would pass this line; blended colours could
      // then betray it in the count below.
      QCOMPARE(image.size(), QSize(side, side));
      QSet<QRgb> colours;
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          // Fully transparent pixels show no colour and would otherwise add one to the count.
          if (qAlpha(image.pixel(x, y)) != 0) {
            colours.insert(image.pixel(x, y));
          }
        }
      }
      QVERIFY(colours.size() <= 16);
    }
    QVERIFY(res::LoadIcon(1).isNull());
  }

  void busyPointerIsMonochromeBinoculars() {
    const QCursor cursor = res::LoadCursor(IDC_BINOCULARS);
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QCOMPARE(cursor.hotSpot(), QPoint(0, 5));
    const QImage image = cursor.pixmap().toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = image.pixel(x, y);
        // The mask drops the alpha byte, so only red, green and blue are compared. Pixels that are
        // fully transparent may hold any colour.
        const bool black = (pixel & 0xFFFFFF) == 0;
        const bool white = (pixel & 0xFFFFFF) == 0xFFFFFF;
        QVERIFY(qAlpha(pixel) == 0 || black || white);
      }
    }
  }

  void mulDivRounds_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("result");
    // Results are rounded to the nearest whole number, halves away from zero: 223 * 6 / 4 is 334.5
    // and gives 335, -1 * 6 / 4 is -1.5 and gives -2. 213 * 13 / 8 is 346.125 and goes down to
    // 346. A denominator of 0 gives 0 instead of a division error.
    QTest::newRow("exact") << 316 << 6 << 4 << 474;
    QTest::newRow("half up") << 223 << 6 << 4 << 335;
    QTest::newRow("below half") << 213 << 13 << 8 << 346;
    QTest::newRow("above half") << 14 << 13 << 8 << 23;
    QTest::newRow("negative half") << -1 << 6 << 4 << -2;
    QTest::newRow("zero denominator") << 5 << 1 << 0 << 0;
  }

  void mulDivRounds() {
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, result);
    QCOMPARE(MulDiv(number, numerator, denominator), result);
  }

  void dialogRectsBecomePixels() {
    // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the
    // base height. With 6 and 13, a width of 86 becomes 129 and a height of 14, from 22.75,
    // becomes 23; the dialog height of 234 becomes 380.
    const BaseUnits units{6, 13};
    QCOMPARE(MapDialogRect(units, {223, 213, 86, 14}), QRect(335, 346, 129, 23));
    QCOMPARE(MapDialogRect(units, {0, 0, 316, 234}), QRect(0, 0, 474, 380));
  }

  void baseUnitsComeFromTheFont() {
    const QFont font = DialogFont("MS Sans Serif", 8);
    const QFontMetrics metrics(font);
    const BaseUnits units = BaseUnitsOf(font);
    // Measured from the font at hand, so the test holds whichever font the system supplies.
    // Dividing by 52.0, the number of letters, keeps the fraction.
    const double average = metrics.horizontalAdvance(QStringLiteral(
                               "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                           52.0;
    // The base width is a whole number, so it may be off the true average by up to one half; the
    // tiny extra allows for floating-point error.
    QVERIFY(std::abs(units.x - average) <= 0.5 + 1e-9);
    QCOMPARE(units.y, metrics.height());
    QVERIFY(BaseUnitsOf(DialogFont("MS Sans Serif", 10)).y > units.y);
  }

  void languageCanBeChosen() {
    // Setting both languages in turn makes the second call a real change, whichever language an
    // earlier test left behind.
    res::SetLanguage(Language::German);
    QCOMPARE(res::CurrentLanguage(), Language::German);
    res::SetLanguage(Language::English);
    QCOMPARE(res::CurrentLanguage(), Language::English);
  }
};

// Creates the application object before the tests run; the pixmaps, icons and fonts used above
// need it.
QTEST_MAIN(ResourcesTest)
#include "resources_test.moc"
