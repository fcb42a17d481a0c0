// The main dialog opens the program slot list.
#include "demo_dlg.h"
#include "slot_list_dlg.h"

// The library may have to list the directory from the generator first; that happens
// without the busy pointer. The list shows the library's own table and the program that the
// last status refresh found on air.
void CDemoDlg::OnSlotList() {
  sKT_ProgSlot* directory = nullptr;
  const int result = KT_GetProgList(&directory);
  if (result != 0) {
    ShowLibraryError(result);
    return;
  }
  CSlotListDlg list(this);
  list.SetList(directory, m_state.prog);
  list.DoModal();
}
