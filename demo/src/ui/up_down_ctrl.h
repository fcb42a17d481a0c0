// Up-down arrows beside an edit field (the buddy). Each step takes the number the buddy
// shows (or the last position when it shows none), moves it by one within the range,
// wrapping from one end to the other when asked to, and writes it back into the buddy.
#ifndef DEMO_UI_UP_DOWN_CTRL_H
#define DEMO_UI_UP_DOWN_CTRL_H

#include <QWidget>

class QLineEdit;
class QToolButton;

class CUpDownCtrl : public QWidget {
  Q_OBJECT

 public:
  explicit CUpDownCtrl(QWidget* parent = nullptr);

  // The buddy shows the position; with `arrowKeys`, Up and Down in it step too.
  void SetBuddy(QLineEdit* buddy, bool arrowKeys);
  [[nodiscard]] QLineEdit* Buddy() const { return m_buddy; }
  void SetRange(int lower, int upper);
  [[nodiscard]] int Lower() const { return m_lower; }
  [[nodiscard]] int Upper() const { return m_upper; }
  void SetWrap(bool wrap) { m_wrap = wrap; }
  // The position, read from the buddy when it shows a number in range.
  [[nodiscard]] int Pos() const;
  void SetPos(int position);
  // One step up (+1) or down (-1), as a click on an arrow does.
  void Step(int delta);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* m_buddy = nullptr;
  QToolButton* m_up = nullptr;
  QToolButton* m_down = nullptr;
  int m_lower = 0;
  int m_upper = 100;
  int m_pos = 0;
  bool m_wrap = false;
  bool m_arrowKeys = false;
};

#endif  // DEMO_UI_UP_DOWN_CTRL_H
