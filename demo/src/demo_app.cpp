#include "demo_app.h"

#include "dialogs/demo_dlg.h"

CDemoApp::CDemoApp(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("rds-kt472m-zuv-izar"));
}

bool CDemoApp::InitInstance() {
  // The toolkit needs no set-up for its controls' look here.
  CDemoDlg dialog;
  dialog.DoModal();
  return false;
}
