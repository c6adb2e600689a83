// The program's temporary files outlive no kill: each is recorded in the home while it exists,
// and the next start removes what a killed run left, and nothing else.
#include "ExpectedFile.h"
#include "KilledMidway.h"
#include "TempHome.h"
#include "platform/AtomicFile.h"
#include "platform/TemporaryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using namespace vantora;

namespace {

QStringList entriesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A report killed half written leaves its temporary beside it, named in the record; the next
// start removes it and the report stays as it was.
TEST(TemporaryFiles, AFileKilledHalfReplacedGoesAtTheNextStart)
{
    test::TempHome home;
    home.write("drives/C/CMDBS.TXT", "old report");
    const QString report = home.path("drives/C/CMDBS.TXT");
    ASSERT_TRUE(test::killedMidway([&] {
        AtomicFile file(report);
        if (!file.open(nullptr))
            return;
        test::killAtWrite(2);
        for (int i = 0; i < 10; ++i)
            file.write(QByteArray(1000, 'n'));
    }));
    const QStringList left = entriesIn(home.path("drives/C"));
    ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();
    const QString temp = home.path("drives/C/") + left.value(0);
    EXPECT_TRUE(isTemporaryFileName(left.value(0))) << left.value(0).toStdString();
    EXPECT_EQ(test::recordedTemporaries(), QStringList{temp});

    EXPECT_EQ(removeLeftTemporaries(), 1);
    EXPECT_EQ(entriesIn(home.path("drives/C")), QStringList{"CMDBS.TXT"});
    EXPECT_EQ(test::fileBytes(report), "old report");
    EXPECT_EQ(entriesIn(temporaryRecordFolder()), QStringList());
}

// The record lasts exactly as long as the temporary file: made with it, gone once it is in place
// or dropped.
TEST(TemporaryFiles, ARecordLastsAsLongAsItsFile)
{
    test::TempHome home;
    const QString path = home.path("Param.txt");
    {
        AtomicFile file(path);
        ASSERT_TRUE(file.open(nullptr));
        const QStringList recorded = test::recordedTemporaries();
        ASSERT_EQ(recorded.size(), 1);
        EXPECT_TRUE(QFileInfo(recorded[0]).isFile());
        EXPECT_EQ(QFileInfo(recorded[0]).path(), home.root());
        file.write("x");
        ASSERT_TRUE(file.commit(nullptr));
        EXPECT_EQ(test::recordedTemporaries(), QStringList());
    }
    {
        AtomicFile dropped(path);
        ASSERT_TRUE(dropped.open(nullptr));
        EXPECT_EQ(test::recordedTemporaries().size(), 1);
        dropped.discard();
        EXPECT_EQ(test::recordedTemporaries(), QStringList());
    }
    EXPECT_EQ(entriesIn(home.root()), (QStringList{".temporaries", "DATA", "Param.txt", "drives"}));
}

// What an entry names is removed only while it is still one of ours: a plain file, or an
// unpack's folder, under a temporary's name where the program makes that kind (a file being
// replaced anywhere, the rest in DATA). A link is never followed, and a clerk's file, a folder or
// anything else under another name stays; every entry goes all the same.
TEST(TemporaryFiles, OnlyWhatIsStillOursIsRemoved)
{
    test::TempHome home;
    const auto file = [&](const QString& relative, const QByteArray& bytes) {
        home.write(relative, bytes);
        return true;
    };
    const auto link = [&](const QString& to, const QString& relative) {
        return QDir().mkpath(QFileInfo(home.path(relative)).path()) && QFile::link(home.path(to), home.path(relative));
    };
    const struct {
        const char* name;
        QString relative;
        std::function<bool()> make;
        bool removed;
    } cases[] = {
        {"a file being replaced", "x/.Param.txt.vantora-0a1b2c", [&] { return file("x/.Param.txt.vantora-0a1b2c", "half"); }, true},
        {"a download's part", "DATA/VANT012.zip.part", [&] { return file("DATA/VANT012.zip.part", "part"); }, true},
        {"a working copy", "DATA/VANT012.mdb.building", [&] { return file("DATA/VANT012.mdb.building", "db"); }, true},
        {"a working copy's lock", "DATA/VANT012.mdb.building.lock", [&] { return file("DATA/VANT012.mdb.building.lock", "1\n"); }, true},
        {"an unpack's folder", "DATA/.unpack-Ab12Cd", [&] { return file("DATA/.unpack-Ab12Cd/ACMFAS.txt", "rows"); }, true},
        {"a link under a temporary's name", "x/.Settings.ini.vantora-0a1b2c",
         [&] { return link("kept/Settings.ini", "x/.Settings.ini.vantora-0a1b2c"); }, false},
        {"a link to a folder under an unpack's name", "DATA/.unpack-Zz99Yy", [&] { return link("kept", "DATA/.unpack-Zz99Yy"); }, false},
        {"a clerk's file", "x/OpenQuery1.html", [&] { return file("x/OpenQuery1.html", "clerk's"); }, false},
        {"a folder under a file's temporary name", "DATA/VANT012.zip.part",
         [&] { return QDir().mkpath(home.path("DATA/VANT012.zip.part/inside")); }, false},
        {"a file under an unpack's name", "DATA/.unpack-Ab12Cd", [&] { return file("DATA/.unpack-Ab12Cd", "file"); }, false},
        {"a name without the mark", "x/.Param.txt.0a1b2c", [&] { return file("x/.Param.txt.0a1b2c", "someone's"); }, false},
        {"nothing there", "x/.Param.txt.vantora-0a1b2c", [] { return true; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* folder : {"x", "DATA", "kept"})
            QDir(home.path(folder)).removeRecursively();
        QDir().mkpath(home.data());
        file("kept/Settings.ini", "kept");
        const QString path = home.path(c.relative);
        const QString folder = QFileInfo(path).path();
        QDir().mkpath(folder);
        // Recorded by a process that was killed before it could forget it.
        ASSERT_TRUE(test::killedMidway([&] {
            const TemporaryRecord record(path);
            if (record.recorded())
                test::killNow();
        }));
        ASSERT_EQ(test::recordedTemporaries(), QStringList{path});
        ASSERT_TRUE(c.make());
        const QStringList before = entriesIn(folder);

        EXPECT_EQ(removeLeftTemporaries(), c.removed ? 1 : 0);
        QStringList after = before;
        if (c.removed)
            after.removeOne(QFileInfo(path).fileName());
        EXPECT_EQ(entriesIn(folder), after);
        EXPECT_EQ(test::fileBytes(home.path("kept/Settings.ini")), "kept");
        EXPECT_EQ(entriesIn(temporaryRecordFolder()), QStringList());
        EXPECT_EQ(takeLeftTemporariesNotice(), QString());
    }
}

// Each maker's names have a temporary's form; the files the program keeps do not.
TEST(TemporaryFiles, TheFormsOfTheirNames)
{
    test::TempHome home;
    const QString beside = QFileInfo(temporaryPathBeside(home.path("OpenQuery1.html"))).fileName();
    EXPECT_TRUE(beside.startsWith(".OpenQuery1.html.vantora-")) << beside.toStdString();
    EXPECT_TRUE(isTemporaryFileName(beside));
    EXPECT_NE(temporaryPathBeside(home.path("a")), temporaryPathBeside(home.path("a")));
    for (const char* name : {".a b.txt.vantora-09afbe", "VANT012.zip.part", "HOLD012.mdb.building",
                             "VANT012.mdb.building.lock", "VANT012.mdb.building-journal", "x.building-wal",
                             "x.building-shm"})
        EXPECT_TRUE(isTemporaryFileName(name)) << name;
    for (const char* name : {"Param.txt", "Settings.ini", "vantora.lock", "VANT012.mdb", "VANT012.zip",
                             ".Param.txt.0a1b2c", ".Param.txt.vantora-0A1B2C", ".vantora-0a1b2c",
                             ".Param.txt.vantora-0a1b2c3", "Settings.ini.bad", ".part", ".unpack-Ab12Cd",
                             "OpenQuery1.Txt"})
        EXPECT_FALSE(isTemporaryFileName(name)) << name;
    EXPECT_TRUE(isTemporaryFolderName(".unpack-Ab12Cd"));
    EXPECT_FALSE(isTemporaryFolderName(".unpack-Ab12C"));
    EXPECT_FALSE(isTemporaryFolderName("DATA"));
}
