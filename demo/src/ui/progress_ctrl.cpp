/*
 * Paints the usual bar above the minimum and only the style's groove at it, unless text is
 * visible, which the base class has to draw.
 */
#include "progress_ctrl.h"

#include <QStyleOptionProgressBar>
#include <QStylePainter>

CProgressCtrl::CProgressCtrl(QWidget* parent) : QProgressBar(parent) {}

void CProgressCtrl::paintEvent(QPaintEvent* event) {
  if (value() > minimum() || isTextVisible()) {
    QProgressBar::paintEvent(event);
    return;
  }
  // At the minimum only the empty groove.
  QStylePainter painter(this);
  QStyleOptionProgressBar option;
  initStyleOption(&option);
  painter.drawControl(QStyle::CE_ProgressBarGroove, option);
}
