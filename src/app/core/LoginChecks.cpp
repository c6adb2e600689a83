/*
 * Turns the login window's events into LoginOutcome values: a box to show, the control to focus,
 * whether the event may go on, and, for LOGIN, whether the user is admitted. Each check compares
 * the fields exactly with StoredLogin. The user name is judged before the password, and the
 * password checks stay silent until the user name matches. The Ctrl+G pair allows the parameters
 * to reopen only when both values match.
 */
#include "app/core/LoginChecks.h"

namespace vantora {

namespace {
const QString kUserField = QStringLiteral("txtUserName");
const QString kPasswordField = QStringLiteral("txtPassword");

// Gives an outcome that shows one critical box, puts the focus on field and is not accepted.
LoginOutcome back(const QString& field, const char* text, const char* title)
{
    return LoginOutcome{{{Message{QLatin1String(text), vbCritical, QLatin1String(title)}}, {}, field, false}};
}
// Gives the same as back, without a box.
LoginOutcome focusOn(const QString& field)
{
    return LoginOutcome{{{}, {}, field, false}};
}
} // namespace

LoginOutcome loginUserNameCheck(const QString& userField, const StoredLogin& stored)
{
    // Emptiness is tested first, so an empty field gets the "Not Empty" box rather than "Invalid".
    if (userField.isEmpty())
        return back(kUserField, "User Name Not Empty", "Blank User Name!!!");
    if (userField != stored.user)
        return back(kUserField, "User Name Invalid", "Wrong User Name");
    return focusOn(kPasswordField);
}

LoginOutcome loginPasswordCheck(const QString& userField, const QString& passwordField, const StoredLogin& stored)
{
    // An empty outcome lets the event go on; the wrong user name is left to the user-name check.
    if (userField != stored.user)
        return {};
    if (passwordField.isEmpty())
        return back(kPasswordField, "Password Not Empty", "Blank Password!!!");
    if (passwordField != stored.password)
        return back(kPasswordField, "Password Invalid", "Wrong Password");
    return {};
}

LoginOutcome loginPasswordLeavingCheck(const QString& userField, const QString& passwordField,
                                       const StoredLogin& stored)
{
    if (userField != stored.user)
        return {};
    // A password of blanks only, such as "   ", is sent back here without a word;
    // loginPasswordCheck would not count it as empty.
    if (passwordField.trimmed().isEmpty())
        return focusOn(kPasswordField);
    return loginPasswordCheck(userField, passwordField, stored);
}

LoginOutcome loginAttempt(const QString& userField, const QString& passwordField, const StoredLogin& stored)
{
    // Either field empty gives an information box with no focus change, and the login is not
    // admitted.
    if (userField.isEmpty() || passwordField.isEmpty())
        return LoginOutcome{{{Message{QStringLiteral("Enter Valid User Name and Password first to Login to System"),
                                      vbInformation, QStringLiteral("Invalid Login")}},
                             {},
                             {},
                             false}};
    // The field checks normally run first, but LOGIN must not depend on them having run.
    if (userField != stored.user)
        return loginUserNameCheck(userField, stored);
    if (passwordField != stored.password)
        return loginPasswordCheck(userField, passwordField, stored);
    // Only this path shows the welcome box and sets admitted.
    return LoginOutcome{
        {{Message{QStringLiteral("Welcome To Vantora"), vbInformation, QStringLiteral("Welcome")}}, {}, {}, true},
        true};
}

bool isReopenParamsKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is masked out, and any other modifier fails: Ctrl+Shift+G gives false.
    return key == Qt::Key_G && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool mayReopenParams(const QString& userField, const QString& passwordField, const StoredLogin& stored)
{
    return userField == stored.user && passwordField == stored.password;
}

} // namespace vantora
