/*
 * Steps a number up or down through two arrow buttons or the buddy's arrow keys. Both routes end
 * in Step, which reads the position with Pos, applies the range and stores the result with SetPos.
 * A valid number in the buddy takes precedence over m_pos, so what the user typed is the base of
 * the next step.
 */
#include "up_down_ctrl.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setAutoRepeat(true);
  // Leaves the input focus where it is, such as in the edit field, when an arrow is clicked.
  button->setFocusPolicy(Qt::NoFocus);
  button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return button;
}

}  // namespace

CUpDownCtrl::CUpDownCtrl(QWidget* parent)
    : QWidget(parent), m_up(MakeArrow(Qt::UpArrow, this)), m_down(MakeArrow(Qt::DownArrow, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_up);
  layout->addWidget(m_down);
  connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
  connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CUpDownCtrl::SetBuddy(QLineEdit* buddy, bool arrowKeys) {
  if (m_buddy != nullptr) {
    m_buddy->removeEventFilter(this);
  }
  m_buddy = buddy;
  m_arrowKeys = arrowKeys;
  if (m_buddy != nullptr && m_arrowKeys) {
    m_buddy->installEventFilter(this);
  }
}

void CUpDownCtrl::SetRange(int lower, int upper) {
  // Limits given in reverse are swapped, since std::clamp needs the lower one first. The buddy's
  // text is left as it is.
  m_lower = std::min(lower, upper);
  m_upper = std::max(lower, upper);
  m_pos = std::clamp(m_pos, m_lower, m_upper);
}

int CUpDownCtrl::Pos() const {
  if (m_buddy != nullptr) {
    bool ok = false;
    const int shown = m_buddy->text().trimmed().toInt(&ok);
    if (ok && shown >= m_lower && shown <= m_upper) {
      return shown;
    }
  }
  return m_pos;
}

void CUpDownCtrl::SetPos(int position) {
  m_pos = std::clamp(position, m_lower, m_upper);
  if (m_buddy != nullptr) {
    m_buddy->setText(QString::number(m_pos));
  }
}

void CUpDownCtrl::Step(int delta) {
  int next = Pos() + delta;
  if (next > m_upper) {
    // With the range 0 to 63, a step up from 63 gives 64, which becomes 0 when wrapping and 63
    // otherwise.
    next = m_wrap ? m_lower : m_upper;
  } else if (next < m_lower) {
    next = m_wrap ? m_upper : m_lower;
  }
  SetPos(next);
}

bool CUpDownCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
      Step(key->key() == Qt::Key_Up ? 1 : -1);
      // True stops the key here, so the edit field does not see it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
