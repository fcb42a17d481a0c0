// The command pattern of the main dialog and the message boxes of library results.
#include "demo_dlg.h"
#include "text/windows1252.h"
#include "ui/pointer.h"

int CDemoDlg::CallBusy(const std::function<int()>& call) {
  SetPointer(m_hCursorBusy);
  const int result = call();
  SetPointer(m_hCursorNormal);
  return result;
}

void CDemoDlg::RunCommand(const std::function<int()>& call) {
  const int result = CallBusy(call);
  if (result == 0) {
    RefreshStatus(true);
  } else {
    ShowLibraryError(result);
  }
}

void CDemoDlg::ShowLibraryError(int code) {
  // Language 0 keeps the language chosen at start; the texts are Windows-1252.
  MessageBox(DecodeWindows1252(KT_ErrorMsg(code, 0)));
}

CUserPrompts::Answer CDemoDlg::MessageBox(const QString& text, CUserPrompts::Icon icon,
                                          CUserPrompts::Buttons buttons) {
  return m_pPrompts->MessageBox(this, text, m_strTitle, icon, buttons);
}
