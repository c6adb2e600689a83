// The numbers and texts of the download windows: rounding, general number format, the
// question about an existing archive, the progress labels, local file names, the kilobyte
// figure of the FTP test window.
#include "transfer/download/DownloadTexts.h"
#include "transfer/download/KilobyteCounter.h"
#include "transfer/download/LocalFiles.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vantora::download;

// EXPECT_DOUBLE_EQ allows a few units in the last place, since results such as 1.12 have no exact
// double.
TEST(DownloadTexts, RoundsToTwoDecimalsHalfToEven)
{
    struct Case {
        double in;
        double out;
    };
    const Case cases[] = {
        {1.125, 1.12},         // exactly half: to the even digit
        {1.135, 1.14},         // stored just above the half
        {1.375, 1.38},         // exactly half, odd neighbour below
        {1.005, 1.0},          // stored just below the half
        {1.5, 1.5},
        {0.004, 0.0},
        {1536.0 / 1024, 1.5},
        {1000.0 / 1024, 0.98}, // 0.9765625
        {-1.125, -1.12},
        {123456.789, 123456.79},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(roundHalfEven2(c.in), c.out) << c.in;
}

TEST(DownloadTexts, GeneralNumberHasNoTrailingZerosAndNoGrouping)
{
    struct Case {
        double in;
        const char* out;
    };
    // 0.1 + 0.2 is stored as 0.30000000000000004 yet must print as "0.3", and -0.0 must print
    // without a sign.
    const Case cases[] = {
        {1234.50, "1234.5"}, {1.5, "1.5"},      {1.0, "1"},           {0.01, "0.01"},
        {0.0, "0"},          {-0.0, "0"},       {1234567.89, "1234567.89"},
        {100, "100"},        {0.1 + 0.2, "0.3"}, {-12.25, "-12.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(generalNumber(c.in, QStringLiteral(".")).toStdString(), c.out) << c.in;
    // The separator is an argument, so the same value prints with a comma when one is passed.
    EXPECT_EQ(generalNumber(1234.5, QStringLiteral(",")).toStdString(), "1234,5");
}

TEST(DownloadTexts, ProgressLabels)
{
    // The labels use the system locale's decimal point, so expectations are built from it rather
    // than from a literal dot.
    const QString dot = QLocale::system().decimalPoint();
    // Bytes become kilobytes by dividing by 1024 and rounding: 1536 gives 1.5, and 1000 gives
    // 0.9765625, shown as 0.98.
    EXPECT_EQ(receivedKilobytesText(1024), QStringLiteral("1"));
    EXPECT_EQ(receivedKilobytesText(1536), QStringLiteral("1") + dot + QStringLiteral("5"));
    EXPECT_EQ(receivedKilobytesText(1000), QStringLiteral("0") + dot + QStringLiteral("98"));
    EXPECT_EQ(totalKilobytesText(roundHalfEven2(1536.0 / 1024), QStringLiteral("VANT012.zip")),
              QStringLiteral("KiloByte Of 1") + dot + QStringLiteral("5 From VANT012.zip"));
    EXPECT_EQ(totalKilobytesText(0, QStringLiteral("HOLD042.zip")), QStringLiteral("KiloByte Of 0 From HOLD042.zip"));
    EXPECT_EQ(testKilobytesText(1.5), QStringLiteral("Total : 1") + dot + QStringLiteral("5 kilo bytes received"));
}

// Letter case is ignored and the word may be followed by more text, but "Connecting" does not
// count.
TEST(DownloadTexts, ConnectedReportInAnyCase)
{
    EXPECT_TRUE(reportsConnected(QStringLiteral("Connected")));
    EXPECT_TRUE(reportsConnected(QStringLiteral("CONNECTED to 127.0.0.1")));
    EXPECT_FALSE(reportsConnected(QStringLiteral("Connecting to host")));
}

TEST(DownloadTexts, ExistingArchiveQuestion)
{
    const QDateTime when(QDate(2024, 3, 15), QTime(14, 5, 9));
    // The date part follows the system short format, so this holds in any locale; the time is
    // always HH:mm:ss.
    const QString date = QLocale::system().toString(QDate(2024, 3, 15), QLocale::ShortFormat);
    EXPECT_EQ(generalDateText(when), date + QStringLiteral(" 14:05:09"));
    EXPECT_EQ(existingArchiveQuestion(QStringLiteral("VANT012.zip"), when),
              QStringLiteral("File VANT012.zip Dated: ") + date + QStringLiteral(" 14:05:09 already exists, download anyway?"));
}

// A plain name is one non-empty component that is neither "." nor "..", holds no "..", no slash of
// either kind and no control character, including 0x7f and 0x85; a leading dot and spaces are
// allowed.
TEST(DownloadTexts, PlainFileNames)
{
    struct Case {
        const char* name;
        bool plain;
    };
    const Case cases[] = {
        {"VANT012.zip", true}, {"a b.txt", true},   {".hidden", true},      {"", false},
        {".", false},          {"..", false},       {"../x", false},        {"a/b", false},
        {"a\\b", false},       {"x..y", false},     {"/etc/passwd", false}, {"C:\\x", false},
        {"a\tb", false},       {"a\nb", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isPlainFileName(QString::fromLatin1(c.name)), c.plain) << c.name;
    EXPECT_FALSE(isPlainFileName(QStringLiteral("a") + QChar(0x7f)));
    EXPECT_FALSE(isPlainFileName(QStringLiteral("a") + QChar(0x85)));
}

// progress takes a file's running byte count, so only its last value counts: 2560 gives 2.5, the
// next file's 1024 adds 1 for 3.5, and reset returns to 0.
TEST(DownloadTexts, KilobyteFigureCountsEachFileOnce)
{
    KilobyteCounter k;
    k.startFile();
    for (double bytes : {1024.0, 2048.0, 2560.0})
        k.progress(bytes); // running counts of one file
    EXPECT_DOUBLE_EQ(k.kilobytes(), 2.5);
    k.startFile();
    k.progress(1024.0);
    EXPECT_DOUBLE_EQ(k.kilobytes(), 3.5);
    k.reset();
    EXPECT_DOUBLE_EQ(k.kilobytes(), 0.0);
}
