// A three-state check box whose clicks go from unchecked to checked to indeterminate and
// back to unchecked.
#ifndef DEMO_UI_TRISTATE_CHECK_BOX_H
#define DEMO_UI_TRISTATE_CHECK_BOX_H

#include <QCheckBox>

class CTriStateCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit CTriStateCheckBox(QWidget* parent = nullptr);

 protected:
  void nextCheckState() override;
};

#endif  // DEMO_UI_TRISTATE_CHECK_BOX_H
