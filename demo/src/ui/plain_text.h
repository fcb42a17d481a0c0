// Texts shown as written. Qt guesses the format of a tool tip from its text, so a file name
// or device such as "a<u>bc" would be shown as markup; these keep such texts plain.
#ifndef DEMO_UI_PLAIN_TEXT_H
#define DEMO_UI_PLAIN_TEXT_H

#include <QString>

// A tool tip that shows `text` literally, whatever it contains.
QString PlainToolTip(const QString& text);

#endif  // DEMO_UI_PLAIN_TEXT_H
