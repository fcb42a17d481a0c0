// A picture (a bitmap resource scaled to the control's place) that can report clicks.
#ifndef DEMO_UI_PICTURE_CTRL_H
#define DEMO_UI_PICTURE_CTRL_H

#include <QLabel>

class CPictureCtrl : public QLabel {
  Q_OBJECT

 public:
  explicit CPictureCtrl(QWidget* parent = nullptr);

  void SetNotify(bool notify) { m_notify = notify; }

 signals:
  // A left click on the picture, when it reports clicks.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_notify = false;
  bool m_pressed = false;
};

#endif  // DEMO_UI_PICTURE_CTRL_H
