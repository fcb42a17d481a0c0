#include "c_scan.h"

#include <QByteArray>
#include <clocale>
#include <cstdlib>

namespace {

// The "C" locale for the whole program. The platform hands out its built-in one here; it
// is null only if it could not be made, and then nothing is read.
locale_t CLocale() {
  static const locale_t kLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return kLocale;
}

}  // namespace

std::optional<double> ScanDouble(const QString& text) {
  const locale_t locale = CLocale();
  if (locale == static_cast<locale_t>(nullptr)) {
    return std::nullopt;
  }
  // "%lf" reads exactly what strtod reads; only the locale has to be the C one.
  const QByteArray bytes = text.toUtf8();
  char* end = nullptr;
  const double value = strtod_l(bytes.constData(), &end, locale);
  if (end == bytes.constData()) {
    return std::nullopt;
  }
  return value;
}
