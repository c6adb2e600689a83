// The start believes the home's record of temporaries only where no one but the user could have
// written it, and removes only what the program could have made where it makes it. Each case
// plants a record and starts as the program's main() does (the home taken from --home, then the
// sweep), then looks at every file around the home.
#include "ExpectedFile.h"
#include "KilledMidway.h"
#include "QStringPrint.h"
#include "TempHome.h"
#include "platform/AtomicFile.h"
#include "platform/Home.h"
#include "platform/TemporaryFiles.h"
#include "platform/TemporaryRecordTrust.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace vantora;

namespace {

// Every file and folder below `root` (links not followed) with what it holds: a link's target,
// a file's bytes.
QStringList tree(const QString& root)
{
    QStringList all;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        const QString what = fi.isSymLink() ? "-> " + fi.symLinkTarget()
                             : fi.isDir()   ? QStringLiteral("/")
                                            : QString::fromLatin1(test::fileBytes(fi.filePath()));
        all << fi.filePath().mid(root.size() + 1) + " " + what;
    }
    all.sort();
    return all;
}

// As main() starts: the home from the command line, made ready, then the sweep.
int startOn(const QString& home)
{
    Home::init({QStringLiteral("vantora"), QStringLiteral("--home"), home});
    return removeLeftTemporaries();
}

// Plants an entry in the record that names `path`, as the program makes them.
bool record(const QString& path, const QString& entry = QStringLiteral("0123456789abcdef"))
{
    return QFile::link(path, temporaryRecordFolder() + "/" + entry);
}

bool plant(const QString& path, const QByteArray& bytes = "planted")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The home's parent, where the cases put the folder outside the home.
QString around(const test::TempHome& home)
{
    return QFileInfo(home.root()).path();
}

// The name a start's notice gives the record it set aside (".temporaries.set-aside-..."); empty
// when it names none.
QString setAsideName(const QString& notice)
{
    return QRegularExpression(R"(\.temporaries\.set-aside-[0-9-]+)").match(notice).captured();
}

// The tree of around() as `before` lists it, with the home's record under the name `aside`, or
// gone when `aside` is empty.
QStringList withRecordAside(const QStringList& before, const QString& aside)
{
    const QString record = QStringLiteral("home/.temporaries");
    QStringList after;
    for (QString line : before) {
        if (line.startsWith(record + " ") || line.startsWith(record + "/")) {
            if (aside.isEmpty())
                continue;
            line.replace(0, record.size(), "home/" + aside);
        }
        after << line;
    }
    after.sort();
    return after;
}

// What the plain files of a tree hold, wherever they lie.
QStringList held(const QStringList& tree)
{
    QStringList bytes;
    for (const QString& line : tree) {
        if (!line.endsWith(" /") && !line.contains(" -> "))
            bytes << line.mid(line.indexOf(' ') + 1);
    }
    bytes.sort();
    return bytes;
}

// The lines of a tree that lie outside the home's record.
QStringList outsideTheRecord(const QStringList& tree)
{
    return tree.filter(QRegularExpression(R"(^(?!home/\.temporaries[ /]))"));
}

} // namespace

