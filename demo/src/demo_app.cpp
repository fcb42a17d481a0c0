#include "demo_app.h"

#include <QLibraryInfo>

#include "dialogs/demo_dlg.h"
#include "ui/resources.h"

CDemoApp::CDemoApp(int& argc, char** argv) : QApplication(argc, argv) {
  // The window class and the desktop file share the program's name, so that desktops
  // group the window under the menu entry and show its icon.
  setApplicationName(QStringLiteral("rds-kt472m-zuv-izar"));
  setApplicationVersion(QStringLiteral(KT_PROGRAM_VERSION));
  setDesktopFileName(QStringLiteral("rds-kt472m-zuv-izar"));
  // Without the translation the standard buttons stay English; nothing else depends on it.
  if (res::CurrentLanguage() == res::Language::German &&
      m_toolkitTexts.load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(&m_toolkitTexts);
  }
}

bool CDemoApp::InitInstance() {
  // The toolkit needs no set-up for its controls' look here.
  CDemoDlg dialog;
  dialog.DoModal();
  return false;
}
