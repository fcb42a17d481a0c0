// A horizontal slider with tick marks at chosen positions. Marks can only stand inside the
// slider's range; both ends always carry a mark when the slider shows marks at all.
#ifndef DEMO_UI_TICK_SLIDER_H
#define DEMO_UI_TICK_SLIDER_H

#include <QSlider>
#include <vector>

class CTickSlider : public QSlider {
  Q_OBJECT

 public:
  explicit CTickSlider(QWidget* parent = nullptr);

  // Adds a mark at `position`; refuses (false) a position outside the range.
  bool SetTic(int position);
  void ClearTics();
  // The marks drawn: the chosen ones and both ends, ascending, when the slider shows marks.
  [[nodiscard]] std::vector<int> Tics() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<int> m_tics;
};

#endif  // DEMO_UI_TICK_SLIDER_H
