// The program as a process: --help and --version answer without a window, and a start
// without a display ends with a plain message and exit code 2 instead of an abort.
#include <QProcess>
#include <QTest>

namespace {

constexpr int kNoDisplay = 2;
const QString kProgram = QStringLiteral(KT_PROGRAM_PATH);

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

// The caller's environment without any display, with the given variables added.
QProcessEnvironment Environment(const QStringList& settings) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"}) {
    env.remove(QString::fromLatin1(name));
  }
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
  for (const QString& setting : settings) {
    const qsizetype equals = setting.indexOf(u'=');
    env.insert(setting.left(equals), setting.mid(equals + 1));
  }
  return env;
}

// Runs the program to its end (it must end within 20 s).
Run RunProgram(const QStringList& arguments, const QStringList& settings) {
  QProcess process;
  process.setProcessEnvironment(Environment(settings));
  process.start(kProgram, arguments);
  Run run;
  if (!process.waitForStarted(20000) || !process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished(5000);
    return run;
  }
  if (process.exitStatus() == QProcess::NormalExit) {
    run.exitCode = process.exitCode();
  }
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

}  // namespace

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void answersWithoutWindow_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("expectedOut");

    const QString version = QStringLiteral("rds-kt472m-zuv-izar " KT_PROGRAM_VERSION "\n");
    QTest::newRow("version") << QStringList{"--version"} << QStringList{} << version;
    QTest::newRow("version after a toolkit option")
        << QStringList{"-reverse", "--version"} << QStringList{} << version;
    QTest::newRow("help") << QStringList{"--help"} << QStringList{}
                          << QStringLiteral("Usage: rds-kt472m-zuv-izar");
    QTest::newRow("short help") << QStringList{"-h"} << QStringList{}
                                << QStringLiteral("Usage: rds-kt472m-zuv-izar");
    QTest::newRow("German help") << QStringList{"--help"}
                                 << QStringList{"LC_ALL=de_DE.UTF-8", "LANG=de_DE.UTF-8"}
                                 << QStringLiteral("Aufruf: rds-kt472m-zuv-izar");
  }

  // Help and version need no display, print to standard output only and succeed.
  void answersWithoutWindow() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, settings);
    QFETCH(QString, expectedOut);

    const Run run = RunProgram(arguments, settings);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(expectedOut), qPrintable(run.out));
    QCOMPARE(run.err, QString());
  }

  // The help names both options, the port variables and the trace's.
  void helpNamesOptions() {
    const Run run = RunProgram({"--help"}, {});
    for (const char* word : {"--help", "--version", "KT47200M_COM<n>", "KT47200M_TRACE"}) {
      QVERIFY2(run.out.contains(QString::fromLatin1(word)), word);
    }
  }

  void noDisplay_data() {
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QString>("expectedErr");

    const QString english = QStringLiteral("rds-kt472m-zuv-izar: no display");
    QTest::newRow("nothing set") << QStringList{} << english;
    QTest::newRow("empty DISPLAY") << QStringList{"DISPLAY="} << english;
    QTest::newRow("X chosen") << QStringList{"QT_QPA_PLATFORM=xcb"} << english;
    QTest::newRow("Wayland then X chosen") << QStringList{"QT_QPA_PLATFORM=wayland;xcb"} << english;
    QTest::newRow("German") << QStringList{"LC_ALL=de_DE.UTF-8"}
                            << QStringLiteral("rds-kt472m-zuv-izar: keine Anzeige");
  }

  // Without a display the program says so and ends with 2, before the toolkit aborts.
  void noDisplay() {
    QFETCH(QStringList, settings);
    QFETCH(QString, expectedErr);

    const Run run = RunProgram({}, settings);
    QCOMPARE(run.exitCode, kNoDisplay);
    QVERIFY2(run.err.startsWith(expectedErr), qPrintable(run.err));
    QCOMPARE(run.out, QString());
  }

  // A platform that needs no display server starts the dialog: the process keeps running
  // (waiting in the port dialog) until it is stopped.
  void startsWithoutDisplayServer() {
    QProcess process;
    process.setProcessEnvironment(Environment({"QT_QPA_PLATFORM=offscreen"}));
    process.start(kProgram, {});
    QVERIFY(process.waitForStarted(20000));
    const bool ended = process.waitForFinished(3000);
    if (!ended) {
      process.kill();
      process.waitForFinished(5000);
    }
    QVERIFY2(!ended, qPrintable(QString::fromUtf8(process.readAllStandardError())));
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
