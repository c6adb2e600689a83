/*
 * Tests saveParameters, which takes the typed BranchParams and a ParamState. It returns a
 * SaveOutcome: whether it saved, the boxes to show and the field to focus. It first checks the
 * required fields and the three-digit branch code. Then it writes Param.txt, and QM.txt with the
 * state's version, and fills the state's Param members with what a reader of the new file gets.
 * Each test runs in its own TempHome, and stateAt gives the version each save records.
 */
#include "TempHome.h"
#include "branch/ParamFile.h"
#include "app/core/ParamSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vantora;

namespace {
// A file that cannot be opened reads as empty, so a missing QM.txt compares equal to an empty
// array.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ParamState stateAt(const Version& v)
{
    ParamState s;
    s.setVersion(v);
    return s;
}

// One row per required field left blank.
struct RequiredCase {
    const char* name;
    BranchParams fields;
    friend void PrintTo(const RequiredCase& c, std::ostream* os) { *os << c.name; }
};
class SaveRequiredFields : public ::testing::TestWithParam<RequiredCase> {};
} // namespace

// A blank user, password or branch code stops the save silently: no box, no Param.txt and no
// QM.txt.
TEST_P(SaveRequiredFields, MissingRequiredFieldDoesNothing)
{
    test::TempHome home;
    ParamState state = stateAt(Version{1, 0, 1});
    const SaveOutcome out = saveParameters(GetParam().fields, state);
    EXPECT_FALSE(out.saved);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_FALSE(ParamFile::exists());
    EXPECT_FALSE(QFile::exists(home.path("QM.txt")));
}

INSTANTIATE_TEST_SUITE_P(Table, SaveRequiredFields,
                         ::testing::Values(RequiredCase{"NoUser", {"", "pw", "s", "012", "F", "N"}},
                                           RequiredCase{"NoPassword", {"u", "", "s", "012", "F", "N"}},
                                           RequiredCase{"NoBranchCode", {"u", "pw", "s", "", "F", "N"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// "1e2" is three characters long but not three digits. The save stops with one critical box, and
// focus goes back to the branch code field.
TEST(SaveParameters, BranchCodeMustBeThreeDigits)
{
    test::TempHome home;
    ParamState state = stateAt(Version{1, 0, 1});
    const SaveOutcome out = saveParameters(BranchParams{"u", "pw", "s", "1e2", "F", "N"}, state);
    EXPECT_FALSE(out.saved);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], (Message{"Invalid Branch Code", vbCritical, "Invalid"}));
    EXPECT_EQ(out.focus, "txtBranchCode");
    EXPECT_FALSE(ParamFile::exists());
}

// The first save, with no Param.txt yet, greets the user, and a save over an existing file only
// confirms. An empty branch name is written as the label and its blank with nothing after.
TEST(SaveParameters, FirstSaveGreetsAndLaterSavesConfirm)
{
    test::TempHome home;
    ParamState state = stateAt(Version{2, 0, 14});
    SaveOutcome out = saveParameters(BranchParams{"ravi", "pw", "ftp.example", "012", "F012", ""}, state);
    EXPECT_TRUE(out.saved);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0],
              (Message{"WISH YOU A HAPPY AND PROSPEROUS TRADING WITH VANTORA", vbInformation, "VANTORA"}));
    EXPECT_EQ(fileBytes(home.path("Param.txt")), "USERNAME ravi\r\nPASSWORD  pw\r\nIP ADDRESS ftp.example\r\n"
                                                 "BRAN_CODE 012\r\nFTP FOLDER F012\r\nBRANCH NAME \r\n");
    // Read-only for its owner, nothing for others (0400).
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                                        QFile::ExeOther;
    // The mask keeps only the owner, group and other bits and drops Qt's separate "User" bits,
    // which depend on who runs the test.
    EXPECT_EQ(QFileInfo(home.path("Param.txt")).permissions() & modeBits, QFile::Permissions(QFile::ReadOwner));
    EXPECT_EQ(fileBytes(home.path("QM.txt")), "2.0.14\r\n");

    // Raising the version shows that every save rewrites QM.txt with the state's current version.
    state.setVersion(Version{2, 0, 15});
    out = saveParameters(BranchParams{"ravi", "pw2", "ftp.example", "013", "F013", "SOUTH"}, state);
    EXPECT_TRUE(out.saved);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], (Message{"Parameter Saved", vbOKOnly, "VANTORA"}));
    EXPECT_TRUE(fileBytes(home.path("Param.txt")).contains("PASSWORD  pw2\r\n"));
    EXPECT_EQ(fileBytes(home.path("QM.txt")), "2.0.15\r\n");
    // Hidden files are listed as well, so the comparison covers every file in the home root.
    QStringList files = QDir(home.root()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{"Param.txt", "QM.txt"})); // no temporary file left behind
}

