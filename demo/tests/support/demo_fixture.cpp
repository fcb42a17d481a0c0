#include "demo_fixture.h"

#include <QCoreApplication>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "ui/resources.h"
#include "ui/user_message.h"

void UseLanguage(bool german) {
  res::SetLanguage(german ? res::Language::German : res::Language::English);
}

void UseEnglish() {
  UseLanguage(false);
  KT_ErrorMsg(0, KT_LANG_ENGLISH);
}

bool ReleasePort() {
  const int closed = KT_Close();
  return closed == 0 || closed == KT_ERR_PORT;
}

ScopedEnv::ScopedEnv(const char* name, const QByteArray& value) : m_name(name) {
  if (qEnvironmentVariableIsSet(name)) {
    m_old = qgetenv(name);
  }
  qputenv(name, value);
}

ScopedEnv::~ScopedEnv() {
  if (m_old) {
    qputenv(m_name.constData(), *m_old);
  } else {
    qunsetenv(m_name.constData());
  }
}

std::shared_ptr<ModalSeen> StartDialog(CDemoDlg& dialog, int portIndex, bool accept) {
  auto seen = AnswerPortDialog(portIndex, accept);
  dialog.Create();
  dialog.show();
  // The connection routine runs to its end inside the event processing that shows the
  // port dialog, so once the dialog has been seen the routine is done.
  if (!QTest::qWaitFor([&seen] { return seen->shown; }, 10000)) {
    qWarning("the port dialog did not open");
  }
  return seen;
}

void CreateWithoutConnecting(CDemoDlg& dialog) {
  dialog.Create();
  // Create() posts the event that would start the connection; dropping it before the event loop
  // runs keeps the port dialog away.
  QCoreApplication::removePostedEvents(&dialog, CUserMessageEvent::EventType());
}

SimulatedDemo::SimulatedDemo(ktsim::Faults faults)
    : server(faults),
      port("KT47200M_COM1", QByteArray::fromStdString(server.path())),
      dialog(nullptr, &prompts) {
  // A stopped transmission clock: a stored program stays on air as long as a test looks at
  // it, however slowly a loaded machine runs the test; nothing hands over to a next slot.
  server.withGenerator(
      [](ktsim::Generator& g) { g.setClock(std::make_shared<const ktsim::SimClock>(0.0)); });
}

SimulatedDemo::~SimulatedDemo() {
  dialog.done(QDialog::Rejected);
  KT_Close();
}

bool SimulatedDemo::Connect() {
  const auto seen = StartDialog(dialog, 0, true);
  return seen->shown;
}
