// The files the program writes under fixed names, each with a link planted in the home that
// leads to the branch database or to another of the program's files, or that is another name of
// a file in DATA: nothing is written through it, and the message names the file.
#include "ExpectedFile.h"
#include "TempHome.h"
#include "app/core/ParamSave.h"
#include "app/core/VersionStamp.h"
#include "branch/ParamFile.h"
#include "platform/Settings.h"
#include "reports/list/ReportList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantora;

namespace {

// A database's first bytes, with an empty line in it as a list reader would see one.
const QByteArray kDatabase = QByteArray("SQLite format 3\0\x10\0\x01\x01", 21) + "\n\nCREATE TABLE TRANFAS\r\n" +
                             QByteArray(4096, '\x5a');

// What a writer said: false when it refused.
struct Said {
    bool done = true;
    QString text;
};

Said saveParams()
{
    ParamState state;
    const SaveOutcome out = saveParameters(BranchParams{"user", "pw", "ftp.example", "012", "F012", "NORTH"}, state);
    return {out.saved, out.messages.empty() ? QString() : out.messages.front().text};
}

Said stampVersion()
{
    Said s;
    s.done = writeVersionStamp(Version{1, 0, 2}, &s.text);
    return s;
}

Said recordAReport()
{
    Said s;
    s.done = reports::recordReport(QStringLiteral("C:\\CMDBS.TXT"), &s.text);
    return s;
}

Said clearTheList()
{
    Said s;
    s.done = reports::clearReportList(&s.text);
    return s;
}

Said loadSettings()
{
    (void)AppSettings::load();
    const QStringList notices = AppSettings::takeNotices();
    return {notices.isEmpty(), notices.join(QLatin1Char('\n'))};
}

struct LinkCase {
    const char* what;
    QString link;   // planted in the home, relative to it
    QString target; // what it leads to, relative to the home
    std::function<Said()> write;
    bool hard = false; // another name of the target (a hard link), not a symbolic link
};

bool plant(const QString& target, const QString& link, bool hard)
{
    if (!hard)
        return QFile::link(target, link);
    return ::link(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

// The link as it was planted: still a symbolic link, or still a name of the target's file.
bool stillPlanted(const QString& target, const QString& link, bool hard)
{
    if (!hard)
        return QFileInfo(link).isSymLink();
    struct stat a {}, b {};
    return ::lstat(QFile::encodeName(target).constData(), &a) == 0 &&
           ::lstat(QFile::encodeName(link).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

TEST(OwnFileLinks, NothingIsWrittenThroughALinkIntoDataOrOntoAnotherOwnFile)
{
    const QString db = QStringLiteral("DATA/VANT012.mdb");
    const QString param = QStringLiteral("Param.txt");
    const QString list = QStringLiteral("drives/C/VBTEMP/RecPrnFile.txt");
    const QString settings = QStringLiteral("Settings.ini");
    const LinkCase cases[] = {
        {"QM.txt at the database", "QM.txt", db, stampVersion},
        {"QM.txt at Param.txt", "QM.txt", param, stampVersion},
        {"QM.txt at Settings.ini", "QM.txt", settings, stampVersion},
        {"the report list at the database (record)", list, db, recordAReport},
        {"the report list at the database (clear)", list, db, clearTheList},
        {"the report list at Param.txt", list, param, recordAReport},
        {"the report list's folder at DATA", "drives/C/VBTEMP", "DATA", recordAReport},
        {"Param.txt at the database", param, db, saveParams},
        {"Param.txt at QM.txt", param, "QM.txt", saveParams},
        {"Param.txt at the report list", param, list, saveParams},
        {"Settings.ini at the database", settings, db, loadSettings},
        {"Settings.ini at a settings file in DATA", settings, "DATA/site.ini", loadSettings},
        {"Settings.ini at Param.txt", settings, param, loadSettings},
        // Another name of the same file: whatever is written in place lands in the other.
        {"the report list, another name of the database (record)", list, db, recordAReport, true},
        {"the report list, another name of the database (clear)", list, db, clearTheList, true},
        {"the report list, another name of a file in DATA", list, "DATA/site.ini", recordAReport, true},
        {"QM.txt, another name of the database", "QM.txt", db, stampVersion, true},
        {"Param.txt, another name of the database", param, db, saveParams, true},
        {"Settings.ini, another name of a settings file in DATA", settings, "DATA/site.ini", loadSettings, true},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        home.write(db, kDatabase);
        home.write("DATA/site.ini", "[ftp]\nport=2121\n");
        home.write("QM.txt", "1.0.1\r\n");
        home.write(list, "C:\\ONE.TXT\r\n");
        home.write(settings, "[ftp]\nport=21\n");
        if (c.link != param)
            home.write(param, test::paramFileBytes("user", "pw", "ftp.example", "012", "F012", "NORTH"));
        const QString link = home.path(c.link);
        QFile::remove(link);
        QDir(link).removeRecursively();
        ASSERT_TRUE(plant(home.path(c.target), link, c.hard));
        const QStringList dataBefore = QDir(home.data()).entryList(QDir::Files | QDir::Hidden);
        const QByteArray targetBefore = test::fileBytes(home.path(c.target));
        const QByteArray dbBefore = test::fileBytes(home.path(db));

        const Said said = c.write();

        EXPECT_FALSE(said.done);
        EXPECT_TRUE(said.text.contains(link)) << said.text.toStdString();
        EXPECT_EQ(test::fileBytes(home.path(db)), dbBefore);
        EXPECT_EQ(test::fileBytes(home.path(c.target)), targetBefore);
        EXPECT_EQ(QDir(home.data()).entryList(QDir::Files | QDir::Hidden), dataBefore);
        EXPECT_TRUE(stillPlanted(home.path(c.target), link, c.hard));
        if (c.hard) {
            EXPECT_TRUE(said.text.contains("another name")) << said.text.toStdString();
        }
    }
}

// Param.txt that leads into DATA is not read as the branch's parameters either.
TEST(OwnFileLinks, ParamTxtLeadingIntoDataIsNotRead)
{
    test::TempHome home;
    home.write("DATA/VANT012.mdb", kDatabase);
    ASSERT_TRUE(QFile::link(home.path("DATA/VANT012.mdb"), home.path("Param.txt")));
    QString error;
    EXPECT_FALSE(ParamFile::read(6, &error).has_value());
    EXPECT_TRUE(error.contains(home.path("Param.txt"))) << error.toStdString();
    EXPECT_TRUE(error.contains(home.path("DATA/VANT012.mdb"))) << error.toStdString();
}
