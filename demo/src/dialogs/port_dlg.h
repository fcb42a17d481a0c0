// Choice of the serial port, COM1 to COM4. OK takes over the checked button, Cancel does not.
// Each button's tool tip names the device that its port leads to.
#ifndef DEMO_DIALOGS_PORT_DLG_H
#define DEMO_DIALOGS_PORT_DLG_H

#include "ui/template_dialog.h"

class CPortDlg : public CTemplateDialog {
  Q_OBJECT

 public:
  explicit CPortDlg(QWidget* parent = nullptr);

  // Index of the checked button: 0 = COM1 ... 3 = COM4, -1 = none. Shown when the dialog
  // opens and read back on OK.
  int m_nPort = -1;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
};

#endif  // DEMO_DIALOGS_PORT_DLG_H
