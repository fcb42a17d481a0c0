// The start routine and the text set chosen from the user's locale. CTest runs this program
// once with a German and once with an English locale and names the expected set in
// KT_TEST_EXPECTED_LANGUAGE ("de" or "en").
#include <QAbstractButton>
#include <QTest>

#include "demo_app.h"
#include "dialogs/demo_dlg.h"
#include "resource.h"
#include "support/modal_answer.h"
#include "text/windows1252.h"
#include "ui/resources.h"

namespace {

bool ExpectGerman() {
  return qgetenv("KT_TEST_EXPECTED_LANGUAGE") == "de";
}

}  // namespace

class SystemLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QByteArray expected = qgetenv("KT_TEST_EXPECTED_LANGUAGE");
    QVERIFY2(expected == "de" || expected == "en", "KT_TEST_EXPECTED_LANGUAGE must be de or en");
  }

  void setFollowsTheLocale() {
    QCOMPARE(res::SystemLanguage() == res::Language::German, ExpectGerman());
    QCOMPARE(res::CurrentLanguage(), res::SystemLanguage());
    QCOMPARE(res::LoadString(IDS_LANGUAGE),
             ExpectGerman() ? QStringLiteral("deutsch") : QStringLiteral("english"));
  }

  // The toolkit's standard buttons speak the language of the program's texts.
  void toolkitTextsFollow() {
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
             ExpectGerman() ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
  }

  // The start routine runs the main dialog modally (here: port choice cancelled, then
  // Close) and returns false; German texts make the library's texts German.
  void startRoutine() {
    const auto port = AnswerPortDialog(-1, false);
    QString closeCaption;
    const auto main = AnswerNextModal<CDemoDlg>([&closeCaption](CDemoDlg& dialog, ModalSeen&) {
      closeCaption = dialog.GetDlgItemText(IDCANCEL);
      dialog.DlgItem<QAbstractButton>(IDCANCEL)->click();
    });
    auto* app = qobject_cast<CDemoApp*>(QCoreApplication::instance());
    QVERIFY(app != nullptr);
    QVERIFY(!app->InitInstance());
    QVERIFY(port->shown);
    QVERIFY(main->shown);
    QCOMPARE(closeCaption, ExpectGerman() ? QStringLiteral("Sc&hließen") : QStringLiteral("Close"));
    QCOMPARE(DecodeWindows1252(KT_ErrorMsg(KT_ERR_ARG, 0)),
             ExpectGerman() ? QStringLiteral("Funktionsargument hat unerlaubten Wert.")
                            : QStringLiteral("Function argument has an invalid value."));
  }
};

int main(int argc, char** argv) {
  CDemoApp app(argc, argv);
  SystemLanguageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "system_language_test.moc"
