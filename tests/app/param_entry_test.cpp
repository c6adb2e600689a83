/*
 * Table tests for the parameter-entry checks as plain functions. For a field and either Enter or
 * leaving the field, each returns an Outcome: the boxes to show, the control to clear, the control
 * to focus and whether entry moves on. Further tests check that the branch name is upper-cased on
 * leaving. They also check that clipping keeps each value within what ParamFile's reader keeps,
 * and that the written lines parse back unchanged.
 */
#include "app/core/ParamEntryChecks.h"

#include <gtest/gtest.h>

using namespace vantora;

namespace {
// Event picks which check runs: paramFieldOnEnter or paramFieldOnLeaving.
enum class Event { Enter, Leaving };

struct EntryCase {
    const char* name;
    ParamField field;
    Event event;
    QString text;
    Outcome expected;
    // PrintTo makes GoogleTest print a failing case by its name instead of its raw bytes.
    friend void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }
};

const Message kBlankUserEnter{"Invalid User Name", vbCritical, "Blank User!!!"};
// Blank user name gets different text on Enter and on leaving; the password uses the same message
// for both.
const Message kBlankUserLeave{"Invalid User Name", vbCritical, "Blank User Name!!!"};
const Message kBlankPassword{"Invalid Password", vbCritical, "Blank Password!!!"};
// The hint is informational and used for too few digits. kBadCode is critical and used for
// anything that is not plain digits.
const Message kHint{"Enter three digit branch code e.g [012]", vbInformation, "Invalid"};
const Message kBadCode{"Invalid Branch Code", vbCritical, "Invalid"};
const Message kBlankFtp{"Value cannot be blank", vbInformation, "Blank FTP"};

// go: no message and nothing cleared; focus moves to field f and entry proceeds.
Outcome go(ParamField f)
{
    return Outcome{{}, {}, paramFieldControl(f), true};
}
// stay: one message, focus stays on f and entry stops; f is cleared only when clear is true.
Outcome stay(const Message& m, bool clear, ParamField f)
{
    return Outcome{{m}, clear ? paramFieldControl(f) : QString(), paramFieldControl(f), false};
}
// kPass, a default Outcome, is what a leaving check returns when it raises nothing.
const Outcome kPass{};

class ParamEntryCases : public ::testing::TestWithParam<EntryCase> {};
} // namespace

TEST_P(ParamEntryCases, FieldCheckGivesMessageClearingAndFocus)
{
    const EntryCase& c = GetParam();
    const Outcome got =
        c.event == Event::Enter ? paramFieldOnEnter(c.field, c.text) : paramFieldOnLeaving(c.field, c.text);
    EXPECT_EQ(got, c.expected);
}

