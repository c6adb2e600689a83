/*
 * Looks windows up by name in the form registry; replaceWithWindow unloads the current window only
 * after the next one has been found.
 */
#include "app/windows/OpenWindow.h"

#include "platform/forms/FormRegistry.h"

#include <QString>

namespace vantora::app {

forms::Form* windowNamed(const char* name)
{
    return forms::formByName(QString::fromLatin1(name));
}

void replaceWithWindow(forms::Form& current, const char* name)
{
    forms::Form* next = windowNamed(name);
    if (!next)
        return;
    current.unload();
    next->show();
}

} // namespace vantora::app