// Of the temporaries an entry names, only a file being replaced at exactly the path recorded, and
// a part, working copy or staging folder whose real folder is DATA, go. The same names outside
// DATA, or reached through a link or ".." stay, and so does whatever a link leads to. Every entry
// leaves the record.
TEST(PlantedRecord, OnlyWhatTheProgramCouldHaveMadeThereIsRemoved)
{
    test::TempHome home;
    const QString out = around(home) + "/outside";
    const struct {
        const char* name;
        // Plants the files and the entries; says which files must go.
        std::function<bool(QStringList* gone)> plant;
    } cases[] = {
        {"a download's part outside the home", [&](QStringList*) { return plant(out + "/X.part") && record(out + "/X.part"); }},
        {"a working copy outside the home",
         [&](QStringList*) { return plant(out + "/X.building") && record(out + "/X.building"); }},
        {"a working copy's journal outside the home",
         [&](QStringList*) { return plant(out + "/X.building-journal") && record(out + "/X.building-journal"); }},
        {"a staging folder outside the home",
         [&](QStringList*) { return plant(out + "/.unpack-abc123/ACMFAS.txt") && record(out + "/.unpack-abc123"); }},
        {"a file being replaced outside the home, named through a link to its folder",
         [&](QStringList*) {
             return plant(out + "/.notes.txt.vantora-abc123") && QFile::link(out, around(home) + "/shortcut") &&
                    record(around(home) + "/shortcut/.notes.txt.vantora-abc123");
         }},
        {"a file being replaced outside the home, named through ..",
         [&](QStringList*) {
             return plant(out + "/.notes.txt.vantora-abc123") && QDir().mkpath(out + "/sub") &&
                    record(out + "/sub/../.notes.txt.vantora-abc123");
         }},
        {"a part in DATA/sub, where sub is a link to a folder outside",
         [&](QStringList*) {
             return plant(out + "/V.part") && QFile::link(out, home.data() + "/sub") && record(home.data() + "/sub/V.part");
         }},
        {"a part named through .. out of the home",
         [&](QStringList*) { return plant(out + "/V.part") && record(home.data() + "/../../outside/V.part"); }},
        // What the program does leave: these go.
        {"a write killed in a folder outside the home",
         [&](QStringList* gone) {
             const bool killed = test::killedMidway([&] {
                 AtomicFile file(out + "/notes.txt");
                 if (file.open(nullptr))
                     test::killNow();
             });
             *gone = QDir(out).entryList({".notes.txt.vantora-*"}, QDir::Files | QDir::Hidden);
             for (QString& name : *gone)
                 name = out + "/" + name;
             return killed && gone->size() == 1;
         }},
        {"a download's part in DATA and a staging folder there",
         [&](QStringList* gone) {
             *gone = {home.data() + "/VANT012.zip.part", home.data() + "/.unpack-Ab12Cd"};
             return plant(gone->at(0)) && plant(gone->at(1) + "/ACMFAS.txt") && record(gone->at(0)) &&
                    record(gone->at(1), "fedcba9876543210");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& folder : {out, home.data(), temporaryRecordFolder(), around(home) + "/shortcut"}) {
            QDir(folder).removeRecursively();
            QFile::remove(folder);
        }
        QDir().mkpath(out);
        startOn(home.root()); // DATA and the record made anew
        QStringList gone;
        ASSERT_TRUE(c.plant(&gone));
        QStringList expected = tree(around(home));
        for (const QString& path : gone) {
            const QString relative = path.mid(around(home).size() + 1);
            expected.erase(std::remove_if(expected.begin(), expected.end(),
                                          [&](const QString& line) { return line.startsWith(relative + " ") || line.startsWith(relative + "/"); }),
                           expected.end());
        }
        expected = expected.filter(QRegularExpression("^(?!home/.temporaries/)"));

        EXPECT_EQ(startOn(home.root()), gone.size());
        EXPECT_EQ(tree(around(home)), expected);
        EXPECT_EQ(takeLeftTemporariesNotice(), QString());
    }
}

// Where the home as found, or the record, is not the user's alone, the record is no folder, or it
// holds anything but links, nothing is removed and the start says once what is unsafe, naming the
// folder. The record is moved aside under the name the notice gives (an empty one removed), so
// that no later start believes it, and nothing is ever recorded in it again.
TEST(PlantedRecord, ARecordIsBelievedOnlyWhereNoOneElseCouldWriteIt)
{
    const auto mode = [](const QString& path, mode_t bits) { return ::chmod(QFile::encodeName(path).constData(), bits) == 0; };
    const auto owner = [](const QString& path, uid_t uid) {
        return ::lchown(QFile::encodeName(path).constData(), uid, static_cast<gid_t>(uid)) == 0;
    };
    const uid_t nobody = 65534;
    const struct {
        const char* name;
        std::function<bool(const test::TempHome&)> make;
        bool recordAtFault; // else the home
        QString says;
    } cases[] = {
        {"a home others may write in", [&](const test::TempHome& h) { return mode(h.root(), 0777); }, false, "its mode was 0777"},
        {"a home its group may write in", [&](const test::TempHome& h) { return mode(h.root(), 0770); }, false, "its mode was 0770"},
        {"a home others may write in, with nothing recorded",
         [&](const test::TempHome& h) { return mode(h.root(), 0777) && QFile::remove(temporaryRecordFolder() + "/0123456789abcdef"); },
         false, "its mode was 0777"},
        {"a home and record of another user",
         [&](const test::TempHome& h) {
             return mode(h.root(), 0777) && mode(temporaryRecordFolder(), 0777) && owner(temporaryRecordFolder(), nobody) &&
                    owner(h.root(), nobody);
         },
         false, "belongs to another user (user number 65534)"},
        {"a record others may write in", [&](const test::TempHome&) { return mode(temporaryRecordFolder(), 0777); }, true,
         "its mode is 0777"},
        {"a record that is a link to another folder of the user",
         [&](const test::TempHome& h) {
             const QString other = QFileInfo(h.root()).path() + "/shortcuts";
             return QDir().rename(temporaryRecordFolder(), other) && plant(other + "/../system.conf", "the user's") &&
                    QFile::link(other + "/../system.conf", other + "/system-shortcut") &&
                    QFile::link(other, temporaryRecordFolder());
         },
         true, "it is a link to "},
        {"a record that is a plain file",
         [&](const test::TempHome&) {
             return QDir(temporaryRecordFolder()).removeRecursively() && plant(temporaryRecordFolder(), "someone's");
         },
         true, "it is a plain file, not a folder"},
        {"a record that holds entries that are no links",
         [&](const test::TempHome&) {
             return plant(temporaryRecordFolder() + "/notes.txt", "the user's") &&
                    plant(temporaryRecordFolder() + "/letters/inside", "the user's") &&
                    plant(temporaryRecordFolder() + "/plan.txt") && plant(temporaryRecordFolder() + "/zeta.txt");
         },
         true, "entries that are no links: letters (a folder), notes.txt (a plain file), plan.txt (a plain file) and 1 more"},
        // Shown as Settings.ini's notices show a name: ESC [ 2 J would clear a terminal.
        {"a record whose entries' names hold control characters or run long",
         [&](const test::TempHome&) {
             return plant(temporaryRecordFolder() + "/\x1b[2J.txt") &&
                    plant(temporaryRecordFolder() + "/" + QString(100, u'n'));
         },
         true, "entries that are no links: <U+001B>[2J.txt (a plain file), " + QString(60, u'n') + "\u2026 (a plain file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempHome home;
        const QString leftover = home.data() + "/VANT012.zip.part";
        ASSERT_TRUE(plant(leftover));
        ASSERT_TRUE(record(leftover));
        const QString recordFolder = temporaryRecordFolder();
        if (QString(c.name).contains("another user") && ::geteuid() != 0) {
            std::printf("Skipped \"%s\": only root may give a folder to another user.\n", c.name);
            continue;
        }
        ASSERT_TRUE(c.make(home));
        const QStringList before = tree(around(home));

        EXPECT_EQ(startOn(home.root()), 0);
        const QString said = takeLeftTemporariesNotice();
        EXPECT_TRUE(said.contains(c.recordAtFault ? recordFolder : home.root())) << said.toStdString();
        EXPECT_TRUE(said.contains(c.says)) << said.toStdString();
        EXPECT_FALSE(said.contains(QChar(0x1B)));
        EXPECT_EQ(takeLeftTemporariesNotice(), QString());
        EXPECT_TRUE(QFileInfo::exists(leftover));
        const QString aside = setAsideName(said);
        EXPECT_EQ(aside.isEmpty(), said.contains("held nothing and has been removed")) << said.toStdString();
        const QStringList after = withRecordAside(before, aside);
        EXPECT_EQ(tree(around(home)), after);
        // A write now is recorded anew, if at all, never in what was set aside.
        const TemporaryRecord during(home.data() + "/VANT012.mdb.building");
        EXPECT_EQ(outsideTheRecord(tree(around(home))), outsideTheRecord(after));
    }
}

// What another user can do in a home that others may write in: put the clerk's DATA (or drives)
// in the record's place. Neither the start that finds the home so nor the next removes anything
// of it: the first moves it aside and names it, and the next believes only the record the
// program has kept since.
TEST(PlantedRecord, AFolderPutInTheRecordsPlaceIsKeptOverTwoStarts)
{
    for (const QString folder : {"DATA", "drives"}) {
        SCOPED_TRACE(folder.toStdString());
        test::TempHome home;
        startOn(home.root());
        ASSERT_TRUE(plant(home.data() + "/VANT012.mdb", "accounts") && plant(home.data() + "/HOLD012.mdb", "holdings") &&
                    plant(home.data() + "/VANT012.zip.part", "a download") &&
                    plant(home.root() + "/drives/C/VBTEMP/RecPrnFile.txt", "report list") &&
                    plant(home.root() + "/drives/C/CMDBS.TXT", "report"));
        ASSERT_EQ(::chmod(QFile::encodeName(home.root()).constData(), 0777), 0);
        // The other user moves the record out of the way and the folder into its place.
        ASSERT_TRUE(QDir().rename(temporaryRecordFolder(), home.root() + "/elsewhere"));
        ASSERT_TRUE(QDir().rename(home.root() + "/" + folder, temporaryRecordFolder()));
        const QStringList before = tree(around(home));

        startOn(home.root());
        const QString first = takeLeftTemporariesNotice();
        // The first run leaves a download behind, as a killed run would.
        ASSERT_TRUE(recordReady());
        ASSERT_TRUE(plant(home.data() + "/HOLD012.zip.part") && record(home.data() + "/HOLD012.zip.part"));
        EXPECT_EQ(startOn(home.root()), 1);
        EXPECT_EQ(takeLeftTemporariesNotice(), QString());

        // Every file kept, the folder under the name the notice gave; the starts made the home's
        // folders anew.
        EXPECT_EQ(held(tree(around(home))), held(before));
        const QString aside = setAsideName(first);
        EXPECT_FALSE(aside.isEmpty()) << first.toStdString();
        if (aside.isEmpty())
            continue;
        QStringList after = withRecordAside(before, aside);
        after << "home/.temporaries /";
        if (folder == "DATA")
            after << "home/DATA /";
        else
            after << "home/drives /" << "home/drives/C /";
        after.sort();
        EXPECT_EQ(tree(around(home)), after);
    }
}
