#include "plain_text.h"

#include <QTextDocument>

QString PlainToolTip(const QString& text) {
  // A text that cannot be taken for markup is shown as it is; any other is escaped into
  // markup that shows it literally.
  if (!Qt::mightBeRichText(text)) {
    return text;
  }
  return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}
