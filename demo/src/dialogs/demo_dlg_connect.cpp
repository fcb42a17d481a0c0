// Port choice and connection of the main dialog.
#include <QTimer>

#include "demo_dlg.h"
#include "port_dlg.h"

void CDemoDlg::OnUserMessage(quintptr wParam, qintptr /*lParam*/) {
  if (wParam == kConnectMessage) {
    ConnectPort();
  }
}

void CDemoDlg::ConnectPort() {
  CPortDlg portDialog(this);
  portDialog.m_nPort = 0;  // COM1 is proposed every time, whatever port is in use
  if (portDialog.DoModal() != QDialog::Accepted) {
    return;
  }
  // Show the dialog whole again before the blocking calls that follow.
  repaint();

  int result = KT_Close();
  if (result == 0 || result == KT_ERR_PORT) {  // KT_ERR_PORT: nothing was open
    m_pTimer1->stop();
    result = KT_Open(portDialog.m_nPort < 0 ? 1 : portDialog.m_nPort + 1);
  }
  if (result == 0 || result == KT_ERR_NO_ANSWER) {
    m_pTimer1->start(kTimerPeriodMs);
    RefreshStatus(true);
  } else {
    ShowLibraryError(result);
  }
}
