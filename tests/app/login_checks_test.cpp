/*
 * Table-driven checks of the four login steps against a stored user RAVI with the password
 * Secret1. Each step returns a LoginOutcome: the message boxes to show, the field that gets the
 * focus, whether the step was accepted and whether the user is admitted. The expected values show
 * that comparisons are exact, so case and a trailing blank both make a value wrong. A separate
 * test covers the Ctrl+G key and who may reopen the parameters with it.
 */
#include "app/core/LoginChecks.h"

#include <gtest/gtest.h>

using namespace vantora;

namespace {
const StoredLogin kStored{"RAVI", "Secret1"};

const Message kBlankUser{"User Name Not Empty", vbCritical, "Blank User Name!!!"};
const Message kWrongUser{"User Name Invalid", vbCritical, "Wrong User Name"};
const Message kBlankPassword{"Password Not Empty", vbCritical, "Blank Password!!!"};
const Message kWrongPassword{"Password Invalid", vbCritical, "Wrong Password"};
const Message kEmptyLogin{"Enter Valid User Name and Password first to Login to System", vbInformation,
                          "Invalid Login"};
const Message kWelcome{"Welcome To Vantora", vbInformation, "Welcome"};

enum class Check { UserName, PasswordEnter, PasswordLeaving, Login };

struct LoginCase {
    const char* name;
    Check check;
    QString user;
    QString password;
    LoginOutcome expected;
    friend void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }
};

// Builds a refusal: a single message, an empty second member, the focus sent back to the named
// field, accepted false and admitted left at its default.
LoginOutcome back(const Message& m, const char* focus)
{
    return LoginOutcome{{{m}, {}, focus, false}};
}
// The outcome of a check that does nothing at all: no message, no focus and nothing accepted.
const LoginOutcome kNothing{};

class LoginCases : public ::testing::TestWithParam<LoginCase> {};
} // namespace

// Each case is routed to one check by its Check value, and every member of the outcome is compared
// on its own, so a failure names the member that differs.
TEST_P(LoginCases, ComparesExactlyWithTheStoredValues)
{
    const LoginCase& c = GetParam();
    LoginOutcome got;
    switch (c.check) {
    case Check::UserName: got = loginUserNameCheck(c.user, kStored); break;
    case Check::PasswordEnter: got = loginPasswordCheck(c.user, c.password, kStored); break;
    case Check::PasswordLeaving: got = loginPasswordLeavingCheck(c.user, c.password, kStored); break;
    case Check::Login: got = loginAttempt(c.user, c.password, kStored); break;
    }
    EXPECT_EQ(got.messages, c.expected.messages);
    EXPECT_EQ(got.focus, c.expected.focus);
    EXPECT_EQ(got.accepted, c.expected.accepted);
    EXPECT_EQ(got.admitted, c.expected.admitted);
}

using C = Check;
namespace L {
// Names of the login fields that an outcome's focus refers to.
constexpr const char* UserName = "txtUserName";
constexpr const char* Password = "txtPassword";
} // namespace L
INSTANTIATE_TEST_SUITE_P(
    Table, LoginCases,
    ::testing::Values(
        LoginCase{"UserEmpty", C::UserName, "", "", back(kBlankUser, L::UserName)},
        LoginCase{"UserSmallLetters", C::UserName, "ravi", "", back(kWrongUser, L::UserName)},
        LoginCase{"UserTrailingBlank", C::UserName, "RAVI ", "", back(kWrongUser, L::UserName)},
        LoginCase{"UserRight", C::UserName, "RAVI", "", LoginOutcome{{{}, {}, L::Password, false}}},
        LoginCase{"EnterWrongPassword", C::PasswordEnter, "RAVI", "secret1", back(kWrongPassword, L::Password)},
        LoginCase{"EnterEmptyPassword", C::PasswordEnter, "RAVI", "", back(kBlankPassword, L::Password)},
        LoginCase{"EnterRightPasswordDoesNotLogIn", C::PasswordEnter, "RAVI", "Secret1", kNothing},
        LoginCase{"EnterWithWrongUserDoesNothing", C::PasswordEnter, "ravi", "anything", kNothing},
        LoginCase{"LeaveBlanksOnlyReturnsSilently", C::PasswordLeaving, "RAVI", "   ",
                  LoginOutcome{{{}, {}, L::Password, false}}},
        LoginCase{"LeaveWrongPassword", C::PasswordLeaving, "RAVI", "Secret", back(kWrongPassword, L::Password)},
        LoginCase{"LeaveRightPassword", C::PasswordLeaving, "RAVI", "Secret1", kNothing},
        LoginCase{"LeaveWithWrongUserDoesNothing", C::PasswordLeaving, "Ravi", "", kNothing},
        LoginCase{"LoginEmptyUser", C::Login, "", "Secret1", LoginOutcome{{{kEmptyLogin}, {}, {}, false}}},
        LoginCase{"LoginEmptyPassword", C::Login, "RAVI", "", LoginOutcome{{{kEmptyLogin}, {}, {}, false}}},
        LoginCase{"LoginWrongPasswordRefused", C::Login, "RAVI", "wrong", back(kWrongPassword, L::Password)},
        LoginCase{"LoginPasswordTrailingBlankRefused", C::Login, "RAVI", "Secret1 ",
                  back(kWrongPassword, L::Password)},
        LoginCase{"LoginWrongUserRefused", C::Login, "ravi", "Secret1", back(kWrongUser, L::UserName)},
        LoginCase{"LoginRight", C::Login, "RAVI", "Secret1", LoginOutcome{{{kWelcome}, {}, {}, true}, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoginChecks, CtrlGReopensParametersOnlyForTheStoredCredentials)
{
    // Ctrl must be the only modifier: adding Shift, or pressing G with no modifier, does not
    // count.
    EXPECT_TRUE(isReopenParamsKey(Qt::Key_G, Qt::ControlModifier));
    EXPECT_FALSE(isReopenParamsKey(Qt::Key_G, Qt::ControlModifier | Qt::ShiftModifier));
    EXPECT_FALSE(isReopenParamsKey(Qt::Key_G, Qt::NoModifier));
    EXPECT_FALSE(isReopenParamsKey(Qt::Key_H, Qt::ControlModifier));

    // Both values must match the stored ones exactly; an empty password or one that differs only
    // in case is refused.
    EXPECT_TRUE(mayReopenParams("RAVI", "Secret1", kStored));
    EXPECT_FALSE(mayReopenParams("RAVI", "", kStored));
    EXPECT_FALSE(mayReopenParams("RAVI", "secret1", kStored));
    EXPECT_FALSE(mayReopenParams("", "", kStored));
}
