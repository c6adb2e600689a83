#include "TempHome.h"
#include "accountsdb/loader/LineReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vantora;
using namespace vantora::loader;

namespace {
std::vector<std::string> readAll(const test::TempHome& home, const QByteArray& bytes)
{
    home.write("DATA/in.txt", bytes);
    LineReader r(home.data() + "/in.txt");
    EXPECT_TRUE(r.isOpen());
    std::vector<std::string> lines;
    std::string_view l;
    while (r.next(l))
        lines.emplace_back(l);
    EXPECT_FALSE(r.failed());
    EXPECT_EQ(r.bytesRead(), bytes.size());
    return lines;
}
} // namespace

TEST(LineReader, SplitsAtLineEnds)
{
    test::TempHome home;
    using V = std::vector<std::string>;
    struct Case {
        QByteArray bytes;
        V lines;
    };
    const Case cases[] = {
        {"a,b\r\nc\r\n", {"a,b", "c"}},
        {"a\nb", {"a", "b"}},                   // LF only, no end on the last line
        {"a,b\rc\rd", {"a,b", "c", "d"}},         // a lone CR ends a line
        {"a\r\nb\rc\nd\r\n", {"a", "b", "c", "d"}}, // all three in one file
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},      // an empty line is a line
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\rb", {"a", "", "b"}},               // LF then CR: two line ends
        {"", {}},
        {"x\r", {"x"}},
        {"\r", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readAll(home, c.bytes), c.lines) << c.bytes.toStdString();
}

// A line end on the edge of a read (the reader reads 1 MB at a time): a CR at the end of one
// read and an LF at the start of the next are one line end.
TEST(LineReader, LineEndsAcrossReads)
{
    test::TempHome home;
    for (const char* end : {"\r", "\r\n"}) {
        for (int shift = -2; shift <= 1; ++shift) {
            const std::string first((size_t{1} << 20) + shift, 'q');
            const QByteArray bytes = QByteArray::fromStdString(first) + end + "next" + end + "last";
            EXPECT_EQ(readAll(home, bytes), (std::vector<std::string>{first, "next", "last"}))
                << QByteArray(end).toHex().toStdString() << " " << shift;
        }
    }
}

// A file of many lines, each kind of line end: every line arrives, none twice.
TEST(LineReader, ManyLinesOfEachLineEnd)
{
    test::TempHome home;
    for (const char* end : {"\r", "\r\n", "\n"}) {
        QByteArray bytes;
        std::vector<std::string> expected;
        for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i) {
            const std::string line = std::to_string(i) + ",VOUCHER," + std::string(size_t(i % 97), 'v');
            bytes += QByteArray::fromStdString(line) + end;
            expected.push_back(line);
        }
        EXPECT_EQ(readAll(home, bytes), expected) << QByteArray(end).toHex().toStdString();
    }
}

TEST(LineReader, LinesLongerThanTheBufferArriveWhole)
{
    test::TempHome home;
    const std::string longLine(3 * 1024 * 1024 + 17, 'q');
    const QByteArray bytes = QByteArray("first\r\n") + QByteArray::fromStdString(longLine) + "\r\nlast\r\n";
    const auto lines = readAll(home, bytes);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], longLine);
    EXPECT_EQ(lines[2], "last");
}

TEST(LineReader, SplitsFieldsAtEveryComma)
{
    std::vector<std::string_view> f;
    EXPECT_EQ(splitFields("", 5, f), 0u);
    EXPECT_EQ(splitFields("a", 5, f), 1u);
    EXPECT_EQ(splitFields("a,,b,", 5, f), 4u);
    EXPECT_EQ(f[1], "");
    EXPECT_EQ(f[3], "");
    EXPECT_EQ(splitFields("a,b,c,d", 2, f), 2u); // later fields are not needed
    EXPECT_EQ(f[1], "b");
}
