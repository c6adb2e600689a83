#pragma once
#include "platform/Message.h"

#include <QString>
#include <Qt>

#include <optional>

namespace vantora {

// What a login check asks of the window (the controls "txtUserName" and "txtPassword"). A
// field check that shows a box or moves the focus is not accepted: the click or Tab that caused
// it has no further effect; an empty outcome lets it go on.
struct LoginOutcome : Outcome {
    bool admitted = false; // LOGIN only: show the main menu and unload the login
};

// The stored credentials: the parameter window's ParamUser and ParamPassword. Every comparison
// is exact and case-sensitive, on the field's text as it stands.
struct StoredLogin {
    QString user;
    QString password;
};

// Enter in the user-name field, and leaving it.
LoginOutcome loginUserNameCheck(const QString& userField, const StoredLogin& stored);
// Enter in the password field; does nothing unless the user-name field holds the stored name.
LoginOutcome loginPasswordCheck(const QString& userField, const QString& passwordField, const StoredLogin& stored);
// Leaving the password field: blanks only send the focus back without a word.
LoginOutcome loginPasswordLeavingCheck(const QString& userField, const QString& passwordField,
                                       const StoredLogin& stored);
// LOGIN: both fields filled, and both equal to the stored values, whichever way it was reached.
LoginOutcome loginAttempt(const QString& userField, const QString& passwordField, const StoredLogin& stored);

// Ctrl alone with G reopens the parameter window...
bool isReopenParamsKey(int key, Qt::KeyboardModifiers modifiers);
// ...but only for someone who has typed the stored user name and password.
bool mayReopenParams(const QString& userField, const QString& passwordField, const StoredLogin& stored);

} // namespace vantora
