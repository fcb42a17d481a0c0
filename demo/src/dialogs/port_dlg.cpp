/*
 * Checks the button that m_nPort names on opening and writes the checked button's index back on
 * OK.
 */
#include "port_dlg.h"

#include "port_device.h"
#include "resource.h"
#include "ui/plain_text.h"

namespace {

// Position is the port index: IDC_COM3 at 2 gives m_nPort 2.
constexpr int kPortButtons[] = {IDC_COM1, IDC_COM2, IDC_COM3, IDC_COM4};

}  // namespace

CPortDlg::CPortDlg(QWidget* parent) : CTemplateDialog(IDD_PORT, parent) {}

bool CPortDlg::OnInitDialog() {
  int index = 0;
  for (const int id : kPortButtons) {
    CheckDlgButton(id, index == m_nPort ? Qt::Checked : Qt::Unchecked);
    // Where the port leads, so that the user sees it before choosing.
    GetDlgItem(id)->setToolTip(PlainToolTip(PortDevice(index + 1)));
    ++index;
  }
  return true;
}

void CPortDlg::OnOK() {
  // Stays -1 when no button is checked; the dialog still closes as accepted.
  m_nPort = -1;
  int index = 0;
  for (const int id : kPortButtons) {
    if (IsDlgButtonChecked(id) == Qt::Checked) {
      m_nPort = index;
      break;
    }
    ++index;
  }
  accept();
}
