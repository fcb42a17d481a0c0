// A message a window posts to itself, with two numbers as arguments: the counterpart of a
// posted WM_USER message. It is delivered once the event loop runs again.
#ifndef DEMO_UI_USER_MESSAGE_H
#define DEMO_UI_USER_MESSAGE_H

#include <QEvent>
#include <QtGlobal>

class CUserMessageEvent : public QEvent {
 public:
  CUserMessageEvent(quintptr wParam, qintptr lParam);

  static QEvent::Type EventType();
  [[nodiscard]] quintptr WParam() const { return m_wParam; }
  [[nodiscard]] qintptr LParam() const { return m_lParam; }

 private:
  quintptr m_wParam;
  qintptr m_lParam;
};

// Queues the message for `receiver`.
void PostUserMessage(QObject* receiver, quintptr wParam, qintptr lParam);

#endif  // DEMO_UI_USER_MESSAGE_H
