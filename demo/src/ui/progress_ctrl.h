// A progress bar that shows nothing in its groove at its minimum: some styles draw a sliver
// of the bar even then, which would make an idle activity bar look busy.
#ifndef DEMO_UI_PROGRESS_CTRL_H
#define DEMO_UI_PROGRESS_CTRL_H

#include <QProgressBar>

class CProgressCtrl : public QProgressBar {
  Q_OBJECT

 public:
  explicit CProgressCtrl(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

#endif  // DEMO_UI_PROGRESS_CTRL_H
