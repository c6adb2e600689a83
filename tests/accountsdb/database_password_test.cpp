// The database password comes from Settings.ini as it is written, and no database is built or
// opened in the clear.
#include "AccountsFixture.h"
#include "branch/BranchDatabase.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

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

// Passwords QSettings read as no text at all: each builds an encrypted database that opens
// with exactly the password written, and with nothing else.
TEST(DatabasePassword, BuildsEncryptedWithThePasswordAsWritten)
{
    const QByteArray longPassword(5000, 'p');
    const struct {
        QByteArray written;
        QString password;
        QString wrong;
    } cases[] = {
        {"a,b", "a,b", "a"},
        {"a b,c", "a b,c", "a b"},
        {"@Invalid()", "@Invalid()", "Invalid()"},
        {"\"s3cret, \\\"quoted\\\"\"", "s3cret, \"quoted\"", "\"s3cret, \\\"quoted\\\"\""},
        {longPassword, QString::fromLatin1(longPassword), QString::fromLatin1(longPassword.chopped(1))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.left(40).constData());
        TempHome home;
        home.write("Settings.ini", "[database]\npassword=" + c.written + "\n");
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
