// Listing entries, their keys and sizes, the listing parsers and remote path handling.
#include "transfer/ftp/ByteSizeText.h"
#include "transfer/ftp/CFtpFiles.h"
#include "transfer/ftp/CUniqueKey.h"
#include "transfer/ftp/FtpListing.h"
#include "transfer/ftp/RemotePath.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace vantora;
using namespace vantora::ftp;

namespace {

// A fixed UTC moment with whole seconds, so dates read back from entries and parsed lines compare
// exactly equal to it.
QDateTime when() { return QDateTime(QDate(2024, 1, 2), QTime(10, 30, 45), Qt::UTC); }

// Installs the class-wide item-unavailable hook for its own lifetime and records each call as
// "text|style|title"; the destructor removes the hook so no later test inherits it.
struct HookRecorder {
    QStringList calls;
    HookRecorder()
    {
        CFtpFiles::setItemUnavailableHook([this](const QString& text, int style, const QString& title) {
            calls << QStringLiteral("%1|%2|%3").arg(text).arg(style).arg(title);
        });
    }
    ~HookRecorder() { CFtpFiles::setItemUnavailableHook(nullptr); }
};

TEST(FtpUniqueKey, CountsRepeatsWithoutRegardToCase)
{
    CUniqueKey keys;
    EXPECT_EQ(keys.UniqueKey(QStringLiteral("VANT012.zip")), QStringLiteral("VANT012.zip"));
    // Repeats are matched ignoring case and get a six-digit running count appended to the name as
    // given: the second "VANT012.zip", in any case, becomes "vant012.ZIP000001" and the third
    // "VANT012.zip000002", while a new name comes back unchanged.
    EXPECT_EQ(keys.UniqueKey(QStringLiteral("vant012.ZIP")), QStringLiteral("vant012.ZIP000001"));
    EXPECT_EQ(keys.UniqueKey(QStringLiteral("VANT012.zip")), QStringLiteral("VANT012.zip000002"));
    EXPECT_EQ(keys.UniqueKey(QStringLiteral("other")), QStringLiteral("other"));
    // After CLEAR a name seen before counts as new again and comes back without a suffix.
    keys.CLEAR();
    EXPECT_EQ(keys.UniqueKey(QStringLiteral("vant012.zip")), QStringLiteral("vant012.zip"));
}

TEST(FtpFiles, KeysFollowNamesWithBlanksAndCase)
{
    HookRecorder hook;
    CFtpFiles files;
    // The entry with a blank in its name is found under an underscore, so the real "VANT_012.zip"
    // added next collides with it and is reached only under the counted key.
    files.Add(when(), 0, 10, QStringLiteral("VANT 012.zip"), CFtpFile::kAttributeNormal);
    files.Add(when(), 0, 20, QStringLiteral("VANT_012.zip"), CFtpFile::kAttributeNormal);
    files.Add(when(), 0, 30, QStringLiteral("Hold.zip"), CFtpFile::kAttributeNormal);
    files.Add(when(), 0, 40, QStringLiteral("HOLD.ZIP"), CFtpFile::kAttributeNormal);
    // An eight-character name with a NUL inside it; the entry keeps only what stands before the
    // NUL.
    files.Add(when(), 0, 0, QString::fromLatin1("DIR\0junk", 8), CFtpFile::kAttributeDirectory);
    ASSERT_EQ(files.Count(), 5);

    // Lookups by key ignore case: "HOLD.ZIP" finds the entry added as "Hold.zip" (size 30), and
    // the repeat is reached as "hold.zip000001" (size 40).
    const std::tuple<QString, double> byKey[] = {
        {QStringLiteral("VANT_012.zip"), 10}, {QStringLiteral("vant_012.zip000001"), 20},
        {QStringLiteral("HOLD.ZIP"), 30},     {QStringLiteral("hold.zip000001"), 40},
    };
    for (const auto& [key, size] : byKey) {
        const auto entry = files.Item(key);
        ASSERT_NE(entry, nullptr) << key.toStdString();
        EXPECT_EQ(entry->FileSize(), size) << key.toStdString();
    }
    EXPECT_EQ(files.Item(QStringLiteral("VANT_012.zip"))->FILENAME(), QStringLiteral("VANT 012.zip"));
    // Item by number counts from 1, so 5 is the fifth entry added, the folder.
    const auto dir = files.Item(5);
    ASSERT_NE(dir, nullptr);
    EXPECT_EQ(dir->FILENAME(), QStringLiteral("DIR"));
    EXPECT_TRUE(dir->IsDirectory());
    EXPECT_EQ(dir->Attributes(), CFtpFile::kAttributeDirectory);
    EXPECT_TRUE(dir->Path().isEmpty());
    EXPECT_FALSE(files.Item(1)->IsDirectory());
    // Lookups that succeed, by key or by number, never reach the hook.
    EXPECT_TRUE(hook.calls.isEmpty());

    // Iteration follows the order of Add, not the order of the keys.
    QStringList order;
    for (const auto& e : files)
        order << e->FILENAME();
    EXPECT_EQ(order, (QStringList{"VANT 012.zip", "VANT_012.zip", "Hold.zip", "HOLD.ZIP", "DIR"}));
    EXPECT_EQ(files.NewEnum().size(), 5);
}

TEST(FtpFiles, MissingItemCallsTheHookAndGivesNothing)
{
    CFtpFiles files;
    files.Add(when(), 0, 1, QStringLiteral("a"), 0);
    files.Add(when(), 0, 2, QStringLiteral("b"), 0);
    // Without a hook: just nothing.
    EXPECT_EQ(files.Item(QStringLiteral("zzz")), nullptr);

    HookRecorder hook;
    // Numbers 0 and Count()+1 both lie outside the 1-based range.
    EXPECT_EQ(files.Item(0), nullptr);
    EXPECT_EQ(files.Item(files.Count() + 1), nullptr);
    EXPECT_EQ(files.Item(QStringLiteral("VANT012.zip")), nullptr);
    // "B" finds "b" ignoring case and so adds no call: three failed lookups give three identical
    // messages.
    EXPECT_NE(files.Item(QStringLiteral("B")), nullptr);
    const QString box = QStringLiteral("File Unavailable At The Moment!!!, Contact HO|16|Information");
    EXPECT_EQ(hook.calls, (QStringList{box, box, box}));
}

TEST(FtpFiles, ClearForgetsEntriesAndKeys)
{
    CFtpFiles files;
    files.Add(when(), 0, 1, QStringLiteral("VANT012.zip"), 0);
    files.Add(when(), 0, 2, QStringLiteral("VANT012.zip"), 0);
    // Clears the repeat count along with the entries, so the third add takes the plain key and the
    // lookup gives size 3, not the earlier 1.
    files.CLEAR();
    EXPECT_EQ(files.Count(), 0);
    files.Add(when(), 0, 3, QStringLiteral("VANT012.zip"), 0);
    ASSERT_NE(files.Item(QStringLiteral("VANT012.zip")), nullptr);
    EXPECT_EQ(files.Item(QStringLiteral("VANT012.zip"))->FileSize(), 3);
    EXPECT_EQ(files.Count(), 1);
}

TEST(FtpFile, SizeFromBothHalvesAndDateKept)
{
    CFtpFiles files;
    // Add takes the size as high and low 32-bit halves: 3000000000 fits in the low half alone,
    // while high 1 with low 0 makes 1 × 2^32 = 4294967296.
    const auto big = files.Add(when(), 0, 3000000000u, QStringLiteral("big"), 0);
    const auto high = files.Add(when(), 1, 0, QStringLiteral("high"), 0);
    EXPECT_EQ(big->FileSize(), 3000000000.0);
    EXPECT_EQ(high->FileSize(), 4294967296.0);
    EXPECT_EQ(big->FileDate(), when());
    // Milliseconds stay zero, so the date is stored exactly as given.
    EXPECT_EQ(big->FileDate().time().msec(), 0);
}

TEST(FtpFile, SizeTextLikeTheShell)
{
    // Three significant figures, cut rather than rounded, moving to the next unit once a value
    // reaches 1000: 10239 is 9.999 KB and shows "9.99 KB", 1023999 is 999.99 KB and shows "999
    // KB", and 1024000 is 1000 KB, so it moves up to 0.976 MB and shows "0.97 MB".
    const std::tuple<quint64, QString> cases[] = {
        {0, QStringLiteral("0 b")},
        {1, QStringLiteral("1 b")},
        {1023, QStringLiteral("1023 b")},
        {1024, QStringLiteral("1.00 KB")},
        {1536, QStringLiteral("1.50 KB")},
        {2048, QStringLiteral("2.00 KB")},
        {10239, QStringLiteral("9.99 KB")},
        {10240, QStringLiteral("10.0 KB")},
        {102400, QStringLiteral("100 KB")},
        {1023999, QStringLiteral("999 KB")},
        {1024000, QStringLiteral("0.97 MB")},
        {1048576, QStringLiteral("1.00 MB")},
        {3000000000ull, QStringLiteral("2.79 GB")},
        {4294967296ull, QStringLiteral("4.00 GB")},
        {~0ull, QStringLiteral("15.9 EB")},
    };
    for (const auto& [bytes, textExpected] : cases) {
        CFtpFiles files;
        // Splits the 64-bit count into the two halves Add takes.
        const auto e = files.Add(when(), static_cast<quint32>(bytes >> 32), static_cast<quint32>(bytes), QStringLiteral("f"), 0);
        EXPECT_EQ(e->FileSizeStr(), textExpected) << bytes;
    }
    // The standalone formatter spells the byte unit out, where the entry's text says "b".
    EXPECT_EQ(formatByteSize64(512), QStringLiteral("512 bytes"));
}

TEST(FtpListingParse, MlsdLines)
{
    ListEntry e;
    // Facts are semicolon-separated name=value pairs, followed by a blank and then the name; the
    // trailing CR is not kept in the name, and unknown facts such as "unique" are skipped.
    ASSERT_TRUE(parseMlsdLine("modify=20240102103045;perm=r;size=2500;type=file;unique=x; VANT012.zip\r", &e));
    EXPECT_EQ(e.name, QStringLiteral("VANT012.zip"));
    EXPECT_EQ(e.size, 2500u);
    EXPECT_FALSE(e.isDirectory);
    EXPECT_EQ(e.modified, when());

    // Fact names match ignoring case, fractional seconds are dropped (so the result still equals
    // when()), and the name keeps its inner blank; e is reused and overwritten.
    ASSERT_TRUE(parseMlsdLine("Type=dir;Modify=20240102103045.123; my folder", &e));
    EXPECT_TRUE(e.isDirectory);
    EXPECT_EQ(e.name, QStringLiteral("my folder"));
    EXPECT_EQ(e.modified, when());

    // Entries for the listed folder itself and for its parent are refused, as are empty lines and
    // lines without facts.
    EXPECT_FALSE(parseMlsdLine("type=cdir;modify=20240102103045; /pub", &e));
    EXPECT_FALSE(parseMlsdLine("type=pdir;modify=20240102103045; ..", &e));
    EXPECT_FALSE(parseMlsdLine("", &e));
    EXPECT_FALSE(parseMlsdLine("garbage", &e));
}

TEST(FtpListingParse, UnixAndDosLines)
{
    // Unix lines without a year take it from this date: Jan 02 gives 2024, while Dec 31 2024 would
    // fall after 15 March 2024, so it becomes 2023.
    const QDate today(2024, 3, 15);
    struct Case {
        const char* line;
        const char* name;
        quint64 size;
        bool dir;
        QDateTime modified;
    };
    // A line with a year has no time and reads as midnight; a link's name stops before " -> "; a
    // line without the group column still parses; DOS lines take two- or four-digit years, <DIR>
    // gives a folder of size 0, and 12:00AM is 00:00.
    const Case cases[] = {
        {"-rw-r--r--   1 ftp      ftp          2500 Jan 02 10:30 VANT012.zip", "VANT012.zip", 2500, false,
         QDateTime(QDate(2024, 1, 2), QTime(10, 30), Qt::UTC)},
        {"-rw-r--r--   1 ftp      ftp          2500 Dec 31 23:59 old year.zip", "old year.zip", 2500, false,
         QDateTime(QDate(2023, 12, 31), QTime(23, 59), Qt::UTC)},
        {"-rw-r--r--   1 1000 1000 3000000000 Jun 01  2021 big.bin", "big.bin", 3000000000ull, false,
         QDateTime(QDate(2021, 6, 1), QTime(0, 0), Qt::UTC)},
        {"drwxr-xr-x   2 owner group        4096 Feb 29 08:00 BR012", "BR012", 4096, true,
         QDateTime(QDate(2024, 2, 29), QTime(8, 0), Qt::UTC)},
        {"lrwxrwxrwx   1 owner group          11 Mar 01 08:00 latest.zip -> VANT012.zip", "latest.zip", 11, false,
         QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC)},
        {"-rw-r--r--   1 owner   77 Mar 01 08:00 nogroup.txt", "nogroup.txt", 77, false,
         QDateTime(QDate(2024, 3, 1), QTime(8, 0), Qt::UTC)},
        {"01-02-24  10:30AM                 2500 VANT012.zip", "VANT012.zip", 2500, false,
         QDateTime(QDate(2024, 1, 2), QTime(10, 30), Qt::UTC)},
        {"12-31-1999  12:05PM       <DIR>          Old Folder", "Old Folder", 0, true,
         QDateTime(QDate(1999, 12, 31), QTime(12, 5), Qt::UTC)},
        {"03-01-24  12:00AM                    0 midnight.txt", "midnight.txt", 0, false,
         QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::UTC)},
    };
    for (const Case& c : cases) {
        ListEntry e;
        ASSERT_TRUE(parseListLine(c.line, today, &e)) << c.line;
        EXPECT_EQ(e.name, QString::fromLatin1(c.name)) << c.line;
        EXPECT_EQ(e.size, c.size) << c.line;
        EXPECT_EQ(e.isDirectory, c.dir) << c.line;
        EXPECT_EQ(e.modified, c.modified) << c.line;
    }
    // Totals, empty lines, the "." entry and a server reply line are not entries.
    for (const char* junk : {"total 12", "", "drwxr-xr-x 2 o g 4096 Jan 01 10:00 .", "226 Transfer complete"}) {
        ListEntry e;
        EXPECT_FALSE(parseListLine(junk, today, &e)) << junk;
    }
    // Splits on both CRLF and bare LF and skips the total line, leaving the two entries in order.
    const QList<ListEntry> all = parseListing(
        "total 2\r\n-rw-r--r-- 1 o g 1 Jan 02 10:30 a\r\n-rw-r--r-- 1 o g 2 Jan 02 10:30 b\n", false, today);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[1].name, QStringLiteral("b"));
}

