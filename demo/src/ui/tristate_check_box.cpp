/*
 * Qt's own tri-state click order reaches partially checked before checked; overriding
 * nextCheckState puts checked first and the partial state second.
 */
#include "tristate_check_box.h"

CTriStateCheckBox::CTriStateCheckBox(QWidget* parent) : QCheckBox(parent) {
  setTristate(true);
}

void CTriStateCheckBox::nextCheckState() {
  switch (checkState()) {
    case Qt::Unchecked:
      setCheckState(Qt::Checked);
      break;
    case Qt::Checked:
      setCheckState(Qt::PartiallyChecked);
      break;
    case Qt::PartiallyChecked:
      setCheckState(Qt::Unchecked);
      break;
  }
}
