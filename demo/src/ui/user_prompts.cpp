/*
 * Translates the interface's requests into modal Qt dialogs and reduces the outcome to an answer
 * or a path. Both methods block the caller until the dialog closes, while its nested event loop
 * goes on delivering other events.
 */
#include "user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>

#include "file_filter.h"

namespace {

QMessageBox::Icon BoxIcon(CUserPrompts::Icon icon) {
  switch (icon) {
    case CUserPrompts::Icon::Information:
      return QMessageBox::Information;
    case CUserPrompts::Icon::Warning:
      return QMessageBox::Warning;
    case CUserPrompts::Icon::Stop:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

CUserPrompts::Answer CDialogPrompts::MessageBox(QWidget* owner, const QString& text,
                                                const QString& caption, Icon icon,
                                                Buttons buttons) {
  QMessageBox box(
      BoxIcon(icon), caption, text,
      buttons == Buttons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
      owner);
  // The texts carry file names and the system's messages: shown as written, never as markup.
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::Ok);
  // Escape and the window's close button count as this button. A box with OK alone therefore
  // answers Ok however the user closes it.
  box.setEscapeButton(buttons == Buttons::OkCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<QString> CDialogPrompts::OpenFileName(QWidget* owner,
                                                    const OpenFileRequest& request) {
  QFileDialog dialog(owner, request.title);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  const QStringList filters = ParseFileFilter(request.filter);
  // When no filters were parsed, the dialog keeps its own default.
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
  }
  if (!request.initialFile.isEmpty()) {
    dialog.selectFile(request.initialFile);
  }
  // The second test guards the call of first() below, which needs a list that is not empty.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog.selectedFiles().first();
}

CUserPrompts& DefaultPrompts() {
  // Built on the first call and shared by later ones; callers get a reference and must not delete
  // it.
  static CDialogPrompts prompts;
  return prompts;
}