TEST(FtpListingParse, PatternsIgnoreCase)
{
    // Names match ignoring case; "*" stands for any run of characters and "?" for exactly one; an
    // empty pattern matches everything; and the whole name must match, so "*.zip" misses
    // "VANT012.zip.part".
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"VANT012.zip", "VANT*", true},   {"vant012.ZIP", "VANT*", true},  {"HOLD012.zip", "VANT*", false},
        {"VANT012.zip", "", true},        {"VANT012.zip", "*", true},      {"VANT012.zip", "vant0?2.zip", true},
        {"VANT0122.zip", "vant0?2.zip", false}, {"VANT012.zip", "*.ZIP", true}, {"VANT012.zip.part", "*.zip", false},
        {"a.b.c", "*.*", true},           {"abc", "a*b*c", true},          {"ac", "a*b*c", false},
    };
    for (const auto& [name, pattern, match] : cases)
        EXPECT_EQ(matchesPattern(QString::fromLatin1(name), QString::fromLatin1(pattern)), match)
            << name << " ~ " << pattern;
}

TEST(FtpRemotePath, ResolvedAgainstTheCurrentFolder)
{
    // Backslashes become slashes, an absolute name ignores the current folder, ".." never climbs
    // above "/", "." and doubled or trailing slashes drop out, and an empty name stays where it
    // is.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"/", "VANT012.zip", "/VANT012.zip"},
        {"/BR012", "VANT012.zip", "/BR012/VANT012.zip"},
        {"/", "BR012\\VANT012.zip", "/BR012/VANT012.zip"},
        {"/BR012", "/other/x", "/other/x"},
        {"/BR012/sub", "..", "/BR012"},
        {"/BR012", "../../..", "/"},
        {"/", "./a//b/", "/a/b"},
        {"/x", "", "/x"},
    };
    for (const auto& [current, name, expected] : cases)
        EXPECT_EQ(resolveRemotePath(QString::fromLatin1(current), QString::fromLatin1(name)), QString::fromLatin1(expected))
            << current << " + " << name;
    EXPECT_EQ(parentOf(QStringLiteral("/a/b")), QStringLiteral("/a"));
    // The parent of a top-level entry is the root.
    EXPECT_EQ(parentOf(QStringLiteral("/a")), QStringLiteral("/"));
    EXPECT_EQ(lastPartOf(QStringLiteral("/a/b")), QStringLiteral("b"));
}

