/*
 * Finds shared windows by name through the form registry and reports an unknown name in a critical
 * box. Showing and replacing a window are built on that lookup, while loadedWindow scans the
 * existing forms and never creates one.
 */
#include "platform/forms/Navigation.h"

#include "platform/forms/FormRegistry.h"
#include "platform/forms/MsgBox.h"

namespace vantora::forms {

Form* windowNamed(const char* name)
{
    Form* f = formByName(QString::fromLatin1(name));
    if (!f)
        MsgBox(QStringLiteral("The window %1 is not part of this program.").arg(QLatin1String(name)), vbCritical,
               QStringLiteral("Error"));
    return f;
}

Form* showWindow(const char* name)
{
    Form* f = windowNamed(name);
    if (f)
        f->show();
    return f;
}

Form* replaceWith(Form& current, const char* name)
{
    Form* next = windowNamed(name);
    if (!next)
        return nullptr;
    // The current window is unloaded only after the lookup has succeeded, so a bad name leaves it
    // untouched.
    current.unload();
    next->show();
    return next;
}

Form* loadedWindow(const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    for (Form* f : Form::allForms()) {
        // Names match without regard to case; a form that exists but is not loaded is skipped.
        if (f->isLoaded() && f->name().compare(wanted, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

} // namespace vantora::forms
