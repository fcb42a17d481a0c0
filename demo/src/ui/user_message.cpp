/*
 * Wraps two numbers in an event whose type is registered once, on first use, and queues it for a
 * receiver.
 */
#include "user_message.h"

#include <QCoreApplication>

CUserMessageEvent::CUserMessageEvent(quintptr wParam, qintptr lParam)
    : QEvent(EventType()), m_wParam(wParam), m_lParam(lParam) {}

QEvent::Type CUserMessageEvent::EventType() {
  static const auto kType = static_cast<QEvent::Type>(QEvent::registerEventType());
  return kType;
}

void PostUserMessage(QObject* receiver, quintptr wParam, qintptr lParam) {
  // postEvent takes ownership, so the event must be on the heap and is not deleted here.
  QCoreApplication::postEvent(receiver, new CUserMessageEvent(wParam, lParam));
}
