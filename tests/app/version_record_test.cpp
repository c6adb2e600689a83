/*
 * Tests where the version record lives and what it holds, how missing or bad values read, the
 * English month in its date, and checkVersion across recorded and running versions. They also test
 * the QM.txt stamp's single line and its permissions. Each test runs in its own TempHome, whose
 * XDG_CONFIG_HOME holds the record.
 */
#include "TempHome.h"
#include "branch/ParamFile.h"
#include "app/core/VersionCheck.h"
#include "app/core/VersionRecord.h"
#include "app/core/VersionStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

using namespace vantora;

namespace {
// The fixed date that checkVersion must write as CreatedOn when the version changes.
const QDate kToday(2026, 3, 5);

// Returns an empty array when the file can't be opened, so a missing file compares equal to an
// empty one.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes any missing parent folders first, so the record can be planted before any write has made
// its folder. The ASSERT ends only this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Seeds a Param.txt, so the tests can see whether a version change deletes it.
void seedParamFile(const test::TempHome& home)
{
    home.write("Param.txt", test::paramFileBytes("user", "pw", "ftp.example", "012", "F012", "NORTH"));
}
} // namespace

TEST(VersionRecord, LivesInTheUserSettingsOfTovrinFtp)
{
    test::TempHome home;
    // The record is TovrinFTP/TovrinFTP.conf under XDG_CONFIG_HOME.
    EXPECT_EQ(VersionRecord::filePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/TovrinFTP/TovrinFTP.conf");
    QString err;
    ASSERT_TRUE(VersionRecord::write(Version{2, 0, 14}, kToday, &err)) << err.toStdString();
    // Qt settles its user folder once per process; name this test's folder for it.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
    // QSettings in native user scope must open the same file as VersionRecord. Val1 to Val3 hold
    // the version parts, CreatedOn holds the date as dd-MMM-yyyy, and "vantora" holds the home
    // root.
    QSettings s(QSettings::NativeFormat, QSettings::UserScope, "TovrinFTP", "TovrinFTP");
    EXPECT_EQ(s.fileName(), VersionRecord::filePath());
    EXPECT_EQ(s.value("Val1").toInt(), 2);
    EXPECT_EQ(s.value("Val2").toInt(), 0);
    EXPECT_EQ(s.value("Val3").toInt(), 14);
    EXPECT_EQ(s.value("CreatedOn").toString(), "05-Mar-2026");
    EXPECT_EQ(s.value("vantora").toString(), home.root());
}

TEST(VersionRecord, NoRecordReadsAsZero)
{
    test::TempHome home;
    VersionRecordValues v;
    VersionRecord::read(v);
    EXPECT_EQ(v.RegVal1, 0);
    EXPECT_EQ(v.RegVal2, 0);
    EXPECT_EQ(v.RegVal3, 0);
    // With no record, the three parts are zero and the date is invalid.
    EXPECT_FALSE(v.RegCreatedOn.isValid());
}

TEST(VersionRecord, MissingOrUnreadableValuesCountAsZero)
{
    test::TempHome home;
    // Val2 is not a number and Val3 is missing, so both read as 0. The record therefore matches
    // 3.0.0 and not 3.0.1.
    writeFile(VersionRecord::filePath(), "[General]\nVal1=3\nVal2=abc\nCreatedOn=07-Jan-2025\n");
    VersionRecordValues v;
    VersionRecord::read(v);
    EXPECT_EQ(v.RegVal1, 3);
    EXPECT_EQ(v.RegVal2, 0);
    EXPECT_EQ(v.RegVal3, 0);
    EXPECT_EQ(v.RegCreatedOn, QDate(2025, 1, 7));
    EXPECT_FALSE(v.matches(Version{3, 0, 1}));
    EXPECT_TRUE(v.matches(Version{3, 0, 0}));
}

TEST(VersionRecord, DateUsesEnglishMonthsWhateverTheLocale)
{
    test::TempHome home;
    const QLocale before;
    // Under a German default locale, the month must still be "Mar" and "Dec", both in the
    // formatted text and in the file.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(VersionRecord::formatCreatedOn(QDate(2026, 3, 5)), "05-Mar-2026");
    EXPECT_EQ(VersionRecord::formatCreatedOn(QDate(2025, 12, 31)), "31-Dec-2025");
    QString err;
    ASSERT_TRUE(VersionRecord::write(Version{1, 0, 1}, QDate(2026, 5, 1), &err));
    QLocale::setDefault(before);
    EXPECT_TRUE(fileBytes(VersionRecord::filePath()).contains("CreatedOn=01-May-2026"));
}

struct CheckCase {
    const char* name;
    std::optional<Version> recorded;
    Version running;
    bool changed;
    friend void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }
};

class VersionCheckCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(VersionCheckCases, NewVersionDiscardsParametersAndRewritesTheRecord)
{
    const CheckCase& c = GetParam();
    test::TempHome home;
    QString err;
    if (c.recorded) {
        // The old date is 2024-01-02, so an unchanged file also proves that the date was not
        // rewritten.
        ASSERT_TRUE(VersionRecord::write(*c.recorded, QDate(2024, 1, 2), &err));
    }
    seedParamFile(home);
    // A read-only Param.txt must still be deleted on a version change.
    QFile::setPermissions(ParamFile::path(), QFile::ReadOwner); // read-only, as the old program left it
    const QByteArray before = fileBytes(VersionRecord::filePath());

    ParamState state;
    VersionRecordValues values;
    const VersionCheckOutcome out = checkVersion(state, values, c.running, kToday);

    // In every case the state takes the running version, and VersionChanged ends false.
    EXPECT_EQ(state.version(), c.running);
    EXPECT_FALSE(state.VersionChanged);
    EXPECT_EQ(out.changed, c.changed);
    if (!c.changed) {
        EXPECT_TRUE(out.messages.empty());
        EXPECT_TRUE(ParamFile::exists());
        EXPECT_EQ(fileBytes(VersionRecord::filePath()), before); // nothing written, old date kept
        return;
    }
    ASSERT_EQ(out.messages.size(), 1u);
    EXPECT_EQ(out.messages[0],
              (Message{"Version " + c.running.text(), vbInformation, "Version Information"}));
    EXPECT_FALSE(ParamFile::exists());
    VersionRecordValues after;
    VersionRecord::read(after);
    EXPECT_TRUE(after.matches(c.running));
    EXPECT_EQ(after.RegCreatedOn, kToday);
    QSettings s(VersionRecord::filePath(), QSettings::IniFormat);
    EXPECT_EQ(s.value("vantora").toString(), home.root());
}

// A difference in any one part counts as a change, including a downgrade and a change of the
// middle part only (1.2.5 to 1.3.5). No record at all also counts as a change.
INSTANTIATE_TEST_SUITE_P(
    Table, VersionCheckCases,
    ::testing::Values(CheckCase{"NoRecord", std::nullopt, Version{1, 0, 1}, true},
                      CheckCase{"SameVersion", Version{1, 0, 1}, Version{1, 0, 1}, false},
                      CheckCase{"Upgrade", Version{1, 1, 4}, Version{1, 1, 5}, true},
                      CheckCase{"Downgrade", Version{2, 0, 0}, Version{1, 9, 9}, true},
                      CheckCase{"MinorOnly", Version{1, 2, 5}, Version{1, 3, 5}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VersionStamp, WritesOneLineAndReplacesAnOldOne)
{
    test::TempHome home;
    // An old stamp whose name differs only in letter case must be replaced by QM.txt, not kept
    // beside it.
    home.write("qm.TXT", "0.0.1\r\nold\r\n");
    QString err;
    ASSERT_TRUE(writeVersionStamp(Version{2, 0, 14}, &err)) << err.toStdString();
    // The stamp is the version text and a CRLF, with nothing else.
    EXPECT_EQ(fileBytes(home.path("QM.txt")), "2.0.14\r\n");
    EXPECT_FALSE(QFile::exists(home.path("qm.TXT")));
    ASSERT_TRUE(writeVersionStamp(Version{2, 1, 0}, &err));
    EXPECT_EQ(fileBytes(home.path("QM.txt")), "2.1.0\r\n");
}

// QM.txt is the owner's alone, as every file the program writes in its home, whatever the umask.
TEST(VersionStamp, IsTheOwnersAlone)
{
    test::TempHome home;
    // A umask of 022 would leave group and others able to read the file. The umask is put back
    // before the ASSERT, so a failure doesn't carry it into later tests.
    const mode_t mask = ::umask(022);
    QString err;
    const bool written = writeVersionStamp(Version{2, 0, 14}, &err);
    ::umask(mask);
    ASSERT_TRUE(written) << err.toStdString();
    // None of the group or other read and write bits may be set.
    EXPECT_EQ(QFile::permissions(home.path("QM.txt")) &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
}
