// Creates the controls of a dialog template in a dialog: each control at its place in
// pixels (from the dialog font's base units), with its text, style, mnemonic and tab
// order, carrying its resource ID as the property "ctrlId" and as its object name (so
// findChild<QWidget*>("1003") finds control 1003).
#ifndef DEMO_UI_DIALOG_BUILDER_H
#define DEMO_UI_DIALOG_BUILDER_H

#include <QString>
#include <vector>

#include "dialog_template.h"

class QDialog;
class QFontMetrics;
class QWidget;

inline constexpr char kControlIdProperty[] = "ctrlId";

struct BuiltControl {
  int id;
  res::ControlKind kind;
  QWidget* widget;
};

// Builds the template's controls in `dialog`, in template order, and sets the dialog's
// caption, font, fixed size and window frame.
std::vector<BuiltControl> BuildDialog(QDialog& dialog, const res::DialogTemplate& dialogTemplate,
                                      res::Language language);

// The resource ID a control carries; IDC_STATIC (-1) for anything else.
int ControlId(const QWidget* widget);

// Breaks a caption at blanks so that no line is wider than `width` pixels (the "&" of a
// mnemonic takes no room). Existing line breaks stay.
QString WrapCaption(const QString& text, const QFontMetrics& metrics, int width);

#endif  // DEMO_UI_DIALOG_BUILDER_H
