/*
 * Draws a picture from the top left corner and turns a left press and release inside the control
 * into one click signal.
 */
#include "picture_ctrl.h"

#include <QMouseEvent>

CPictureCtrl::CPictureCtrl(QWidget* parent) : QLabel(parent) {
  setScaledContents(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CPictureCtrl::GrowToPicture() {
  const QPixmap shown = pixmap();
  if (!shown.isNull()) {
    resize(size().expandedTo(shown.deviceIndependentSize().toSize()));
  }
}

void CPictureCtrl::mousePressEvent(QMouseEvent* event) {
  m_pressed = m_notify && event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void CPictureCtrl::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing the button outside the control cancels the click.
  const bool click = m_pressed && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  m_pressed = false;
  QLabel::mouseReleaseEvent(event);
  // Emitted last, when no press is pending any more.
  if (click) {
    emit Clicked();
  }
}
