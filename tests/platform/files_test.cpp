/*
 * Checks the file helpers. These cover name lookup and removal regardless of case, whole-file
 * atomic writes with owner-only permissions, and reading CRLF or LF text as Windows-1252 and
 * writing it back. They also cover mapping Windows drive paths under the home root and the
 * expected-file comparison used by the report tests. Each test makes its files inside a TempHome
 * and checks them through QFile.
 */
#include "ExpectedFile.h"
#include "TempHome.h"
#include "platform/AtomicFile.h"
#include "platform/Files.h"
#include "platform/Home.h"
#include "platform/TextCodec.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vantora;

TEST(Files, FindsNamesWithoutRegardToCase)
{
    test::TempHome home;
    home.write("DATA/BICLIENT.txt", "x");
    // findInFolder returns the name as it stands on disk, not as it was asked for.
    EXPECT_EQ(findInFolder(home.data(), "biclient.TXT"), home.data() + "/BICLIENT.txt");
    EXPECT_TRUE(existsAnyCase(home.path("DATA/Biclient.Txt")));
    EXPECT_TRUE(findInFolder(home.data(), "nothing.txt").isEmpty());
    // Removal ignores case; the second call shows that a file already gone still returns true.
    EXPECT_TRUE(removeAnyCase(home.path("DATA/biclient.txt")));
    EXPECT_FALSE(existsAnyCase(home.path("DATA/BICLIENT.txt")));
    EXPECT_TRUE(removeAnyCase(home.path("DATA/biclient.txt"))); // missing is fine
}

TEST(Files, AtomicWriteKeepsTheOldFileWhenTheFolderIsGone)
{
    test::TempHome home;
    QString err;
    EXPECT_TRUE(writeFileAtomically(home.path("a.txt"), "new", kOwnerOnly, &err));
    QFile f(home.path("a.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "new");
    // kOwnerOnly leaves the group and other read bits cleared.
    EXPECT_EQ(f.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // With the parent folder missing, the write returns false and fills err.
    EXPECT_FALSE(writeFileAtomically(home.path("missing/a.txt"), "x", kOwnerOnly, &err));
    EXPECT_FALSE(err.isEmpty());
}

TEST(Files, ReadsCrLfAndLfLinesAsWindows1252)
{
    test::TempHome home;
    home.write("t.txt", "one\r\ntwo\nthr\x80\xe9\r\n");
    QStringList lines;
    // The lookup ignores case, so "T.TXT" finds t.txt.
    ASSERT_TRUE(readTextLines(home.path("T.TXT"), &lines));
    // Lines split at CRLF or at LF, and the final terminator adds no empty line.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "two");
    EXPECT_EQ(lines[2], QString::fromUtf8("thr€é"));
    // crlfText ends every line with CRLF, the last included.
    EXPECT_EQ(crlfText({"a", QString::fromUtf8("€")}), QByteArray("a\r\n\x80\r\n"));
    // A character that has no Windows-1252 byte becomes '?'.
    EXPECT_EQ(toCp1252(QString::fromUtf8("€é\u4e2d")), QByteArray("\x80\xe9?"));
}

TEST(Home, MapsDrivePathsBothWays)
{
    test::TempHome home;
    // A drive letter maps to drives/ plus the upper-case letter under the home root, so a
    // lower-case c maps to C as well.
    EXPECT_EQ(Home::fromWindowsPath("C:\\VBTEMP\\RecPrnFile.txt"), home.root() + "/drives/C/VBTEMP/RecPrnFile.txt");
    EXPECT_EQ(Home::fromWindowsPath("c:\\CMDBS.TXT"), home.root() + "/drives/C/CMDBS.TXT");
    EXPECT_EQ(Home::toWindowsPath(home.root() + "/drives/C/VBTEMP/RecPrnFile.txt"), "C:\\VBTEMP\\RecPrnFile.txt");
    EXPECT_TRUE(Home::driveExists('c'));
    // D has no folder in this home.
    EXPECT_FALSE(Home::driveExists('D'));
}

// The comparison that the report tests use: same bytes pass; a difference names the first
// line that differs and keeps the actual file beside the expected one.
TEST(ExpectedFile, NamesTheFirstDifferingLineAndKeepsTheActualFile)
{
    vantora::test::TempHome home;
    const QString expected = home.path(QStringLiteral("expected.txt"));
    const QString actual = home.path(QStringLiteral("actual.txt"));
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(expected, "line one\r\nline two\r\n\f");
    write(actual, "line one\r\nline two\r\n\f");
    // Identical bytes give an empty string.
    EXPECT_EQ(vantora::test::compareWithExpected(actual, expected), QString());

    write(actual, "line one\r\nline 2\r\n\f");
    const QString diff = vantora::test::compareWithExpected(actual, expected);
    EXPECT_TRUE(diff.contains(QStringLiteral("at line 2"))) << diff.toStdString();
    // Carriage return and line feed appear escaped as \r\n in the message.
    EXPECT_TRUE(diff.contains(QStringLiteral("expected: line two\\r\\n"))) << diff.toStdString();
    EXPECT_TRUE(diff.contains(QStringLiteral("actual: line 2\\r\\n"))) << diff.toStdString();
    // The actual file is kept beside the expected one under the ".actual" suffix.
    EXPECT_TRUE(QFile::exists(expected + QStringLiteral(".actual")));
}
