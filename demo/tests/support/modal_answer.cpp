/*
 * Hands AnswerNextModal the clicks that close the port dialog or the About box; they run later,
 * from a timer inside the dialog's own event loop, so the call must come before the dialog opens.
 */
#include "modal_answer.h"

#include <QAbstractButton>

#include "dialogs/about_dlg.h"
#include "dialogs/port_dlg.h"
#include "resource.h"

std::shared_ptr<ModalSeen> AnswerPortDialog(int portIndex, bool accept, int timeoutMs) {
  return AnswerNextModal<CPortDlg>(
      [portIndex, accept](CPortDlg& dialog, ModalSeen& seen) {
        // -1 replaces the initial -2, so "no button checked" differs from "dialog not seen".
        seen.checkedPort = -1;
        for (int i = 0; i < 4; ++i) {
          if (dialog.IsDlgButtonChecked(IDC_COM1 + i) == Qt::Checked) {
            seen.checkedPort = i;
          }
        }
        if (portIndex >= 0) {
          dialog.DlgItem<QAbstractButton>(IDC_COM1 + portIndex)->click();
        }
        dialog.DlgItem<QAbstractButton>(accept ? IDOK : IDCANCEL)->click();
      },
      timeoutMs);
}

std::shared_ptr<ModalSeen> AnswerAboutBox() {
  return AnswerNextModal<CAboutDlg>([](CAboutDlg& dialog, ModalSeen& /*seen*/) {
    dialog.DlgItem<QAbstractButton>(IDOK)->click();
  });
}
