/*
 * Tests how Param.txt is read. ParamFile::read takes the number of lines it needs. It returns an
 * optional BranchParams, or fills an error string when it fails, and it cuts each value to a fixed
 * window of columns and trims it. readSegmentMenuParams instead takes lines four and six as they
 * stand. Each test works in its own test::TempHome, so the only Param.txt it sees is the one it
 * places. The last tests put a pipe, links to a folder, a device or an endless file, and an
 * oversized file where Param.txt belongs, and check that reading and writing refuse each one with
 * the path and a reason.
 */
#include "SpecialFiles.h"
#include "TempHome.h"
#include "branch/ParamFile.h"
#include "app/core/SegmentMenuLoad.h"

#include <QFile>
#include <gtest/gtest.h>

#include <optional>

using namespace vantora;

namespace {
// Reads a whole file so its bytes can be compared. A file that cannot be opened gives an empty
// array, so a missing file and an empty one compare alike.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

// Writing keeps all 25 characters of the folder, but reading keeps only the first 19, so
// "ABCDEFGHIJKLMNOPQRSTUVWXY" comes back as "ABCDEFGHIJKLMNOPQRS".
TEST(ParamFileReading, LongValuesAreWrittenWholeAndCutOnReading)
{
    test::TempHome home;
    const QString folder = "ABCDEFGHIJKLMNOPQRSTUVWXY"; // 25 characters
    QString err;
    ASSERT_TRUE(ParamFile::write(BranchParams{"u", "p", "s", "012", folder, "N"}, &err)) << err.toStdString();
    // The folder line is its label, one blank, the value unchanged and a CR LF line end.
    EXPECT_TRUE(fileBytes(home.path("Param.txt")).contains("FTP FOLDER " + folder.toLatin1() + "\r\n"));
    // Asking for 6 lines means a file with fewer lines is an error, as the short-file test below
    // shows.
    const auto p = ParamFile::read(6, &err);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ftpFolder, folder.left(19));
}

// One row of the table: a file's raw bytes and the values a six-line reader must find in them.
// PrintTo makes gtest print the row's name instead of its bytes.
struct WindowCase {
    const char* name;
    QByteArray file;
    BranchParams expected;
    friend void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }
};

class ParamFileWindows : public ::testing::TestWithParam<WindowCase> {};

TEST_P(ParamFileWindows, StartupReaderTakesFixedColumnsTrimmed)
{
    test::TempHome home;
    // This test names the file PARAM.TXT, others use Param.txt or param.txt, and the read is still
    // expected to succeed with this spelling.
    home.write("PARAM.TXT", GetParam().file);
    QString err;
    const auto p = ParamFile::read(6, &err);
    ASSERT_TRUE(p) << err.toStdString();
    const BranchParams& e = GetParam().expected;
    EXPECT_EQ(p->user, e.user);
    EXPECT_EQ(p->password, e.password);
    EXPECT_EQ(p->server, e.server);
    EXPECT_EQ(p->branch, e.branch);
    EXPECT_EQ(p->ftpFolder, e.ftpFolder);
    EXPECT_EQ(p->branchName, e.branchName);
}

