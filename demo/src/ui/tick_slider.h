// A horizontal slider with tick marks at chosen positions. Marks can only stand inside the
// slider's range; both ends always carry a mark when the slider shows marks at all. A slider
// without marks can have a thumb that points up.
#ifndef DEMO_UI_TICK_SLIDER_H
#define DEMO_UI_TICK_SLIDER_H

#include <QSlider>
#include <vector>

class QPainter;

class CTickSlider : public QSlider {
  Q_OBJECT

 public:
  explicit CTickSlider(QWidget* parent = nullptr);

  // Adds a mark at `position`; refuses (false) a position outside the range.
  bool SetTic(int position);
  void ClearTics();
  // The marks drawn: the chosen ones and both ends, ascending, when the slider shows marks.
  [[nodiscard]] std::vector<int> Tics() const;
  // A thumb with a point at its top, as a slider with marks above has; the marks still
  // follow tickPosition() (none for NoTicks).
  void SetThumbPointsUp(bool up);
  [[nodiscard]] bool ThumbPointsUp() const { return m_thumbUp; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void PaintThumbPointingUp(QPainter& painter, const QRect& handle) const;

  std::vector<int> m_tics;
  bool m_thumbUp = false;
};

#endif  // DEMO_UI_TICK_SLIDER_H
