/*
 * Tests TextPage, a writer of paged text reports. writeCase shows the call order the page needs:
 * set the header callback, create the file, set pageNo, call startPage, add lines, then commit.
 * The page tests compare the output for each continue style with an expected file, and check the
 * width of the continue lines and the Windows-1252 bytes that are written. The other tests show
 * that the target file changes only on a successful commit. A dropped page, a bad path or a full
 * disk leaves the previous file and no other file behind, and a committed report grants no group
 * or other access.
 */
#include "ExpectedFile.h"
#include "FileSizeLimit.h"
#include "QStringPrint.h"
#include "TempHome.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "reports/page/TextPage.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::reports;

namespace {


// A report of a three-line header and the lines of input.txt, each counted.
bool writeCase(const QString& folder, TextPage::Continue style, const QString& out, QString* error)
{
    // If the input cannot be read, this returns false before any page is made, with error filled
    // by readTextLines.
    QStringList body;
    if (!readTextLines(test::testDataPath(QStringLiteral("reports/pages/%1/input.txt").arg(folder)), &body, error))
        return false;
    TextPage page(style);
    // The header captures page by reference and reads pageNo each time it runs, so each page's
    // header shows that page's number.
    page.header = [&page] {
        page.line(QString());
        page.line(QStringLiteral("A PAGED REPORT"));
        page.line(QStringLiteral("Page: %1").arg(page.pageNo));
    };
    if (!page.create(out, error))
        return false;
    // pageNo is set after create and before startPage, so the first header reads "Page: 1".
    page.pageNo = 1;
    page.startPage();
    for (const QString& l : body)
        page.line(l);
    return page.commit(error);
}

} // namespace

TEST(TextPage, PagesOfEachContinueStyle)
{
    QTemporaryDir dir;
    // Each folder names both its test data and the output file in the temporary folder.
    const struct {
        const char* folder;
        TextPage::Continue style;
    } cases[] = {
        {"ledger_three_pages", TextPage::Continue::Ledger},
        {"statement_three_pages", TextPage::Continue::Statement},
        {"combined_three_pages", TextPage::Continue::Combined},
    };
    for (const auto& c : cases) {
        const QString out = dir.filePath(QLatin1String(c.folder));
        QString error;
        // The assertion ends the test at the first failed write, so a file that was never written
        // is not compared.
        ASSERT_TRUE(writeCase(QLatin1String(c.folder), c.style, out, &error)) << error.toStdString();
        // compareWithExpected answers an empty string when the files match.
        EXPECT_EQ(test::compareWithExpected(
                      out, test::testDataPath(QStringLiteral("reports/pages/%1/expected.txt").arg(c.folder))),
                  QString());
    }
}

TEST(TextPage, ContinueLinesAreFullWidth)
{
    for (auto style : {TextPage::Continue::Ledger, TextPage::Continue::Statement, TextPage::Continue::Combined})
        EXPECT_EQ(TextPage::continueLine(style).size(), TextPage::kWidth);
    // The Ledger continue line ends in a form feed, character 12.
    EXPECT_TRUE(TextPage::continueLine(TextPage::Continue::Ledger).endsWith(QChar(12)));
}

TEST(TextPage, TrimmedPathAndWindows1252)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("r.txt"));
    TextPage page(TextPage::Continue::Statement);
    QString error;
    // The path is padded with spaces, and the file must still land at out.
    ASSERT_TRUE(page.create(QStringLiteral("  ") + out + QStringLiteral(" "), &error));
    page.write(QStringLiteral("D\u00e9j\u00e0 \u20ac5"));
    ASSERT_TRUE(page.commit(&error)) << error.toStdString();
    // In Windows-1252 é is E9, à is E0 and € is 80, and the line ends in CRLF. The literal is
    // split so the 5 is not read as part of the hex escape.
    EXPECT_EQ(test::fileBytes(out), QByteArray("D\xe9j\xe0 \x80" "5\r\n"));
}

TEST(TextPage, UnfinishedOrFailedReportLeavesThePreviousFileWhole)
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("CMLEDGER.TXT"));
    ASSERT_TRUE(writeFileAtomically(out, "previous report\r\n", kNormalFile, nullptr));
    {
        TextPage page(TextPage::Continue::Ledger);
        QString error;
        ASSERT_TRUE(page.create(out, &error));
        page.line(QStringLiteral("half a report"));
    } // dropped without commit
    // The page was destroyed without a commit, so the earlier content must be unchanged.
    EXPECT_EQ(test::fileBytes(out), QByteArray("previous report\r\n"));
    // Only the target is listed, so no temporary file was left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("CMLEDGER.TXT")});

    TextPage page(TextPage::Continue::Ledger);
    QString error;
    EXPECT_FALSE(page.create(dir.filePath(QStringLiteral("no/such/folder/x.txt")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no/such/folder/x.txt"))) << error.toStdString();
    // A path that is only blanks must also fail with a message.
    EXPECT_FALSE(page.create(QStringLiteral("   "), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A report is the owner's alone, whatever the umask and whatever the file it replaces allowed.
TEST(TextPage, AReportIsTheOwnersAlone)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("CMDBS.TXT"));
    const QString replaced = dir.filePath(QStringLiteral("CMLEDGER.TXT"));
    ASSERT_TRUE(writeFileAtomically(replaced, "previous report\r\n", kNormalFile, nullptr));
    // Under umask 022 a new file would be readable by group and others, so this checks that the
    // report removes those bits itself.
    const mode_t mask = ::umask(022);
    for (const QString& out : {fresh, replaced}) {
        TextPage page(TextPage::Continue::Ledger);
        QString error;
        ASSERT_TRUE(page.create(out, &error)) << error.toStdString();
        page.line(QStringLiteral("a report"));
        ASSERT_TRUE(page.commit(&error)) << error.toStdString();
        EXPECT_EQ(QFile::permissions(out) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                  QFile::Permissions())
            << out.toStdString();
    }
    ::umask(mask);
}

// On a full disk the report fails, says where and why, and the previous file stays whole: a short
// report that the writer holds until the end as well as one long enough to be written as it goes.
TEST(TextPage, AFullDiskFailsWithTheSystemsReasonAndKeepsThePreviousFile)
{
    const struct {
        const char* name;
        int lines;
        // room is the file size limit handed to FileSizeLimit.
        rlim_t room;
    } cases[] = {
        {"short report, no room", 20, 0},
        {"short report, some room", 20, 300},
        {"long report, some room", 5000, 100000},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("CMLEDGER.TXT"));
        // The previous file holds 200000 bytes, more than any room, so it must survive intact.
        const QByteArray previous(200000, 'p');
        {
            QFile f(out);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(previous);
        }
        TextPage page(TextPage::Continue::Ledger);
        QString error;
        bool committed = true;
        {
            // The limit lasts only for this block, so the checks below read files without it.
            test::FileSizeLimit fullDisk(c.room);
            ASSERT_TRUE(page.create(out, &error)) << c.name;
            for (int i = 0; i < c.lines; ++i)
                page.line(QStringLiteral("line %1 of a report that does not fit").arg(i));
            committed = page.commit(&error);
        }
        EXPECT_FALSE(committed) << c.name;
        EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write the report ") + out)) << c.name << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(test::FileSizeLimit::reason())) << c.name << ": " << error.toStdString();
        EXPECT_EQ(test::fileBytes(out), previous) << c.name;
        // Hidden is included so that a leftover hidden temporary file would also show up.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CMLEDGER.TXT")})
            << c.name;
    }
}