// In the last row each value sits in a fixed window of columns, so the long values come back as
// 20, 19, 39, 19, 19 and 20 characters. The extra blank after PASSWORD falls inside its window and
// is trimmed, and LF-only line ends are read as well.
INSTANTIATE_TEST_SUITE_P(
    Table, ParamFileWindows,
    ::testing::Values(
        WindowCase{"Plain", test::paramFileBytes("user", "pw", "ftp.example", "012", "F012", "NORTH"),
                   BranchParams{"user", "pw", "ftp.example", "012", "F012", "NORTH"}},
        WindowCase{"BlanksAroundValues", test::paramFileBytes(" user ", "  pw ", " ftp ", " 042 ", " F ", " N "),
                   BranchParams{"user", "pw", "ftp", "042", "F", "N"}},
        WindowCase{"LfLinesAndLongValues",
                   "USERNAME 123456789012345678901234\n"
                   "PASSWORD  123456789012345678901234\n"
                   "IP ADDRESS 1234567890123456789012345678901234567890XYZ\n"
                   "BRAN_CODE 12345678901234567890XYZ\n"
                   "FTP FOLDER 12345678901234567890XYZ\n"
                   "BRANCH NAME 12345678901234567890XYZ\n",
                   BranchParams{"12345678901234567890", "1234567890123456789", "123456789012345678901234567890123456789",
                                "1234567890123456789", "1234567890123456789", "12345678901234567890"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four lines are enough for a reader that asks for four but not for one that asks for six. The
// message gives the file name and both counts.
TEST(ParamFileReading, ShortFileIsAMessage)
{
    test::TempHome home;
    home.write("Param.txt", "USERNAME u\r\nPASSWORD  p\r\nIP ADDRESS s\r\nBRAN_CODE 012\r\n");
    QString err;
    EXPECT_FALSE(ParamFile::read(6, &err));
    EXPECT_EQ(err, "The parameter file Param.txt is incomplete: 4 lines instead of 6.");
    EXPECT_TRUE(ParamFile::read(4, &err)); // the launchers' reader needs only four lines
}

// Line four keeps the text after its first blank, leading and trailing blanks included. A line
// with no blank gives the whole line, as "NOBLANK" does. A sixth line holding only "BRANCH NAME"
// gives an empty name.
TEST(ParamFileReading, SegmentMenuTakesLinesFourAndSixUntrimmed)
{
    test::TempHome home;
    home.write("param.txt", test::paramFileBytes("u", "p", "s", " 042 ", "F", "NORTH   "));
    QString err;
    auto p = readSegmentMenuParams(&err);
    ASSERT_TRUE(p) << err.toStdString();
    EXPECT_EQ(p->branchCodeText, " 042 "); // after the first blank of the line
    EXPECT_EQ(p->branchNameText, "NORTH   ");

    home.write("param.txt", "A\r\nB\r\nC\r\nNOBLANK\r\nE\r\nBRANCH NAME\r\n");
    p = readSegmentMenuParams(&err);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->branchCodeText, "NOBLANK");
    EXPECT_EQ(p->branchNameText, "");
}

// With no file at all the segment menu reader fails with a message, and no Param.txt exists
// afterwards.
TEST(ParamFileReading, SegmentMenuNeverCreatesTheFile)
{
    test::TempHome home;
    QString err;
    EXPECT_FALSE(readSegmentMenuParams(&err));
    EXPECT_FALSE(err.isEmpty());
    EXPECT_FALSE(ParamFile::exists());
}

// Param.txt is only ever read as a plain file: a pipe, or a link to a folder or a device, is
// refused by name at once (never waited on), and so is a file far too large to be one.
TEST(ParamFileReading, OnlyAPlainFileOfASaneSizeIsRead)
{
    // Each case names what is put in Param.txt's place and the word its error must contain. The
    // says text also chooses which setup below runs.
    const struct {
        const char* name;
        QString says;
    } cases[] = {{"pipe", "pipe"},
                 {"link to a folder", "folder"},
                 {"link to a device", "device"},
                 {"two megabytes", "larger than 1 MB"}};
    for (const auto& c : cases) {
        test::TempHome home;
        const QString path = home.path("Param.txt");
        // The optional keeps the fifo alive to the end of the case, so blocked() can then show
        // whether the read waited on it.
        std::optional<test::StuckFifo> fifo;
        if (c.says == "pipe")
            ASSERT_TRUE(fifo.emplace(path).made());
        else if (c.says == "folder")
            ASSERT_TRUE(QFile::link(home.data(), path));
        else if (c.says == "device")
            ASSERT_TRUE(QFile::link(test::nullDevice(home.root()), path));
        else
            home.write("Param.txt", test::paramFileBytes("user", "pw", "ftp", "012", "F", "N") + QByteArray(2 << 20, ' '));
        QString err;
        EXPECT_FALSE(ParamFile::read(6, &err)) << c.name;
        EXPECT_TRUE(err.contains(path)) << c.name << ": " << err.toStdString();
        EXPECT_TRUE(err.contains(c.says)) << c.name << ": " << err.toStdString();
        if (fifo) {
            EXPECT_FALSE(fifo->blocked()) << c.name;
        }

        // SAVE replaces a plain file whole, but writes through nothing else, and says why.
        const bool plain = c.says == "larger than 1 MB";
        // Only the oversized case is a plain file, so only there may write succeed. For the pipe
        // and both links the write must fail and name the same reason as the read.
        EXPECT_EQ(ParamFile::write(BranchParams{"u", "p", "s", "012", "F", "N"}, &err), plain) << c.name;
        if (!plain) {
            EXPECT_TRUE(err.contains(c.says)) << c.name << ": " << err.toStdString();
        }
    }
}

// A link to a file that never ends is refused, not read until memory runs out.
TEST(ParamFileReading, ALinkToAnEndlessFileIsRefused)
{
    test::TempHome home;
    // /dev/zero never reaches an end of file, so a read that stopped only at the end would never
    // finish. The refusal must still name the path.
    ASSERT_TRUE(QFile::link("/dev/zero", home.path("Param.txt")));
    QString err;
    EXPECT_FALSE(ParamFile::read(6, &err));
    EXPECT_TRUE(err.contains(home.path("Param.txt"))) << err.toStdString();
}
