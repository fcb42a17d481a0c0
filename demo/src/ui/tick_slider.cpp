#include "tick_slider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

CTickSlider::CTickSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

bool CTickSlider::SetTic(int position) {
  if (position < minimum() || position > maximum()) {
    return false;
  }
  if (std::find(m_tics.begin(), m_tics.end(), position) == m_tics.end()) {
    m_tics.push_back(position);
    update();
  }
  return true;
}

void CTickSlider::ClearTics() {
  m_tics.clear();
  update();
}

std::vector<int> CTickSlider::Tics() const {
  std::vector<int> tics;
  if (tickPosition() == QSlider::NoTicks) {
    return tics;
  }
  tics.push_back(minimum());
  tics.push_back(maximum());
  for (const int tic : m_tics) {
    if (tic >= minimum() && tic <= maximum()) {
      tics.push_back(tic);
    }
  }
  std::sort(tics.begin(), tics.end());
  tics.erase(std::unique(tics.begin(), tics.end()), tics.end());
  return tics;
}

void CTickSlider::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  // The style draws groove and handle; the marks are ours, at the chosen positions.
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  if (tickPosition() == QSlider::NoTicks) {
    return;
  }
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  const int span = width() - handle.width();
  const int offset = handle.width() / 2;
  const int length =
      std::max(3, style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this));
  const int top = handle.bottom() + 1;
  painter.setPen(palette().color(QPalette::WindowText));
  for (const int tic : Tics()) {
    const int x = offset + QStyle::sliderPositionFromValue(minimum(), maximum(), tic, span,
                                                           option.upsideDown);
    if (tickPosition() & QSlider::TicksBelow) {
      painter.drawLine(x, top, x, std::min(height() - 1, top + length));
    }
    if (tickPosition() & QSlider::TicksAbove) {
      const int bottom = handle.top() - 1;
      painter.drawLine(x, std::max(0, bottom - length), x, bottom);
    }
  }
}
