/*
 * Measures a font and scales dialog rectangles by the result, with one rounding rule for positions
 * and sizes.
 */
#include "dialog_units.h"

#include <QFontMetrics>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

BaseUnits BaseUnitsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  // The average width of the 52 letters, rounded to whole pixels.
  const int width = metrics.horizontalAdvance(kLetters);
  // Dividing by 26 gives twice the average, and adding 1 before halving rounds it: 338 pixels give
  // 13, then 7 for an average of 6.5.
  return BaseUnits{(width / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) {
    return 0;
  }
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  // Rounds on magnitudes and puts the sign back last: 5 * 7 / 4 is (35 + 2) / 4 = 9, and -5 gives
  // -9.
  const std::int64_t half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect MapDialogRect(const BaseUnits& units, const res::DialogRect& rect) {
  // Position and size are rounded separately, so adjoining rectangles can differ by a pixel.
  return {MulDiv(rect.x, units.x, 4), MulDiv(rect.y, units.y, 8), MulDiv(rect.cx, units.x, 4),
          MulDiv(rect.cy, units.y, 8)};
}

QFont DialogFont(const char* face, int pointSize) {
  QFont font;
  // The named face first; where it is missing, a plain sans-serif face of the system.
  font.setFamilies({QString::fromUtf8(face), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  font.setPointSize(pointSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}
