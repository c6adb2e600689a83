#pragma once
#include "platform/forms/Form.h"

#include <QString>

#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace vantora::forms {

// The single shared instance of each window type, created on first use and found by name.
//
//   form<ParamForm>()            the instance of a type you can see (created on first use)
//   formByName("frmParam")       a window of another library, through a factory that the
//                                library registered at program start (registerForm<T>() in
//                                its registerXxxForms() function); created on first use
//
// A window type names itself with `static constexpr const char* kName = "frmParam";` and a
// default constructor. Names are found without regard to letter case.

using FormFactory = std::function<std::unique_ptr<Form>()>;

// Registers (or replaces) the factory that creates the window called name.
void registerFactory(const QString& name, FormFactory factory);

template <class T>
void registerForm()
{
    static_assert(std::is_base_of_v<Form, T>, "a window type derives from Form");
    registerFactory(QString::fromLatin1(T::kName), [] { return std::make_unique<T>(); });
}

// The shared instance called name: the existing one, else one made by its factory, else nullptr.
Form* formByName(const QString& name);

namespace detail {
// Takes ownership of a new shared instance; stops the program when the name is taken.
Form& adoptForm(std::unique_ptr<Form> form);
[[noreturn]] void wrongFormType(const QString& name, const char* type);
} // namespace detail

template <class T>
T& form()
{
    static_assert(std::is_base_of_v<Form, T>, "a window type derives from Form");
    if (Form* existing = formByName(QString::fromLatin1(T::kName))) {
        if (auto* typed = dynamic_cast<T*>(existing))
            return *typed;
        detail::wrongFormType(existing->name(), typeid(T).name());
    }
    return static_cast<T&>(detail::adoptForm(std::make_unique<T>()));
}

// A window of type T beside the shared one (a statement's own report viewer): a new instance,
// not registered, that deletes itself after its unload.
template <class T>
T& newInstance()
{
    static_assert(std::is_base_of_v<Form, T>, "a window type derives from Form");
    auto* f = new T;
    f->setDeleteOnUnload(true);
    return *f;
}

// Program end: unloads every loaded form, latest created first, without asking them. A form
// that unloads unloads the MDI children in its area first.
void unloadAll();

// Tests: unloads and destroys every shared instance and clears the MDI host and the hook run
// after the last unload. The factories stay registered.
void resetForTests();

} // namespace vantora::forms
