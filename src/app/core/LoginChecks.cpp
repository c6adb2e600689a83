#include "app/core/LoginChecks.h"

namespace vantora {

namespace {
LoginOutcome back(LoginField f, const char* text, const char* title)
{
    return LoginOutcome{Message{QLatin1String(text), kMsgCritical, QLatin1String(title)}, f, false};
}
} // namespace

LoginOutcome loginUserNameCheck(const QString& userField, const StoredLogin& stored)
{
    if (userField.isEmpty())
        return back(LoginField::UserName, "User Name Not Empty", "Blank User Name!!!");
    if (userField != stored.user)
        return back(LoginField::UserName, "User Name Invalid", "Wrong User Name");
    return LoginOutcome{std::nullopt, LoginField::Password, false};
}

LoginOutcome loginPasswordCheck(const QString& userField, const QString& passwordField, const StoredLogin& stored)
{
    if (userField != stored.user)
        return {};
    if (passwordField.isEmpty())
        return back(LoginField::Password, "Password Not Empty", "Blank Password!!!");
    if (passwordField != stored.password)
        return back(LoginField::Password, "Password Invalid", "Wrong Password");
    return {};
}

LoginOutcome loginPasswordLeavingCheck(const QString& userField, const QString& passwordField,
                                       const StoredLogin& stored)
{
    if (userField != stored.user)
        return {};
    if (passwordField.trimmed().isEmpty())
        return LoginOutcome{std::nullopt, LoginField::Password, false};
    return loginPasswordCheck(userField, passwordField, stored);
}

LoginOutcome loginAttempt(const QString& userField, const QString& passwordField, const StoredLogin& stored)
{
    if (userField.isEmpty() || passwordField.isEmpty())
        return LoginOutcome{Message{QStringLiteral("Enter Valid User Name and Password first to Login to System"),
                                    kMsgInformation, QStringLiteral("Invalid Login")},
                            std::nullopt, false};
    // The field checks normally run first, but LOGIN must not depend on them having run.
    if (userField != stored.user)
        return loginUserNameCheck(userField, stored);
    if (passwordField != stored.password)
        return loginPasswordCheck(userField, passwordField, stored);
    return LoginOutcome{Message{QStringLiteral("Welcome To Vantora"), kMsgInformation, QStringLiteral("Welcome")},
                        std::nullopt, true};
}

bool isReopenParamsKey(int key, Qt::KeyboardModifiers modifiers)
{
    return key == Qt::Key_G && (modifiers & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

bool mayReopenParams(const QString& userField, const QString& passwordField, const StoredLogin& stored)
{
    return userField == stored.user && passwordField == stored.password;
}

} // namespace vantora