using F = ParamField;
using E = Event;
// Only empty text counts as blank: a single space passes. Short digit codes get the hint, cleared
// only on leaving. Letters, an exponent, a leading blank, a sign or empty text get kBadCode and
// are never cleared. An empty branch name still moves focus to the save button.
INSTANTIATE_TEST_SUITE_P(
    Table, ParamEntryCases,
    ::testing::Values(
        EntryCase{"UserEnterEmpty", F::UserName, E::Enter, "", stay(kBlankUserEnter, true, F::UserName)},
        EntryCase{"UserEnterFilled", F::UserName, E::Enter, "ravi", go(F::Password)},
        EntryCase{"UserLeaveEmpty", F::UserName, E::Leaving, "", stay(kBlankUserLeave, true, F::UserName)},
        EntryCase{"UserLeaveBlank", F::UserName, E::Leaving, " ", kPass},
        EntryCase{"PasswordEnterEmpty", F::Password, E::Enter, "", stay(kBlankPassword, true, F::Password)},
        EntryCase{"PasswordEnterFilled", F::Password, E::Enter, "x", go(F::Server)},
        EntryCase{"PasswordLeaveEmpty", F::Password, E::Leaving, "", stay(kBlankPassword, true, F::Password)},
        EntryCase{"CodeEnterOneDigit", F::BranchCode, E::Enter, "7", stay(kHint, false, F::BranchCode)},
        EntryCase{"CodeEnterTwoDigits", F::BranchCode, E::Enter, "12", stay(kHint, false, F::BranchCode)},
        EntryCase{"CodeEnterThreeDigits", F::BranchCode, E::Enter, "012", go(F::FtpFolder)},
        EntryCase{"CodeEnterLetter", F::BranchCode, E::Enter, "01A", stay(kBadCode, false, F::BranchCode)},
        EntryCase{"CodeEnterExponent", F::BranchCode, E::Enter, "1e2", stay(kBadCode, false, F::BranchCode)},
        EntryCase{"CodeEnterLeadingBlank", F::BranchCode, E::Enter, " 12", stay(kBadCode, false, F::BranchCode)},
        EntryCase{"CodeEnterSign", F::BranchCode, E::Enter, "-12", stay(kBadCode, false, F::BranchCode)},
        EntryCase{"CodeEnterEmpty", F::BranchCode, E::Enter, "", stay(kBadCode, false, F::BranchCode)},
        EntryCase{"CodeLeaveTwoDigits", F::BranchCode, E::Leaving, "12", stay(kHint, true, F::BranchCode)},
        EntryCase{"CodeLeaveExponent", F::BranchCode, E::Leaving, "1e2", stay(kBadCode, false, F::BranchCode)},
        EntryCase{"CodeLeaveEmpty", F::BranchCode, E::Leaving, "", stay(kBadCode, false, F::BranchCode)},
        EntryCase{"CodeLeaveValid", F::BranchCode, E::Leaving, "042", kPass},
        EntryCase{"FolderEnterEmpty", F::FtpFolder, E::Enter, "", stay(kBlankFtp, false, F::FtpFolder)},
        EntryCase{"FolderEnterFilled", F::FtpFolder, E::Enter, "F012", go(F::BranchName)},
        EntryCase{"FolderLeaveEmpty", F::FtpFolder, E::Leaving, "", stay(kBlankFtp, false, F::FtpFolder)},
        EntryCase{"NameEnterEmpty", F::BranchName, E::Enter, "", go(F::SaveButton)},
        EntryCase{"NameLeaveEmpty", F::BranchName, E::Leaving, "", kPass},
        EntryCase{"ServerLeaveEmpty", F::Server, E::Leaving, "", kPass}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParamEntry, BranchNameTurnsUpperCaseOnLeaving)
{
    EXPECT_EQ(branchNameOnLeaving("north zone"), "NORTH ZONE");
    // Empty stays empty.
    EXPECT_EQ(branchNameOnLeaving(""), "");
}

TEST(ParamEntry, NoValueIsWrittenLongerThanTheReadersKeep)
{
    const QString longText(50, 'x');
    // Each 50-character field is cut to its limit. User, password and branch use ParamFile's
    // constants; server, folder and name are cut to 39, 19 and 20.
    const BranchParams clipped = clipToReaderWindows(BranchParams{longText, longText, longText, longText, longText, longText});
    EXPECT_EQ(clipped.user.size(), ParamFile::kUserMax);
    EXPECT_EQ(clipped.password.size(), ParamFile::kPasswordMax);
    EXPECT_EQ(clipped.server.size(), 39);
    EXPECT_EQ(clipped.branch.size(), ParamFile::kBranchMax);
    EXPECT_EQ(clipped.ftpFolder.size(), 19);
    EXPECT_EQ(clipped.branchName.size(), 20);
    // What a reader of the written lines gets back is what the fields held.
    const BranchParams back = ParamFile::parse(ParamFile::lines(clipped));
    EXPECT_EQ(back.user, clipped.user);
    EXPECT_EQ(back.password, clipped.password);
    EXPECT_EQ(back.server, clipped.server);
    EXPECT_EQ(back.branch, clipped.branch);
    EXPECT_EQ(back.ftpFolder, clipped.ftpFolder);
    EXPECT_EQ(back.branchName, clipped.branchName);
}
