/*
 * Draws a horizontal slider whose tick marks are single values kept in m_tics instead of a regular
 * interval. SetTic and ClearTics change that list and request a repaint; paintEvent draws groove
 * and thumb, then turns the values from Tics into vertical lines. Tics works out the marks afresh
 * on each call, so they follow later changes of the range or tick position.
 */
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
  // A repeated position is accepted but not stored twice.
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
    // The range may have shrunk since SetTic accepted this value; the mark stays stored and shows
    // again if the range widens.
    if (tic >= minimum() && tic <= maximum()) {
      tics.push_back(tic);
    }
  }
  std::sort(tics.begin(), tics.end());
  // unique drops only neighbouring duplicates, hence the sort first. This removes a chosen mark
  // that equals an end.
  tics.erase(std::unique(tics.begin(), tics.end()), tics.end());
  return tics;
}

void CTickSlider::SetThumbPointsUp(bool up) {
  m_thumbUp = up;
  update();
}

void CTickSlider::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  QStyleOptionSlider option;
  initStyleOption(&option);
  // The style draws the groove and (unless it points up) the handle; the marks are ours, at
  // the chosen positions.
  option.subControls =
      m_thumbUp ? QStyle::SC_SliderGroove : QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
  if (m_thumbUp) {
    PaintThumbPointingUp(painter, style()->subControlRect(QStyle::CC_Slider, &option,
                                                          QStyle::SC_SliderHandle, this));
  }
  if (tickPosition() == QSlider::NoTicks) {
    return;
  }
  const QRect handle =
      style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
  // The thumb's centre stays half a thumb away from either edge, so the marks spread over the
  // width less one thumb.
  const int span = width() - handle.width();
  const int offset = handle.width() / 2;
  const int length =
      std::max(3, style()->pixelMetric(QStyle::PM_SliderTickmarkOffset, &option, this));
  const int top = handle.bottom() + 1;
  painter.setPen(palette().color(QPalette::WindowText));
  for (const int tic : Tics()) {
    // For the range 875 to 1080, a width of 216 and an 11-pixel thumb, span is 205 and offset 5,
    // so the mark for 880 stands at x = 5 + 5 = 10.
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

// A five-sided thumb: straight sides and bottom, a point at the top centre; lit from the top
// left like a raised button.
void CTickSlider::PaintThumbPointingUp(QPainter& painter, const QRect& handle) const {
  const int left = handle.left();
  const int right = handle.right();
  const int bottom = handle.bottom();
  const int middle = handle.center().x();
  // Half the thumb's width below the tip, which gives slopes of 45 degrees: with left 0, right 10
  // and top 0 the shoulder is at y = 5.
  const int shoulder = handle.top() + (right - left) / 2;
  const QPolygon outline({QPoint(left, bottom), QPoint(left, shoulder),
                          QPoint(middle, handle.top()), QPoint(right, shoulder),
                          QPoint(right, bottom)});
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Filled without an outline; the light and dark lines below draw the edges, the dark one last so
  // that it covers the tip they share.
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette().color(hasFocus() ? QPalette::Midlight : QPalette::Button));
  painter.drawPolygon(outline);
  painter.setPen(palette().color(QPalette::Light));
  painter.drawPolyline(
      QPolygon({QPoint(left, bottom - 1), QPoint(left, shoulder), QPoint(middle, handle.top())}));
  painter.setPen(palette().color(QPalette::Shadow));
  painter.drawPolyline(QPolygon({QPoint(middle, handle.top()), QPoint(right, shoulder),
                                 QPoint(right, bottom), QPoint(left, bottom)}));
  painter.restore();
}
