// The About box: program name, version, description and maker. It has no fields and no
// handlers of its own; OK closes it.
#ifndef DEMO_DIALOGS_ABOUT_DLG_H
#define DEMO_DIALOGS_ABOUT_DLG_H

#include "ui/template_dialog.h"

class CAboutDlg : public CTemplateDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

#endif  // DEMO_DIALOGS_ABOUT_DLG_H
