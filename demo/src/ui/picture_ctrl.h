// A picture: a bitmap resource drawn at its own size from the top left corner of the
// control's place, never stretched; it can report clicks.
#ifndef DEMO_UI_PICTURE_CTRL_H
#define DEMO_UI_PICTURE_CTRL_H

#include <QLabel>

class CPictureCtrl : public QLabel {
  Q_OBJECT

 public:
  explicit CPictureCtrl(QWidget* parent = nullptr);

  void SetNotify(bool notify) { m_notify = notify; }
  // Grows the control where its picture is wider or taller than its place, so that the
  // picture shows whole, as bitmap controls of the dialog's templates do; never shrinks it.
  void GrowToPicture();

 signals:
  // A left click on the picture, when it reports clicks.
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool m_notify = false;
  bool m_pressed = false;
};

#endif  // DEMO_UI_PICTURE_CTRL_H
