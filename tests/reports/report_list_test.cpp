#include "ExpectedFile.h"
#include "FileSizeLimit.h"
#include "QStringPrint.h"
#include "SpecialFiles.h"
#include "TempHome.h"
#include "platform/Files.h"
#include "reports/list/ReportList.h"
#include "reports/list/ReportTarget.h"
#include "reports/list/ReportText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace vantora;
using namespace vantora::reports;


TEST(ReportList, LivesUnderTheHomesDriveC)
{
    test::TempHome home;
    EXPECT_EQ(reportListPath(), home.path(QStringLiteral("drives/C/VBTEMP/RecPrnFile.txt")));
}

TEST(ReportList, RecordMakesTheFolderOwnerOnlyAndAppendsTrimmedPaths)
{
    test::TempHome home;
    ASSERT_FALSE(QFileInfo::exists(home.path(QStringLiteral("drives/C/VBTEMP"))));
    EXPECT_TRUE(readReportList().isEmpty());
    QString error;
    ASSERT_TRUE(recordReport(QStringLiteral("  /r/CMDBS.TXT "), &error)) << error.toStdString();
    ASSERT_TRUE(recordReport(QStringLiteral("/r/CMLEDGER.TXT"), &error));
    ASSERT_TRUE(recordReport(QStringLiteral("/r/CMLEDGER.TXT"), &error));
    EXPECT_EQ(QFileInfo(home.path(QStringLiteral("drives/C/VBTEMP"))).permissions() & 0x7077,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(test::fileBytes(reportListPath()), QByteArray("/r/CMDBS.TXT\r\n/r/CMLEDGER.TXT\r\n/r/CMLEDGER.TXT\r\n"));
    EXPECT_EQ(readReportList(),
              (QStringList{"/r/CMDBS.TXT", "/r/CMLEDGER.TXT", "/r/CMLEDGER.TXT"}));
}

TEST(ReportList, ReadingStopsAtTheFirstEmptyLineAndRecordingGoesBeforeIt)
{
    test::TempHome home;
    home.write(QStringLiteral("drives/C/VBTEMP/RecPrnFile.txt"), "C:\\ONE.TXT\r\n\r\nC:\\THREE.TXT\r\n");
    EXPECT_EQ(readReportList(), QStringList{"C:\\ONE.TXT"});
    QString error;
    ASSERT_TRUE(recordReport(QStringLiteral("C:\\TWO.TXT"), &error));
    EXPECT_EQ(readReportList(), (QStringList{"C:\\ONE.TXT", "C:\\TWO.TXT"}));
    EXPECT_EQ(test::fileBytes(reportListPath()), QByteArray("C:\\ONE.TXT\r\nC:\\TWO.TXT\r\n\r\nC:\\THREE.TXT\r\n"));
}

TEST(ReportList, ClearEmptiesTheFileAndMakesTheFolderWhenMissing)
{
    test::TempHome home;
    QString error;
    ASSERT_TRUE(clearReportList(&error)) << error.toStdString();
    EXPECT_EQ(test::fileBytes(reportListPath()), QByteArray());
    ASSERT_TRUE(recordReport(QStringLiteral("/r/A.TXT"), &error));
    ASSERT_TRUE(clearReportList(&error));
    EXPECT_TRUE(readReportList().isEmpty());
    EXPECT_EQ(test::fileBytes(reportListPath()), QByteArray());
}

TEST(ReportList, LocalPathsOfTypedAndListedPaths)
{
    test::TempHome home;
    EXPECT_EQ(localReportPath(QStringLiteral("C:\\CMDBS.TXT")), home.path(QStringLiteral("drives/C/CMDBS.TXT")));
    EXPECT_EQ(localReportPath(QStringLiteral("/tmp/x/CMLEDGER.TXT")), QStringLiteral("/tmp/x/CMLEDGER.TXT"));
    EXPECT_EQ(localReportPath(QStringLiteral(" M:\\FOCOM\\LEDGER .TXT ")), home.path(QStringLiteral("drives/M/FOCOM/LEDGER .TXT")));
    EXPECT_EQ(localReportPath(QStringLiteral(" MINE.TXT ")), home.path(QStringLiteral("MINE.TXT")));
    EXPECT_EQ(localReportPath(QStringLiteral("  ")), QString());
}

TEST(ReportText, FilesShowTheirLinesFoldersTheirEntriesAndOtherPathsNothing)
{
    test::TempHome home;
    home.write(QStringLiteral("out/CMDBS.TXT"), "first\r\nlast\r\n\x0c\r\n");
    home.write(QStringLiteral("out/sub/A.TXT"), "a");
    ReportView view = viewOfPath(home.path(QStringLiteral("out/CMDBS.TXT")));
    EXPECT_EQ(view.outcome, ReportView::Shown);
    EXPECT_EQ(view.text, QStringLiteral("first\nlast\n\x0c"));
    view = viewOfPath(home.path(QStringLiteral("out")));
    EXPECT_EQ(view.outcome, ReportView::Shown);
    EXPECT_EQ(view.text, QStringLiteral("sub\nCMDBS.TXT"));
    EXPECT_EQ(viewOfPath(home.path(QStringLiteral("out/cmdbs.txt"))).outcome, ReportView::NotThere);
    EXPECT_EQ(viewOfPath(home.path(QStringLiteral("GONE.TXT"))).outcome, ReportView::NotThere);

    // The ledger text view finds its file without regard to case; a missing one is a message.
    QString text, error;
    ASSERT_TRUE(readReportText(home.path(QStringLiteral("out/cmdbs.txt")), &text, &error)) << error.toStdString();
    EXPECT_EQ(text, QStringLiteral("first\nlast\n\x0c"));
    EXPECT_FALSE(readReportText(home.path(QStringLiteral("GONE.TXT")), &text, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("GONE.TXT")));
}

TEST(ReportTarget, VerdictsForTypedPaths)
{
    test::TempHome home;
    home.write(QStringLiteral("Param.txt"), "x");
    home.write(QStringLiteral("DATA/VANT012.mdb"), "x");
    home.write(QStringLiteral("notes.txt"), "mine");
    home.write(QStringLiteral("CMLEDGER.TXT"), "old ledger");
    home.write(QStringLiteral("listed.txt"), "old report");
    QString error;
    ASSERT_TRUE(recordReport(home.path(QStringLiteral("listed.txt")), &error));
    const struct {
        QString path;
        ReportTarget::Verdict verdict;
    } cases[] = {
        {home.path(QStringLiteral("new.txt")), ReportTarget::Write},
        {home.path(QStringLiteral("CMLEDGER.TXT")), ReportTarget::Write},
        {home.path(QStringLiteral("listed.txt")), ReportTarget::Write},
        {home.path(QStringLiteral("notes.txt")), ReportTarget::Ask},
        {home.path(QStringLiteral("drives/C")), ReportTarget::Refused},
        {home.path(QStringLiteral("PARAM.TXT")), ReportTarget::Refused},
        {home.path(QStringLiteral("Settings.ini")), ReportTarget::Refused},
        {home.path(QStringLiteral("DATA/VANT012.mdb")), ReportTarget::Refused},
        {home.path(QStringLiteral("DATA/NEW.TXT")), ReportTarget::Refused},
        {reportListPath(), ReportTarget::Refused},
    };
    for (const auto& c : cases) {
        const ReportTarget t = checkReportTarget(QStringLiteral(" ") + c.path);
        EXPECT_EQ(t.verdict, c.verdict) << c.path.toStdString();
        EXPECT_EQ(t.message.isEmpty(), c.verdict == ReportTarget::Write) << c.path.toStdString();
    }
}

// A record that does not fit on the disk fails, names the list and the system's reason, and
// leaves the list byte for byte as it was: with no room at all and with room for part of it.
TEST(ReportList, AFailedRecordLeavesTheListAsItWas)
{
    for (const rlim_t spare : {rlim_t{0}, rlim_t{4}}) {
        test::TempHome home;
        QString error;
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(recordReport(QStringLiteral("C:\\REPORT%1.TXT").arg(i), &error)) << error.toStdString();
        const QByteArray before = test::fileBytes(reportListPath());
        bool recorded = true;
        {
            test::FileSizeLimit fullDisk(static_cast<rlim_t>(before.size()) + spare);
            recorded = recordReport(QStringLiteral("C:\\CMLEDGER.TXT"), &error);
        }
        EXPECT_FALSE(recorded) << spare;
        EXPECT_TRUE(error.contains(reportListPath())) << error.toStdString();
        EXPECT_TRUE(error.contains(test::FileSizeLimit::reason())) << error.toStdString();
        EXPECT_EQ(test::fileBytes(reportListPath()), before) << spare;
        EXPECT_EQ(readReportList().size(), 5);
    }
}

// A list whose last line lacks its line end still gets the new entry on a line of its own.
TEST(ReportList, RecordingAfterALastLineWithoutItsEnd)
{
    test::TempHome home;
    home.write(QStringLiteral("drives/C/VBTEMP/RecPrnFile.txt"), "C:\\ONE.TXT\r\nC:\\TWO.TXT");
    QString error;
    ASSERT_TRUE(recordReport(QStringLiteral("C:\\THREE.TXT"), &error)) << error.toStdString();
    EXPECT_EQ(readReportList(), (QStringList{"C:\\ONE.TXT", "C:\\TWO.TXT", "C:\\THREE.TXT"}));
}

// The list is only ever a plain file: a link to a folder or a device, or a pipe in its place,
// is refused by name at once, and the viewer's list is empty meanwhile.
TEST(ReportList, AListThatIsNotAPlainFileIsRefusedWithoutWaiting)
{
    const struct {
        const char* name;
        QString kind;
    } cases[] = {{"link to a folder", QStringLiteral("folder")},
                 {"link to a device", QStringLiteral("device")},
                 {"pipe", QStringLiteral("pipe")}};
    for (const auto& c : cases) {
        test::TempHome home;
        QDir().mkpath(QFileInfo(reportListPath()).path());
        std::optional<test::StuckFifo> fifo;
        if (c.kind == QLatin1String("folder"))
            ASSERT_TRUE(QFile::link(home.data(), reportListPath()));
        else if (c.kind == QLatin1String("device"))
            ASSERT_TRUE(QFile::link(test::nullDevice(home.root()), reportListPath()));
        else
            ASSERT_TRUE(fifo.emplace(reportListPath()).made());
        QString error;
        EXPECT_FALSE(recordReport(QStringLiteral("C:\\CMDBS.TXT"), &error)) << c.name;
        EXPECT_TRUE(error.contains(reportListPath())) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(c.kind)) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(readReportList().isEmpty()) << c.name;
        EXPECT_FALSE(clearReportList(&error)) << c.name;
        EXPECT_TRUE(error.contains(c.kind)) << c.name << ": " << error.toStdString();
        if (fifo) {
            EXPECT_FALSE(fifo->blocked()) << c.name;
        }
        EXPECT_TRUE(QDir(home.data()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.name;
    }
}

// A list that is a link to a plain file elsewhere is kept: the entry goes into that file.
TEST(ReportList, AListLinkedToAPlainFileIsWrittenThroughTheLink)
{
    test::TempHome home;
    home.write(QStringLiteral("shared/list.txt"), "C:\\ONE.TXT\r\n");
    QDir().mkpath(QFileInfo(reportListPath()).path());
    ASSERT_TRUE(QFile::link(home.path(QStringLiteral("shared/list.txt")), reportListPath()));
    QString error;
    ASSERT_TRUE(recordReport(QStringLiteral("C:\\TWO.TXT"), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(reportListPath()).isSymLink());
    EXPECT_EQ(test::fileBytes(home.path(QStringLiteral("shared/list.txt"))), QByteArray("C:\\ONE.TXT\r\nC:\\TWO.TXT\r\n"));
}

// Links are judged by the file they lead to: into DATA or onto a file of the program is refused,
// a link that leads nowhere is refused, a link out of the home to an existing file is asked about
// whatever either name is, and a link to a report of the home is written as the report is.
TEST(ReportTarget, LinksAreJudgedByTheFileTheyLeadTo)
{
    test::TempHome home;
    QTemporaryDir outside;
    home.write(QStringLiteral("DATA/VANT012.mdb"), "database");
    home.write(QStringLiteral("Param.txt"), "x");
    home.write(QStringLiteral("CMLEDGER.TXT"), "old ledger");
    const QString foreign = outside.filePath(QStringLiteral("data.csv"));
    const QString foreignLedger = outside.filePath(QStringLiteral("CMLEDGER.TXT"));
    for (const QString& f : {foreign, foreignLedger}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("another program's file");
    }
    const auto link = [&](const QString& name, const QString& target) {
        const QString path = home.path(QStringLiteral("drives/C/") + name);
        EXPECT_TRUE(QFile::link(target, path)) << name.toStdString();
        return path;
    };
    const struct {
        QString path;
        ReportTarget::Verdict verdict;
    } cases[] = {
        {link(QStringLiteral("CMDBS.TXT"), home.path(QStringLiteral("DATA/VANT012.mdb"))), ReportTarget::Refused},
        {link(QStringLiteral("BMDBS.TXT"), home.path(QStringLiteral("DATA"))), ReportTarget::Refused},
        {link(QStringLiteral("FODBS.TXT"), home.path(QStringLiteral("Param.txt"))), ReportTarget::Refused},
        {link(QStringLiteral("CMCBS.TXT"), home.path(QStringLiteral("DATA/NEW.TXT"))), ReportTarget::Refused},
        {link(QStringLiteral("BMCBS.TXT"), outside.filePath(QStringLiteral("gone.txt"))), ReportTarget::Refused},
        {link(QStringLiteral("CMLEDGER.TXT"), foreign), ReportTarget::Ask},
        {link(QStringLiteral("notes.txt"), foreign), ReportTarget::Ask},
        {link(QStringLiteral("FOLEDGER.TXT"), foreignLedger), ReportTarget::Ask},
        {link(QStringLiteral("BMLEDGER.TXT"), home.path(QStringLiteral("CMLEDGER.TXT"))), ReportTarget::Write},
    };
    for (const auto& c : cases) {
        const ReportTarget t = checkReportTarget(c.path);
        EXPECT_EQ(t.verdict, c.verdict) << c.path.toStdString() << ": " << t.message.toStdString();
        if (c.verdict != ReportTarget::Write) {
            EXPECT_TRUE(t.message.contains(QDir::toNativeSeparators(c.path))) << t.message.toStdString();
        }
    }
}

// A link refused for leading onto one of the program's own files says where it leads, so the
// clerk knows it is the link that must go.
TEST(ReportTarget, ARefusedLinkNamesWhereItLeads)
{
    test::TempHome home;
    home.write(QStringLiteral("DATA/VANT012.mdb"), "database");
    const QString database = home.path(QStringLiteral("DATA/VANT012.mdb"));
    const QString path = home.path(QStringLiteral("drives/C/CMDBS.TXT"));
    ASSERT_TRUE(QFile::link(database, path));
    const ReportTarget t = checkReportTarget(path);
    EXPECT_EQ(t.verdict, ReportTarget::Refused);
    EXPECT_TRUE(t.message.contains(QDir::toNativeSeparators(QFileInfo(database).canonicalFilePath())))
        << t.message.toStdString();
}

// A typed name with a control character (a line feed, a NUL, a tab) is refused with a message
// that shows it.
TEST(ReportTarget, ANameWithAControlCharacterIsRefused)
{
    test::TempHome home;
    const struct {
        QString typed;
        QString shown;
    } cases[] = {
        {home.path(QStringLiteral("A\nB.TXT")), QStringLiteral("A<0A>B.TXT")},
        {home.path(QString::fromUtf16(u"A\0B.TXT", 7)), QStringLiteral("A<00>B.TXT")},
        {home.path(QStringLiteral("A\tB.TXT")), QStringLiteral("A<09>B.TXT")},
        {home.path(QStringLiteral("A\x1b" "B.TXT")), QStringLiteral("A<1B>B.TXT")},
        {home.path(QStringLiteral("A\x7f" "B.TXT")), QStringLiteral("A<7F>B.TXT")},
    };
    for (const auto& c : cases) {
        const ReportTarget t = checkReportTarget(c.typed);
        EXPECT_EQ(t.verdict, ReportTarget::Refused) << c.shown.toStdString();
        EXPECT_TRUE(t.message.contains(c.shown)) << t.message.toStdString();
        EXPECT_TRUE(t.message.contains(QStringLiteral("control character"))) << t.message.toStdString();
    }
    // Blanks and line ends around a name are trimmed, as they always were.
    EXPECT_EQ(checkReportTarget(home.path(QStringLiteral("CMDBS.TXT")) + QStringLiteral("\r\n")).verdict,
              ReportTarget::Write);
    // QM.txt is one of the program's own files.
    EXPECT_EQ(checkReportTarget(home.path(QStringLiteral("QM.txt"))).verdict, ReportTarget::Refused);
}
