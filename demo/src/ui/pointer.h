// Sets the mouse pointer for the whole program the way a dialog program sets it around a
// blocking call: the shape shows at once and stays while the program handles no input;
// once input is handled again, the next mouse movement brings back the pointer that the
// widget under the mouse normally shows. Nothing has to be undone afterwards.
#ifndef DEMO_UI_POINTER_H
#define DEMO_UI_POINTER_H

#include <QCursor>
#include <functional>

void SetPointer(const QCursor& cursor);

// Tests watch the pointer changes through this hook; an empty function removes it.
using PointerObserver = std::function<void(const QCursor& cursor)>;
void SetPointerObserver(PointerObserver observer);

#endif  // DEMO_UI_POINTER_H
