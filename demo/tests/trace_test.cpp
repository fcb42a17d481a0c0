// The program under the library's trace: KT47200M_TRACE makes its connection and every
// command of it appear in the file, as for any host program.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/demo_fixture.h"

class TraceTest : public QObject {
  Q_OBJECT

 private slots:
  void connectionIsTraced() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("line.trace"));
    const ScopedEnv trace("KT47200M_TRACE", QFile::encodeName(path));
    {
      SimulatedDemo demo;
      QVERIFY(demo.Connect());
      QVERIFY(demo.server.settle());
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY2(lines.size() > 5, "too few records");
    QVERIFY(lines.front().contains(" # trace library 1.0.0 pid "));
    // The connection routine opens COM1 and refreshes the status: FLAGS and its reply.
    const QByteArray all = lines.join('\n');
    for (const char* record : {" # open 1 ", " # KT_Open -> 0", " # KT_GetState", " > FLAGS\\r\\n",
                               " < SK=0 ", " # KT_GetState -> 0", " # KT_Close -> 0"}) {
      QVERIFY2(all.contains(record), record);
    }
  }
};

QTEST_MAIN(TraceTest)

#include "trace_test.moc"
