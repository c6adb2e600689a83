/*
 * Keeps one shared instance per window name, keyed in lower case, beside the factories that make
 * them. formByName returns a live instance, else runs the name's factory and hands its result to
 * adoptForm, which takes ownership and stops the program when the name is already taken. Instances
 * are held by QPointer, so one that has deleted itself reads as null and is made afresh on the
 * next lookup.
 */
#include "platform/forms/FormRegistry.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <cstdlib>

namespace vantora::forms {

namespace {

struct Registry {
    QHash<QString, FormFactory> factories;
    QHash<QString, QPointer<Form>> instances; // owned; a form that deletes itself drops out
};

Registry& registry()
{
    static Registry r;
    return r;
}

// Lower case makes "frmParam" and "FRMPARAM" the same key in both maps.
QString keyOf(const QString& name)
{
    return name.toLower();
}

} // namespace

void registerFactory(const QString& name, FormFactory factory)
{
    registry().factories.insert(keyOf(name), std::move(factory));
}

Form* formByName(const QString& name)
{
    Registry& r = registry();
    const QString key = keyOf(name);
    if (Form* f = r.instances.value(key))
        return f;
    auto factory = r.factories.constFind(key);
    // A name with no factory, or an empty one, gives nullptr rather than a form.
    if (factory == r.factories.constEnd() || !*factory)
        return nullptr;
    std::unique_ptr<Form> made = (*factory)();
    if (!made)
        return nullptr;
    // The factory may have made (and registered) the instance already through form<T>().
    if (Form* f = r.instances.value(key))
        return f;
    return &detail::adoptForm(std::move(made));
}

namespace detail {

Form& adoptForm(std::unique_ptr<Form> form)
{
    Registry& r = registry();
    const QString key = keyOf(form->name());
    if (r.instances.value(key))
        qFatal("A window called %s exists already", qPrintable(form->name()));
    Form* f = form.release();
    r.instances.insert(key, f);
    return *f;
}

void wrongFormType(const QString& name, const char* type)
{
    qFatal("The window called %s is not a %s", qPrintable(name), type);
    std::abort();
}

} // namespace detail

void unloadAll()
{
    const QList<Form*> forms = Form::allForms();
    // Walks Form::allForms() backwards; the QPointer skips a form that an earlier unload has
    // already deleted.
    for (auto it = forms.crbegin(); it != forms.crend(); ++it) {
        QPointer<Form> f(*it);
        if (f && f->isLoaded())
            f->forceUnload();
    }
}

void resetForTests()
{
    Form::setMdiHost(nullptr);
    Form::setAfterLastUnload(nullptr);
    unloadAll();
    Form::resetProgramEnd();
    Registry& r = registry();
    // The map is emptied before the deletes, so no lookup during them finds a form being
    // destroyed; a pointer already null deletes nothing.
    const auto instances = std::exchange(r.instances, {});
    for (const QPointer<Form>& f : instances)
        delete f.data();
    // Widgets of unloaded forms go with deleteLater(); let them go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vantora::forms
