// Answers the program's own modal dialogs while they run: a timer looks for the active modal
// dialog of the wanted class and hands it to a function, which closes it.
#ifndef DEMO_TESTS_SUPPORT_MODAL_ANSWER_H
#define DEMO_TESTS_SUPPORT_MODAL_ANSWER_H

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>
#include <memory>

class CTemplateDialog;

struct ModalSeen {
  bool shown = false;
  QString caption;
  int checkedPort = -2;  // port dialog: index of the button checked when it opened, -1 none
  // Set by a test that no longer wants the dialog answered; the answerer then stops before
  // it can touch a dialog that a later step opens.
  bool withdrawn = false;
};

// Waits (up to `timeoutMs` of wall-clock time) for the next modal dialog of type T and calls
// `answer` with it. The result tells what was seen.
template <class T>
std::shared_ptr<ModalSeen> AnswerNextModal(std::function<void(T&, ModalSeen&)> answer,
                                           int timeoutMs = 10000) {
  auto seen = std::make_shared<ModalSeen>();
  auto* timer = new QTimer(qApp);
  const QDeadlineTimer deadline(timeoutMs);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, seen, answer, deadline] {
    if (seen->withdrawn || deadline.hasExpired()) {
      timer->stop();
      timer->deleteLater();
    } else if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
               dialog != nullptr && dialog->isVisible()) {
      timer->stop();
      timer->deleteLater();
      seen->shown = true;
      seen->caption = dialog->windowTitle();
      answer(*dialog, *seen);
    }
  });
  timer->start();
  return seen;
}

// The port dialog: check button `portIndex` (0 = COM1; -1 leaves the buttons as they are),
// then OK (`accept`) or Cancel.
std::shared_ptr<ModalSeen> AnswerPortDialog(int portIndex, bool accept, int timeoutMs = 10000);
// The About box: closed with OK.
std::shared_ptr<ModalSeen> AnswerAboutBox();

#endif  // DEMO_TESTS_SUPPORT_MODAL_ANSWER_H
