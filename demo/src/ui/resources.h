// The program's resources: the German or the English set of strings and dialog templates,
// and the icon, pointer and pictures shared by both. The set follows the user's language
// (German for a German locale, English otherwise) unless a language has been chosen
// explicitly, which tests do.
#ifndef DEMO_UI_RESOURCES_H
#define DEMO_UI_RESOURCES_H

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include "dialog_template.h"

namespace res {

// German when the user's locale is German, English otherwise: the tool's choice
// (kt::common::LanguageFromEnvironment).
Language SystemLanguage();
// The set in use: the one chosen last with SetLanguage, else the system's.
Language CurrentLanguage();
void SetLanguage(Language language);

// The string with this ID in the set in use; a null string when there is none.
QString LoadString(int id);
// The template with this ID, or null.
const DialogTemplate* FindDialogTemplate(int id);
// Icon (with all its sizes), pointer and picture resources; null ones for unknown IDs.
QIcon LoadIcon(int id);
QCursor LoadCursor(int id);
QPixmap LoadBitmap(int id);

}  // namespace res

#endif  // DEMO_UI_RESOURCES_H
