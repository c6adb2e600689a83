/*
 * Finds windows by name: one shows the window that the registry gives for the name, and the other
 * scans all forms for a loaded one whose name matches in any letter case.
 */
#include "transfer/windows/ShowByName.h"

#include "platform/forms/FormRegistry.h"

namespace vantora {

void showFormNamed(const QString& name)
{
    if (forms::Form* f = forms::formByName(name))
        f->show();
}

forms::Form* loadedFormNamed(const QString& name)
{
    const QList<forms::Form*> all = forms::Form::allForms();
    for (forms::Form* f : all) {
        if (f->isLoaded() && f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

} // namespace vantora
