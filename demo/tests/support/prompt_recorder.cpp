/*
 * Logs each request first and then answers from the front of a queue, so a message is already in
 * the log while its box is held open. An empty queue gives OK for a message box and cancelled for
 * a file dialog.
 */
#include "prompt_recorder.h"

#include <QTest>

CUserPrompts::Answer CPromptRecorder::MessageBox(QWidget* /*owner*/, const QString& text,
                                                 const QString& caption, Icon icon,
                                                 Buttons buttons) {
  m_messages.push_back({text, caption, icon, buttons});
  if (m_holdMs > 0) {
    QTest::qWait(m_holdMs);
  }
  if (m_answers.empty()) {
    return Answer::Ok;
  }
  const Answer answer = m_answers.front();
  m_answers.pop_front();
  return answer;
}

std::optional<QString> CPromptRecorder::OpenFileName(QWidget* /*owner*/,
                                                     const OpenFileRequest& request) {
  m_files.push_back(request);
  if (m_fileAnswers.isEmpty()) {
    return std::nullopt;
  }
  const QString path = m_fileAnswers.takeFirst();
  // Null means cancelled; an empty but non-null path is passed on.
  if (path.isNull()) {
    return std::nullopt;
  }
  return path;
}

void CPromptRecorder::ScriptAnswers(std::initializer_list<Answer> answers) {
  m_answers.assign(answers.begin(), answers.end());
}

void CPromptRecorder::ScriptFiles(const QStringList& files) {
  m_fileAnswers = files;
}

// The hold time is not reset.
void CPromptRecorder::Clear() {
  m_messages.clear();
  m_files.clear();
  m_answers.clear();
  m_fileAnswers.clear();
}
