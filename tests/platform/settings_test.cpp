#include "TempHome.h"
#include "platform/Settings.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

using namespace vantora;

TEST(Settings, FirstLoadWritesTheDefaultsOwnerOnly)
{
    test::TempHome home;
    const AppSettings s = AppSettings::load();
    EXPECT_EQ(s.dbPassword, "tubrek");
    EXPECT_EQ(s.anonymousFtpPassword, "drusk");
    EXPECT_EQ(s.ftpPort, 21);
    EXPECT_EQ(s.printCommand, "lp -o raw");
    EXPECT_TRUE(s.dayFirst);
    EXPECT_EQ(s.serverList.size(), 4);
    ASSERT_TRUE(QFile::exists(AppSettings::path()));
    EXPECT_EQ(QFile::permissions(AppSettings::path()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                          QFile::WriteOther),
              QFile::Permissions());
    QSettings ini(AppSettings::path(), QSettings::IniFormat);
    EXPECT_EQ(ini.value("database/password").toString(), "tubrek");
}

TEST(Settings, ValuesInTheFileWinAndABadPortKeepsTheDefault)
{
    test::TempHome home;
    home.write("Settings.ini", "[database]\npassword=s3cret\n[ftp]\nport=70000\n[dates]\ndayFirst=false\n"
                               "[commands]\nprint=lpr -P branch\n");
    const AppSettings s = AppSettings::load();
    EXPECT_EQ(s.dbPassword, "s3cret");
    EXPECT_EQ(s.ftpPort, 21);
    EXPECT_FALSE(s.dayFirst);
    EXPECT_EQ(s.printCommand, "lpr -P branch");

    home.write("Settings.ini", "[ftp]\nport=2121\n");
    EXPECT_EQ(AppSettings::load().ftpPort, 2121);
}
