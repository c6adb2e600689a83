#include "ExpectedFile.h"
#include "QStringPrint.h"
#include "TempHome.h"
#include "platform/Files.h"
#include "reports/list/ReportList.h"
#include "reports/list/ReportTarget.h"
#include "reports/list/ReportText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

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
