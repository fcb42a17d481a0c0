// The application object. Its start routine runs the main dialog modally; when the dialog
// has ended the program ends.
#ifndef DEMO_DEMO_APP_H
#define DEMO_DEMO_APP_H

#include <QApplication>
#include <QTranslator>

class CDemoApp : public QApplication {
  Q_OBJECT

 public:
  CDemoApp(int& argc, char** argv);

  // Runs the main dialog; returns false, so that no further event loop follows.
  bool InitInstance();

 private:
  // The toolkit's own texts (standard buttons of message boxes and file dialogs) in the
  // language of the program's texts.
  QTranslator m_toolkitTexts;
};

#endif  // DEMO_DEMO_APP_H
