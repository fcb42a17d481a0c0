/*
 * The steps that read or reset the generator's log first wait for the line to settle, so a test
 * sees whole commands and nothing left over from an earlier step.
 */
#include "command_steps.h"

#include <QAbstractButton>
#include <QTest>

#include "text/windows1252.h"

bool ConnectQuietly(SimulatedDemo& demo) {
  if (!demo.Connect() || !demo.server.settle()) {
    return false;
  }
  demo.server.clearReceived();
  demo.prompts.Clear();
  return true;
}

QByteArray Received(SimulatedDemo& demo) {
  if (!demo.server.settle()) {
    // Returned in place of the bytes, so that a comparison with expected commands fails and prints
    // the reason.
    return QByteArrayLiteral("(the line did not settle)");
  }
  return QByteArray::fromStdString(demo.server.received());
}

QByteArray TakeReceived(SimulatedDemo& demo) {
  QByteArray received = Received(demo);
  demo.server.clearReceived();
  return received;
}

void ClickControl(CTemplateDialog& dialog, int id) {
  auto* button = dialog.DlgItem<QAbstractButton>(id);
  QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no button %1").arg(id)));
  button->click();
}

QString LibraryText(int code) {
  return DecodeWindows1252(KT_ErrorMsg(code, 0));
}
