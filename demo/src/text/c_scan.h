// Numbers read as the C library's scanning functions read them in the "C" locale: the
// decimal separator is always the point, whatever the user's locale.
#ifndef DEMO_TEXT_C_SCAN_H
#define DEMO_TEXT_C_SCAN_H

#include <QString>
#include <optional>

// Reads a floating-point number from the start of `text` as the format "%lf" reads it:
// leading white space is skipped and reading ends at the first character that cannot
// continue the number ("98,5" reads 98). Nothing when the text does not begin with one.
std::optional<double> ScanDouble(const QString& text);

#endif  // DEMO_TEXT_C_SCAN_H
