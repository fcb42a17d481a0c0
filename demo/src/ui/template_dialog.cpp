/*
 * Builds a dialog's widgets from its template, then finds them by ID for reading and writing.
 * Create fills m_controls, connects OK and Cancel and runs OnInitDialog, in that order, so an
 * override of OnInitDialog can already use the item methods. Before Create the list is empty:
 * lookups give null, reads give empty or unchecked values and writes do nothing.
 */
#include "template_dialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "resource.h"
#include "resources.h"

CTemplateDialog::CTemplateDialog(int templateId, QWidget* parent)
    : QDialog(parent), m_templateId(templateId) {}

int CTemplateDialog::DoModal() {
  Create();
  return exec();
}

void CTemplateDialog::Create() {
  if (m_created) {
    return;
  }
  // Set before the build, so that a Create call made from inside OnInitDialog returns at once.
  m_created = true;
  const res::DialogTemplate* dialogTemplate = res::FindDialogTemplate(m_templateId);
  if (dialogTemplate != nullptr) {
    m_controls = BuildDialog(*this, *dialogTemplate, res::CurrentLanguage());
  }
  // Null when the template has no such button or was not found; the connection is then left out.
  // The lambda calls a virtual method, so an override decides whether the click closes the dialog.
  if (auto* ok = DlgItem<QAbstractButton>(IDOK)) {
    connect(ok, &QAbstractButton::clicked, this, [this] { OnOK(); });
  }
  if (auto* cancel = DlgItem<QAbstractButton>(IDCANCEL)) {
    connect(cancel, &QAbstractButton::clicked, this, [this] { OnCancel(); });
  }
  if (OnInitDialog()) {
    for (const BuiltControl& control : m_controls) {
      // Disabled controls are passed over, including those OnInitDialog has just disabled.
      if ((control.widget->focusPolicy() & Qt::TabFocus) != 0 && control.widget->isEnabled()) {
        control.widget->setFocus(Qt::TabFocusReason);
        break;
      }
    }
  }
}

QWidget* CTemplateDialog::GetDlgItem(int id) const {
  // Several controls may share IDC_STATIC, so it identifies none of them.
  if (id == IDC_STATIC) {
    return nullptr;
  }
  for (const BuiltControl& control : m_controls) {
    if (control.id == id) {
      return control.widget;
    }
  }
  return nullptr;
}

QString CTemplateDialog::GetDlgItemText(int id) const {
  QWidget* widget = GetDlgItem(id);
  if (const auto* edit = qobject_cast<QLineEdit*>(widget)) {
    return edit->text();
  }
  if (const auto* label = qobject_cast<QLabel*>(widget)) {
    return label->text();
  }
  if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
    return button->text();
  }
  return {};
}

void CTemplateDialog::SetDlgItemText(int id, const QString& text) {
  QWidget* widget = GetDlgItem(id);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  }
}

Qt::CheckState CTemplateDialog::IsDlgButtonChecked(int id) const {
  QWidget* widget = GetDlgItem(id);
  // Asked first because isChecked() is also true for a partially checked box and would hide the
  // third state.
  if (const auto* box = qobject_cast<QCheckBox*>(widget)) {
    return box->checkState();
  }
  if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
    return button->isChecked() ? Qt::Checked : Qt::Unchecked;
  }
  return Qt::Unchecked;
}

void CTemplateDialog::CheckDlgButton(int id, Qt::CheckState state) {
  QWidget* widget = GetDlgItem(id);
  if (auto* box = qobject_cast<QCheckBox*>(widget)) {
    box->setCheckState(state);
    return;
  }
  auto* button = qobject_cast<QAbstractButton*>(widget);
  if (button == nullptr) {
    return;
  }
  // Other buttons have two states, so partially checked counts as checked here.
  const bool checked = state != Qt::Unchecked;
  QButtonGroup* group = button->group();
  if (!checked && group != nullptr && group->exclusive() && button->isChecked()) {
    // An exclusive group keeps its checked button; let go of it for this one change.
    group->setExclusive(false);
    button->setChecked(false);
    group->setExclusive(true);
    return;
  }
  button->setChecked(checked);
}
