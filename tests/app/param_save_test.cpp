#include "TempHome.h"
#include "branch/ParamFile.h"
#include "app/core/ParamSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace vantora;

namespace {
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

struct RequiredCase {
    const char* name;
    BranchParams fields;
    friend void PrintTo(const RequiredCase& c, std::ostream* os) { *os << c.name; }
};
class SaveRequiredFields : public ::testing::TestWithParam<RequiredCase> {};
} // namespace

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

TEST(SaveParameters, BranchCodeMustBeThreeDigits)
{
    test::TempHome home;
    ParamState state = stateAt(Version{1, 0, 1});
    const SaveOutcome out = saveParameters(BranchParams{"u", "pw", "s", "1e2", "F", "N"}, state);
    EXPECT_FALSE(out.saved);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], (Message{"Invalid Branch Code", kMsgCritical, "Invalid"}));
    EXPECT_EQ(out.focus, ParamField::BranchCode);
    EXPECT_FALSE(ParamFile::exists());
}

TEST(SaveParameters, FirstSaveGreetsAndLaterSavesConfirm)
{
    test::TempHome home;
    ParamState state = stateAt(Version{2, 0, 14});
    SaveOutcome out = saveParameters(BranchParams{"ravi", "pw", "ftp.example", "012", "F012", ""}, state);
    EXPECT_TRUE(out.saved);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0],
              (Message{"WISH YOU A HAPPY AND PROSPEROUS TRADING WITH VANTORA", kMsgInformation, "VANTORA"}));
    EXPECT_EQ(fileBytes(home.path("Param.txt")), "USERNAME ravi\r\nPASSWORD  pw\r\nIP ADDRESS ftp.example\r\n"
                                                 "BRAN_CODE 012\r\nFTP FOLDER F012\r\nBRANCH NAME \r\n");
    const QFile::Permissions perms = QFileInfo(home.path("Param.txt")).permissions();
    EXPECT_TRUE(perms.testFlag(QFile::ReadOwner));
    EXPECT_FALSE(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)); // owner only
    EXPECT_EQ(fileBytes(home.path("QM.txt")), "2.0.14\r\n");

    state.setVersion(Version{2, 0, 15});
    out = saveParameters(BranchParams{"ravi", "pw2", "ftp.example", "013", "F013", "SOUTH"}, state);
    EXPECT_TRUE(out.saved);
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0], (Message{"Parameter Saved", kMsgOk, "VANTORA"}));
    EXPECT_TRUE(fileBytes(home.path("Param.txt")).contains("PASSWORD  pw2\r\n"));
    EXPECT_EQ(fileBytes(home.path("QM.txt")), "2.0.15\r\n");
    QStringList files = QDir(home.root()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files, (QStringList{"Param.txt", "QM.txt"})); // no temporary file left behind
}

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
