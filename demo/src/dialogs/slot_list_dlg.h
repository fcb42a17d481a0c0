// The program slot list: every program stored in the generator with its slot, repetitions,
// follow-on slot, groups and transmission time, as the library's slot directory holds it.
// From it the user selects, deletes or switches off programs through the main dialog.
#ifndef DEMO_DIALOGS_SLOT_LIST_DLG_H
#define DEMO_DIALOGS_SLOT_LIST_DLG_H

#include <optional>

#include "rds_kt47200m.h"
#include "ui/template_dialog.h"

class CDemoDlg;
class QTreeWidget;

class CSlotListDlg : public CTemplateDialog {
  Q_OBJECT

 public:
  // Records in the library's slot directory: at most 63 entries and the terminating record.
  static constexpr int kDirectoryRecords = 64;

  // `owner` selects and deletes the programs; without one the commands do nothing.
  explicit CSlotListDlg(CDemoDlg* owner);

  // The directory to show (the library's table, read in place and never changed here) and
  // the slot that was transmitted when the list opened; its row gets the focus mark.
  void SetList(const sKT_ProgSlot* list, int curProg);
  // Rebuilds every row from the directory; without a directory the list stays as it is.
  // Nothing is selected afterwards.
  void FillList();

  const sKT_ProgSlot* m_pList = nullptr;
  int m_nCurProg = 1;
  QTreeWidget* m_list = nullptr;  // 1201

 protected:
  bool OnInitDialog() override;

  // Select (1208), a double click on a row and Enter: the selected program goes on air.
  void OnSelect();
  // Delete (1209): deletes the selected program without asking and rebuilds the rows.
  void OnDelete();
  // Switch off (1210): no program is transmitted any more.
  void OnSwitchOff();

 private:
  void InsertColumns();
  void AppendRow(const sKT_ProgSlot& record);
  // The slot of the row the user selected last; nothing when no row has been selected
  // since the rows were built.
  [[nodiscard]] std::optional<int> MarkedSlot() const;

  CDemoDlg* m_pOwner;
  int m_nSelectionMark = -1;  // row selected last, -1 none
};

#endif  // DEMO_DIALOGS_SLOT_LIST_DLG_H
