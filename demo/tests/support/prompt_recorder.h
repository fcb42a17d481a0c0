// Stands in for message boxes and file dialogs: records what the program asks and answers
// from a script. A box can be held "open" for a while, running the event loop as a real
// modal box does, so that timer events arrive behind it.
#ifndef DEMO_TESTS_SUPPORT_PROMPT_RECORDER_H
#define DEMO_TESTS_SUPPORT_PROMPT_RECORDER_H

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "ui/user_prompts.h"

class CPromptRecorder final : public CUserPrompts {
 public:
  struct Message {
    QString text;
    QString caption;
    Icon icon;
    Buttons buttons;
  };

  Answer MessageBox(QWidget* owner, const QString& text, const QString& caption, Icon icon,
                    Buttons buttons) override;
  std::optional<QString> OpenFileName(QWidget* owner, const OpenFileRequest& request) override;

  // Answers of the next message boxes, in order; OK once the script runs out.
  void ScriptAnswers(std::initializer_list<Answer> answers);
  // Paths of the next file dialogs (a null string: cancelled); cancelled once the script
  // runs out.
  void ScriptFiles(const QStringList& files);
  // How long each message box stays open, running the event loop.
  void HoldOpenFor(int milliseconds) { m_holdMs = milliseconds; }

  [[nodiscard]] const std::vector<Message>& Messages() const { return m_messages; }
  [[nodiscard]] const std::vector<OpenFileRequest>& FileRequests() const { return m_files; }
  void Clear();

 private:
  std::vector<Message> m_messages;
  std::vector<OpenFileRequest> m_files;
  std::deque<Answer> m_answers;
  QStringList m_fileAnswers;
  int m_holdMs = 0;
};

#endif  // DEMO_TESTS_SUPPORT_PROMPT_RECORDER_H
