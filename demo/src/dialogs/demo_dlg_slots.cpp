// Selecting and deleting program slots, for the slot list and the uploads.
#include "demo_dlg.h"

void CDemoDlg::SelectProg(int slot) {
  RunCommand([slot] { return KT_SelectProg(slot); });
}

void CDemoDlg::DeleteProg(int slot) {
  RunCommand([slot] { return KT_DeleteProg(slot); });
}
