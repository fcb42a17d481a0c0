/*
 * Splits a filter string at its bars and rebuilds each pair as one name filter, stopping where the
 * list closes.
 */
#include "file_filter.h"

#include <QRegularExpression>

QStringList ParseFileFilter(const QString& filter) {
  static const QRegularExpression kTrailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  QStringList result;
  const QStringList parts = filter.split(QLatin1Char('|'));
  // A last description without a partner is ignored. "Text (*.txt)|*.txt;*.log||" splits into four
  // parts, gives "Text (*.txt *.log)" and stops at the empty third part.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i].trimmed();
    if (description.isEmpty()) {
      break;  // an empty entry closes the list, as "||" does
    }
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'))) {
      const QString trimmed = pattern.trimmed();
      if (!trimmed.isEmpty()) {
        patterns.append(trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
      }
    }
    if (patterns.isEmpty()) {
      break;  // so do empty patterns
    }
    description.remove(kTrailingPatterns);
    result.append(description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                  QLatin1Char(')'));
  }
  return result;
}
