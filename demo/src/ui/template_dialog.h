// A modal dialog built from a dialog template of the resource set in use. The controls are
// created when the dialog is created (DoModal or Create), then OnInitDialog runs; when it
// returns true the first control with a tab stop gets the focus. The buttons with the IDs
// IDOK and IDCANCEL end the dialog through OnOK and OnCancel.
#ifndef DEMO_UI_TEMPLATE_DIALOG_H
#define DEMO_UI_TEMPLATE_DIALOG_H

#include <QDialog>
#include <vector>

#include "dialog_builder.h"

class CTemplateDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CTemplateDialog(int templateId, QWidget* parent = nullptr);

  // Creates the dialog, initialises it and runs it modally; QDialog::Accepted or Rejected.
  int DoModal();
  // Creates and initialises the dialog without showing it. Does nothing the second time.
  void Create();
  [[nodiscard]] bool IsCreated() const { return m_created; }
  [[nodiscard]] int TemplateId() const { return m_templateId; }

  // The control with this ID, or null.
  [[nodiscard]] QWidget* GetDlgItem(int id) const;
  template <class T>
  [[nodiscard]] T* DlgItem(int id) const {
    return qobject_cast<T*>(GetDlgItem(id));
  }
  [[nodiscard]] QString GetDlgItemText(int id) const;
  void SetDlgItemText(int id, const QString& text);
  // Check state of a check box or radio button; Qt::Unchecked for anything else.
  [[nodiscard]] Qt::CheckState IsDlgButtonChecked(int id) const;
  // Sets a check box or radio button. A radio button can also be unchecked, leaving its
  // group without a checked button.
  void CheckDlgButton(int id, Qt::CheckState state);
  // The controls in template order.
  [[nodiscard]] const std::vector<BuiltControl>& Controls() const { return m_controls; }

 protected:
  // Runs once the controls exist; true gives the focus to the first tab stop.
  virtual bool OnInitDialog() { return true; }
  virtual void OnOK() { accept(); }
  virtual void OnCancel() { reject(); }

 private:
  int m_templateId;
  bool m_created = false;
  std::vector<BuiltControl> m_controls;
};

#endif  // DEMO_UI_TEMPLATE_DIALOG_H
