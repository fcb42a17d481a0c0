// Text helpers: Windows-1252 decoding, C-locale number formatting, message formatting and
// file dialog filters.
#include <QTest>

#include "rds_kt47200m.h"
#include "text/c_format.h"
#include "text/windows1252.h"
#include "ui/file_filter.h"

class TextTest : public QObject {
  Q_OBJECT

 private slots:
  void decodesWindows1252_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("kein Fehler") << QStringLiteral("kein Fehler");
    // A hex escape takes all the hex digits that follow it; \xfc ends here only because g is not
    // one. A letter from a to f in that place would be read into the byte value.
    QTest::newRow("umlauts") << QByteArray("gen\xfcgend \xe4\xf6\xdf\xc4")
                             << QStringLiteral("genügend äößÄ");
    // Bytes 80 to 9F are where Windows-1252 departs from Latin-1: 80 is the euro sign, 84 and 93
    // the quotes, 96 the dash.
    QTest::newRow("euro and quotes")
        << QByteArray("\x80 \x84x\x93 \x96") << QString::fromUtf8("€ „x“ –");
    QTest::newRow("unassigned") << QByteArray("a\x81z") << QString::fromUtf8("a\uFFFDz");
    QTest::newRow("latin-1 top") << QByteArray("\xa0\xff") << QString::fromUtf8("\u00A0ÿ");
    QTest::newRow("empty") << QByteArray() << QString();
  }

  void decodesWindows1252() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(DecodeWindows1252(std::string_view(bytes.constData(), bytes.size())), text);
  }

  void encodesWindows1252_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QStringLiteral("Verkehr.rds") << QByteArray("Verkehr.rds");
    QTest::newRow("umlauts") << QStringLiteral("äößÄ") << QByteArray("\xe4\xf6\xdf\xc4");
    QTest::newRow("euro and quotes")
        << QString::fromUtf8("€ „x“ – Ÿ") << QByteArray("\x80 \x84x\x93 \x96 \x9f");
    QTest::newRow("latin-1 top") << QString::fromUtf8("\u00A0ÿ") << QByteArray("\xa0\xff");
    // U+0081 has no byte of its own: byte 81 is unassigned and the others stand for letters.
    QTest::newRow("C1 controls") << QString::fromUtf8("a\u0081\u0080z") << QByteArray("a??z");
    QTest::newRow("replacement character") << QString::fromUtf8("a\uFFFDz") << QByteArray("a?z");
    QTest::newRow("outside the set") << QString::fromUtf8("日本") << QByteArray("??");
    QTest::newRow("outside the basic plane: one character")
        << QString::fromUtf8("x\U0001F4FBy") << QByteArray("x?y");
    QTest::newRow("empty") << QString() << QByteArray();
  }

  void encodesWindows1252() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(QByteArray::fromStdString(EncodeWindows1252(text)), bytes);
    // The second argument takes the place of the question mark as the substitute. The expected
    // bytes can be made by swapping ? for #, because no row has a question mark in its text.
    QCOMPARE(QByteArray::fromStdString(EncodeWindows1252(text, '#')),
             QByteArray(bytes).replace('?', '#'));
  }

  // Each call names its language, so the result does not depend on one chosen earlier.
  void decodesLibraryTexts() {
    QCOMPARE(DecodeWindows1252(KT_ErrorMsg(KT_ERR_NO_MEMORY, KT_LANG_GERMAN)),
             QStringLiteral("nicht genügend Speicher frei im VUV-Ovure"));
    QCOMPARE(DecodeWindows1252(KT_ErrorMsg(KT_ERR_ARG, KT_LANG_ENGLISH)),
             QStringLiteral("Function argument has an invalid value."));
    // The cast picks the overload for C strings; a null pointer gives an empty text.
    QCOMPARE(DecodeWindows1252(static_cast<const char*>(nullptr)), QString());
  }

  void formatsFixed_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("99.9") << 99.9 << 1 << QStringLiteral("99.9");
    QTest::newRow("87.5") << 87.5 << 1 << QStringLiteral("87.5");
    QTest::newRow("108") << 108.0 << 1 << QStringLiteral("108.0");
    QTest::newRow("rounds up") << 98.46 << 1 << QStringLiteral("98.5");
    QTest::newRow("binary below half") << 0.15 << 1 << QStringLiteral("0.1");  // 0.1499999...
    // 0.25 is exact in binary, a true tie between 0.2 and 0.3, and goes to the even digit 2.
    QTest::newRow("exact half to even") << 0.25 << 1 << QStringLiteral("0.2");
    QTest::newRow("negative") << -1.0 << 1 << QStringLiteral("-1.0");
    QTest::newRow("three places") << 1.4884210526 << 3 << QStringLiteral("1.488");
  }

  void formatsFixed() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(FormatFixed(value, decimals), text);
  }

  void formatsDoubleAsDataExchange() {
    // Without a fixed number of places a whole number has no decimal point, and 1e20 turns to
    // exponent form.
    QCOMPARE(FormatDouble(0.0), QStringLiteral("0"));
    QCOMPARE(FormatDouble(99.9), QStringLiteral("99.9"));
    QCOMPARE(FormatDouble(1e20), QStringLiteral("1e+20"));
  }

  void formatsMessages() {
    QCOMPARE(FormatMessage(QStringLiteral("%d bytes free"), {32768}),
             QStringLiteral("32768 bytes free"));
    QCOMPARE(FormatMessage(QStringLiteral("Datei %s kann nicht gelesen werden (%u)."),
                           {QStringLiteral("/tmp/ä b.rds"), 11U}),
             QStringLiteral("Datei /tmp/ä b.rds kann nicht gelesen werden (11)."));
    // %% prints one percent sign and uses up no argument, so -4 is left for %i.
    QCOMPARE(FormatMessage(QStringLiteral("100%% %i"), {-4}), QStringLiteral("100% -4"));
    // As printf: %u shows a negative int as its 32-bit unsigned value.
    QCOMPARE(FormatMessage(QStringLiteral("%u"), {-1}), QStringLiteral("4294967295"));
    // Missing or unfitting arguments leave the directive as it stands.
    QCOMPARE(FormatMessage(QStringLiteral("%d and %d"), {1}), QStringLiteral("1 and %d"));
    QCOMPARE(FormatMessage(QStringLiteral("%s"), {5}), QStringLiteral("%s"));
    // A directive that is not supported and a lone percent sign at the end stay as they are.
    QCOMPARE(FormatMessage(QStringLiteral("%x %"), {5}), QStringLiteral("%x %"));
  }

  // A filter is a row of description|patterns| pairs closed by one more bar. The result is Qt's
  // form, with the patterns in brackets after the description, spaces between them, and *.* turned
  // into *.
  void parsesFileFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("nameFilters");
    // The patterns come from the second part of the pair, so the list in the description is
    // replaced, not repeated.
    QTest::newRow("german") << QStringLiteral(
                                   "RDS-Datensequenzen (*.rds, *.bin, *.raw)|*.rds; *.bin; "
                                   "*.raw|Alle Dateien (*.*)|*.*||")
                            << QStringList{QStringLiteral("RDS-Datensequenzen (*.rds *.bin *.raw)"),
                                           QStringLiteral("Alle Dateien (*)")};
    QTest::newRow("no patterns in description")
        << QStringLiteral("Text|*.txt||") << QStringList{QStringLiteral("Text (*.txt)")};
    // The empty patterns after Nothing count as the end, so the Text entry behind them is not
    // reached.
    QTest::newRow("empty patterns end the list")
        << QStringLiteral("Nothing||Text|*.txt||") << QStringList{};
    QTest::newRow("empty") << QString() << QStringList{};
  }

  void parsesFileFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, nameFilters);
    QCOMPARE(ParseFileFilter(filter), nameFilters);
  }
};

QTEST_MAIN(TextTest)
#include "text_test.moc"
