// Conversion of dialog units to pixels. The horizontal base unit is the dialog font's
// average character width, the vertical one its height; a dialog unit is a quarter of the
// first and an eighth of the second.
#ifndef DEMO_UI_DIALOG_UNITS_H
#define DEMO_UI_DIALOG_UNITS_H

#include <QFont>
#include <QRect>

#include "dialog_template.h"

struct BaseUnits {
  int x = 0;  // pixels per 4 horizontal dialog units
  int y = 0;  // pixels per 8 vertical dialog units
};

// Base units of a font: x is the average width of the 52 letters A to Z and a to z,
// rounded; y is the font's height.
BaseUnits BaseUnitsOf(const QFont& font);

// number * numerator / denominator, rounded half away from zero, in 64-bit arithmetic.
int MulDiv(int number, int numerator, int denominator);

// A rectangle in dialog units as pixels.
QRect MapDialogRect(const BaseUnits& units, const res::DialogRect& rect);

// The font a template names, at its point size.
QFont DialogFont(const char* face, int pointSize);

#endif  // DEMO_UI_DIALOG_UNITS_H
