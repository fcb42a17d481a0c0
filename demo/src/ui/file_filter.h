// File type filters written as "description|patterns|description|patterns||" (patterns
// separated by ";") turned into the name filters of the toolkit's file dialog.
#ifndef DEMO_UI_FILE_FILTER_H
#define DEMO_UI_FILE_FILTER_H

#include <QString>
#include <QStringList>

// One entry per pair, "description (pattern pattern)". A description's own trailing
// "(...)" gives way to the real patterns, and "*.*" becomes "*" (every file, also those
// without an extension). The list ends at the first empty description or patterns.
QStringList ParseFileFilter(const QString& filter);

#endif  // DEMO_UI_FILE_FILTER_H