// The state's members equal what ParamFile::read gets from the new file: blanks around the user,
// password and server are trimmed. Unlike ParamFile::write, saveParameters also cuts the
// 25-character folder to 19 characters in the file itself.
TEST(SaveParameters, MembersHoldWhatAReaderOfTheNewFileReads)
{
    test::TempHome home;
    ParamState state = stateAt(Version{1, 0, 1});
    const BranchParams typed{" Ravi ", "pw  ", " ftp.example ", "012", "ABCDEFGHIJKLMNOPQRSTUVWXY", "north"};
    ASSERT_TRUE(saveParameters(typed, state).saved);
    QString err;
    const auto read = ParamFile::read(6, &err);
    ASSERT_TRUE(read) << err.toStdString();
    EXPECT_EQ(state.ParamUser, read->user);
    EXPECT_EQ(state.ParamPassword, read->password);
    EXPECT_EQ(state.ParamServer, read->server);
    EXPECT_EQ(state.ParamBranch, read->branch);
    EXPECT_EQ(state.ParamFtpFolder, read->ftpFolder);
    EXPECT_EQ(state.ParamUser, "Ravi");
    EXPECT_EQ(state.ParamPassword, "pw");
    EXPECT_EQ(state.ParamFtpFolder, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_TRUE(fileBytes(home.path("Param.txt")).contains("FTP FOLDER ABCDEFGHIJKLMNOPQRS\r\n"));
}

// A value read from the file that is longer than what typing may reach is written back whole
// (the fields' limits stop typing only), so a login keeps working after a SAVE without change.
TEST(SaveParameters, ValuesReadFromTheFileAreWrittenBackAsTheyWereRead)
{
    test::TempHome home;
    ParamState state = stateAt(Version{1, 0, 1});
    // The 20-character user and 11-character password are longer than the limit of 10 that typing
    // may reach in the startup test. Both are still kept whole in the state.
    const BranchParams read{"BRANCHUSER0123456789", "Secret12345", "ftp.example", "012", "F012", "NORTH"};
    ASSERT_TRUE(saveParameters(read, state).saved);
    EXPECT_EQ(state.ParamUser, "BRANCHUSER0123456789");
    EXPECT_EQ(state.ParamPassword, "Secret12345");
    // The first save left the file readable by its owner only (0400), yet this second save must
    // still succeed.
    ASSERT_TRUE(saveParameters(read, state).saved); // over the read-only file of the first save
    EXPECT_TRUE(fileBytes(home.path("Param.txt")).startsWith("USERNAME BRANCHUSER0123456789\r\nPASSWORD  Secret12345\r\n"));
}

// A character Windows-1252 cannot hold would be written as "?" while the program went on
// using the original: nothing is saved and the box names the character.
TEST(SaveParameters, ACharacterThatWindows1252CannotHoldIsNotSaved)
{
    test::TempHome home;
    ParamState state = stateAt(Version{1, 0, 1});
    // The password holds two characters outside Windows-1252, and only the first of them is named
    // in the box.
    const SaveOutcome out = saveParameters(BranchParams{"ravi", QStringLiteral("pw\u0416\u0142"), "s", "012", "F", "N"}, state);
    EXPECT_FALSE(out.saved);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0].text, QStringLiteral("The character \"\u0416\" cannot be saved in the parameters."));
    EXPECT_FALSE(ParamFile::exists());
    // The password member stays empty, so the state never holds a value the file does not have.
    EXPECT_TRUE(state.ParamPassword.isEmpty());
}
