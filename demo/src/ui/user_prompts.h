// The one place where the program asks the user something outside its own dialogs: message
// boxes and the open-file dialog. Dialogs call it through this interface; the program uses
// CDialogPrompts, tests put a recorder with scripted answers in its place.
#ifndef DEMO_UI_USER_PROMPTS_H
#define DEMO_UI_USER_PROMPTS_H

#include <QString>
#include <optional>

class QWidget;

class CUserPrompts {
 public:
  enum class Icon { Information, Warning, Stop };
  enum class Buttons { Ok, OkCancel };
  enum class Answer { Ok, Cancel };

  struct OpenFileRequest {
    QString title;
    // Pairs of description and patterns: "description|*.a; *.b|description|*.*||".
    QString filter;
    // Preselected file (and with it the folder); empty for the default folder.
    QString initialFile;
  };

  CUserPrompts() = default;
  CUserPrompts(const CUserPrompts&) = delete;
  CUserPrompts& operator=(const CUserPrompts&) = delete;
  virtual ~CUserPrompts() = default;

  // A modal message box over `owner`; Cancel also when it is closed any other way than OK.
  virtual Answer MessageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon,
                            Buttons buttons) = 0;
  // A modal open-file dialog that accepts existing files only; the path chosen, or nothing
  // when the user leaves it without OK.
  virtual std::optional<QString> OpenFileName(QWidget* owner, const OpenFileRequest& request) = 0;
};

// Message boxes and file dialogs of the toolkit, each run in its own event loop.
class CDialogPrompts final : public CUserPrompts {
 public:
  Answer MessageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon,
                    Buttons buttons) override;
  std::optional<QString> OpenFileName(QWidget* owner, const OpenFileRequest& request) override;
};

// The program's prompts, used when a dialog is given none.
CUserPrompts& DefaultPrompts();

#endif  // DEMO_UI_USER_PROMPTS_H