TEST(FtpRemotePath, UnsafeNamesAndUrls)
{
    // A backslash is allowed; only CR, LF and NUL are refused, since any of them would split the
    // name across command lines, as "a\r\nDELE b" would.
    EXPECT_TRUE(isSafeRemoteName(QStringLiteral("BR012\\VANT012.zip")));
    for (const QString& bad : {QStringLiteral("a\r\nDELE b"), QStringLiteral("a\nb"), QStringLiteral("a\rb"),
                               QString(QStringLiteral("a")) + QChar(u'\0') + QStringLiteral("b")})
        EXPECT_FALSE(isSafeRemoteName(bad));

    // URL paths start with "/%2F" so the server reads them from its root; blank, "#", "?" and "%"
    // itself are percent-encoded, and true adds a trailing slash for a folder.
    EXPECT_EQ(urlPathOf(QStringLiteral("/"), true), QByteArray("/%2F/"));
    EXPECT_EQ(urlPathOf(QStringLiteral("/BR 012/a#b?.zip"), false), QByteArray("/%2F/BR%20012/a%23b%3F.zip"));
    EXPECT_EQ(urlPathOf(QStringLiteral("/50%/x"), true), QByteArray("/%2F/50%25/x/"));
}

TEST(FtpRemotePath, HostAndPort)
{
    // The port is taken after the last colon, and surrounding blanks are trimmed; a port that is
    // not a number leaves the whole text as the host with the default port; brackets around an
    // IPv6 host are removed, and a bare "::1" is not split at all.
    const std::tuple<const char*, int, const char*, int> cases[] = {
        {"ftp.example.in", 21, "ftp.example.in", 21},
        {"ftp.example.in:2121", 21, "ftp.example.in", 2121},
        {" 203.0.113.10:990 ", 21, "203.0.113.10", 990},
        {"203.0.113.10:notaport", 2100, "203.0.113.10:notaport", 2100},
        {"[::1]:2121", 21, "::1", 2121},
        {"::1", 21, "::1", 21},
    };
    for (const auto& [address, defPort, host, port] : cases) {
        QString h;
        int p = 0;
        splitHostPort(QString::fromLatin1(address), defPort, &h, &p);
        EXPECT_EQ(h, QString::fromLatin1(host)) << address;
        EXPECT_EQ(p, port) << address;
    }
}

} // namespace
