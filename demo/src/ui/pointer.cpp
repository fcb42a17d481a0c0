/*
 * Lays a pointer shape over the whole application and lifts it at the first mouse move. SetPointer
 * tells the observer, then passes the shape to a single hold object, which filters the
 * application's events until that move arrives.
 */
#include "pointer.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace {

// Holds the program-wide pointer until the mouse moves. It lives as long as the application.
class CPointerHold : public QObject {
 public:
  explicit CPointerHold(QObject* parent) : QObject(parent) {}

  void Show(const QCursor& cursor) {
    // Override cursors stack, and only one restore follows, so a shape already held is exchanged
    // instead of pushed again.
    if (m_active) {
      QApplication::changeOverrideCursor(cursor);
      return;
    }
    QApplication::setOverrideCursor(cursor);
    qApp->installEventFilter(this);
    m_active = true;
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (m_active && event->type() == QEvent::MouseMove) {
      m_active = false;
      qApp->removeEventFilter(this);
      QApplication::restoreOverrideCursor();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool m_active = false;
};

CPointerHold* Hold() {
  static QPointer<CPointerHold> hold;
  // The application owns the object; the QPointer turns null when it is destroyed.
  if (hold.isNull() && qApp != nullptr) {
    hold = new CPointerHold(qApp);
  }
  return hold.data();
}

PointerObserver& Observer() {
  static PointerObserver observer;
  return observer;
}

}  // namespace

void SetPointer(const QCursor& cursor) {
  if (Observer()) {
    Observer()(cursor);
  }
  if (CPointerHold* hold = Hold()) {
    hold->Show(cursor);
  }
}

void SetPointerObserver(PointerObserver observer) {
  Observer() = std::move(observer);
}
