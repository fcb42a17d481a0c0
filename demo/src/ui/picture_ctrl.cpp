#include "picture_ctrl.h"

#include <QMouseEvent>

CPictureCtrl::CPictureCtrl(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
}

void CPictureCtrl::mousePressEvent(QMouseEvent* event) {
  m_pressed = m_notify && event->button() == Qt::LeftButton;
  QLabel::mousePressEvent(event);
}

void CPictureCtrl::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = m_pressed && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  m_pressed = false;
  QLabel::mouseReleaseEvent(event);
  if (click) {
    emit clicked();
  }
}
