// The database password comes from Settings.ini as it is written, and no database is built or
// opened in the clear.
#include "AccountsFixture.h"
#include "branch/BranchDatabase.h"
#include "platform/Settings.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vantora;
using namespace vantora::test;

namespace {

// The build a download runs: the key and the order of dates from Settings.ini.
BuildResult buildFromSettings()
{
    accountsdb::BuildOptions o = accountsdb::homeBuildOptions(kBranch);
    o.today = kToday;
    return accountsdb::buildAccountsDatabase(o);
}

bool opensWith(const QString& path, const QString& key)
{
    try {
        db::Database::openExisting(path, key);
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

} // namespace

// Settings.ini as people write it: each builds an encrypted database that opens with exactly
// the password meant, and not with what an earlier reader made of it (`wrong`).
TEST(DatabasePassword, BuildsEncryptedWithThePasswordAsWritten)
{
    const QByteArray longPassword(5000, 'p');
    const struct {
        QByteArray file;
        QString password;
        QString wrong;
    } cases[] = {
        {"[database]\npassword=a,b\n", "a,b", "a"},
        {"[database]\npassword=a b,c\n", "a b,c", "a b"},
        {"[database]\npassword=@Invalid()\n", "@Invalid()", "Invalid()"},
        {"[database]\npassword=\"s3cret, \\\"quoted\\\"\"\n", "s3cret, \"quoted\"", "\"s3cret, \\\"quoted\\\"\""},
        {"[database]\npassword=" + longPassword + "\n", QString::fromLatin1(longPassword),
         QString::fromLatin1(longPassword.chopped(1))},
        {"[database]\rpassword=pa,ss word@1\r", "pa,ss word@1", "tubrek"},
        {"[Database]\r\nPassword=pa,ss word@1\r\n", "pa,ss word@1", "tubrek"},
        {"\xEF\xBB\xBF[database]\npassword=pa,ss word@1\n", "pa,ss word@1", "tubrek"},
        {"; caf\xE9 au coin\n[database]\npassword=pa,ss word@1\n", "pa,ss word@1", "tubrek"},
        {"[database]\npassword=caf\xE9\n", "caf\u00e9", "tubrek"},
        {"[database]\npassword=\"C:\\temp\\x\"\n", "C:\\temp\\x", "C:\temp"},
        {"[database]\npassword=\"pa\\ss\"\n", "pa\\ss", "pass"},
        {"[database]\npassword=back\\\\slash\n", "back\\\\slash", "back\\slash"},
        {"[database]\npassword=abc ;old\n", "abc ;old", "abc"},
        // Each line in its own encoding: a mark and a later Windows-1252 comment, a UTF-8
        // password and a later Windows-1252 line.
        {"\xEF\xBB\xBF[database]\npassword=pa,ss word@1\n; M\xFCller\n", "pa,ss word@1", "tubrek"},
        {"[database]\npassword=caf\xC3\xA9\xE2\x82\xAC\n; r\xE9sum\xE9\n", "caf\u00e9\u20ac",
         fromCp1252("caf\xC3\xA9\xE2\x82\xAC")},
        // The first of two lines stands: the person's above the one the program added, and in a
        // section written twice.
        {"[database]\npassword=pa,ss word@1\npassword=tubrek\n", "pa,ss word@1", "tubrek"},
        {"[Database]\npassword=pa,ss word@1\n[ftp]\nport=21\n[database]\nPassword=later\n", "pa,ss word@1",
         "later"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.left(40).constData());
        TempHome home;
        home.write("Settings.ini", c.file);
        BranchFiles files;
        files["FR.txt"] = {"1,Secret branch name,,,"};
        files.write(home.data());
        const BuildResult r = buildFromSettings();
        ASSERT_TRUE(r.ok) << r.message.toStdString();

        const QByteArray bytes = fileBytes(dbPath(home));
        EXPECT_NE(bytes.left(16), QByteArray("SQLite format 3\0", 16));
        EXPECT_FALSE(bytes.contains("Secret branch name"));
        EXPECT_TRUE(opensWith(dbPath(home), c.password));
        EXPECT_FALSE(opensWith(dbPath(home), c.wrong));
        EXPECT_FALSE(opensWith(dbPath(home), QString()));
        auto opened = openBranchDatabase(kBranch, nullptr);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(scalar(*opened, "SELECT CLIENTDES FROM FR"), "Secret branch name");
    }
}

// A password that cannot be one, or a file that cannot be read, stops the build and the open
// with the reason and Settings.ini named; nothing is made with the built-in password instead.
TEST(DatabasePassword, ASettingsFileWithoutAUsableKeyStopsTheBuildAndTheOpen)
{
    const struct {
        const char* name;
        QByteArray file;
        const char* why;
    } cases[] = {
        {"a control character", "[database]\npassword=pa\x01ss\n", "control character"},
        {"NUL bytes", QByteArray("[database]\npassword=x\n\0", 23), "NUL bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        BranchFiles files;
        files.write(home.data());
        ASSERT_TRUE(build(home).ok); // with the key given: Settings.ini is first read below, as at a start
        const QByteArray before = fileBytes(dbPath(home));
        files.write(home.data());
        home.write("Settings.ini", c.file);

        const BuildResult r = buildFromSettings();
        EXPECT_FALSE(r.ok);
        QString error;
        EXPECT_FALSE(openBranchDatabase(kBranch, &error).has_value());
        for (const QString& text : {r.message, error}) {
            EXPECT_TRUE(text.contains(AppSettings::path())) << text.toStdString();
            EXPECT_TRUE(text.contains(c.why)) << text.toStdString();
        }
        EXPECT_EQ(fileBytes(dbPath(home)), before);
        (void)AppSettings::takeNotices();
    }
}

// Settings.ini that turns unreadable after it was read never lets the built-in password in:
// the build and the open go on with the password read before.
TEST(DatabasePassword, AFileThatTurnsUnreadableKeepsThePasswordReadBefore)
{
    TempHome home;
    home.write("Settings.ini", "[database]\npassword=pa,ss word@1\n");
    BranchFiles files;
    files.write(home.data());
    ASSERT_TRUE(buildFromSettings().ok);
    for (const QByteArray& broken : {QByteArray("[database]\npassword=x\n\0", 23), QByteArray(2 << 20, ';')}) {
        home.write("Settings.ini", broken);
        files.write(home.data());
        const BuildResult r = buildFromSettings();
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(opensWith(dbPath(home), "pa,ss word@1"));
        EXPECT_FALSE(opensWith(dbPath(home), "tubrek"));
        EXPECT_TRUE(openBranchDatabase(kBranch, nullptr).has_value());
    }
    (void)AppSettings::takeNotices();
}

namespace {

// A database of the branch in the clear, as an earlier version built it from an empty password.
void writePlainDatabase(const QString& path)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE FR (CLIENTCD INTEGER); INSERT INTO FR VALUES (1);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

// A database the key does not open says why, naming the file and [database] password, and
// leads on to the download; the build asks before it makes the database anew, keeps the old file
// under another name, and on No changes nothing.
TEST(DatabasePassword, ADatabaseOfAnotherPasswordSaysWhyAndIsBuiltAnewOnlyWhenAsked)
{
    const struct {
        const char* name;
        bool plain;
        const char* why;
    } cases[] = {
        {"built with another password", false, "it was built with another password"},
        {"built in the clear", true, "is not encrypted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempHome home;
        BranchFiles files;
        files.write(home.data());
        if (c.plain)
            writePlainDatabase(home.data() + "/VANT012.mdb");
        else
            ASSERT_TRUE(build(home, "an older password").ok);
        files.write(home.data()); // the next day's files
        const QByteArray before = fileBytes(dbPath(home));
        home.write("Settings.ini", "[database]\npassword=pa,ss word@1\n");

        QString error;
        EXPECT_FALSE(openBranchDatabase(kBranch, &error).has_value());
        for (const QString& part : {dbPath(home), AppSettings::path() + ", [database] password", QString(c.why),
                                    QStringLiteral("FAS, DOWNLOAD builds it anew")})
            EXPECT_TRUE(error.contains(part)) << error.toStdString() << "\n  lacks: " << part.toStdString();

        QStringList asked;
        bool answer = false;
        accountsdb::BuildOptions o = accountsdb::homeBuildOptions(kBranch);
        o.today = kToday;
        o.askBuildAnew = [&](const QString& text, const QString&) {
            asked << text;
            return answer;
        };
        const QStringList filesBefore = dataFiles(home);
        BuildResult r = accountsdb::buildAccountsDatabase(o);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(asked.size(), 1);
        for (const QString& part : {QString(c.why), QStringLiteral("VANT012.mdb.old"), AppSettings::path()})
            EXPECT_TRUE(asked[0].contains(part)) << asked[0].toStdString() << "\n  lacks: " << part.toStdString();
        EXPECT_TRUE(r.message.contains(c.why)) << r.message.toStdString();
        EXPECT_EQ(fileBytes(dbPath(home)), before);
        EXPECT_EQ(dataFiles(home), filesBefore);

        answer = true;
        r = accountsdb::buildAccountsDatabase(o);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.warnings.join("\n").contains(home.data() + "/VANT012.mdb.old")) << r.warnings.join("\n").toStdString();
        EXPECT_EQ(fileBytes(home.data() + "/VANT012.mdb.old"), before);
        EXPECT_TRUE(opensWith(dbPath(home), "pa,ss word@1"));
        EXPECT_NE(fileBytes(dbPath(home)).left(16), QByteArray("SQLite format 3\0", 16));
        auto opened = openBranchDatabase(kBranch, nullptr);
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(scalar(*opened, "SELECT COUNT(*) FROM ACTYPE"), "6");
    }
}

// An empty password refuses the build before anything changes: the database that was there,
// the input files and the archive stay as they were, and the message says where to set it.
TEST(DatabasePassword, AnEmptyPasswordRefusesTheBuildAndChangesNothing)
{
    for (const bool earlier : {true, false}) {
        SCOPED_TRACE(earlier ? "over an earlier database" : "without one");
        TempHome home;
        BranchFiles files;
        if (earlier) {
            files.write(home.data());
            ASSERT_TRUE(buildFromSettings().ok);
        }
        const QByteArray before = fileBytes(dbPath(home));
        files["FR.txt"] = {"9,Another branch,,,"};
        files.write(home.data());
        BranchFiles::writeArchive(home.data());
        const QStringList filesBefore = dataFiles(home);
        QMap<QString, QByteArray> bytesBefore;
        for (const QString& name : filesBefore)
            bytesBefore[name] = fileBytes(home.data() + "/" + name);
        for (const QByteArray empty : {"password=", "password=   ", "password=\"\""}) {
            SCOPED_TRACE(empty.constData());
            home.write("Settings.ini", "[database]\n" + empty + "\n");

            const BuildResult r = buildFromSettings();
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.message.contains(AppSettings::path())) << r.message.toStdString();
            EXPECT_TRUE(r.message.contains("[database] password")) << r.message.toStdString();
            EXPECT_EQ(fileBytes(dbPath(home)), before);
            EXPECT_EQ(dataFiles(home), filesBefore);
            for (const QString& name : filesBefore)
                EXPECT_EQ(fileBytes(home.data() + "/" + name), bytesBefore[name]) << name.toStdString();

            QString error;
            EXPECT_FALSE(openBranchDatabase(kBranch, &error).has_value());
            if (earlier) {
                EXPECT_TRUE(error.contains(AppSettings::path() + ", [database] password, is empty"))
                    << error.toStdString();
            }
        }
    }
}
