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
    EXPECT_EQ(readAll(home, "a,b\r\nc\r\n"), (V{"a,b", "c"}));
    EXPECT_EQ(readAll(home, "a\nb"), (V{"a", "b"}));         // LF only, no end on the last line
    EXPECT_EQ(readAll(home, "a\r\n\r\nb\r\n"), (V{"a", "", "b"})); // an empty line is a line
    EXPECT_EQ(readAll(home, ""), V{});
    EXPECT_EQ(readAll(home, "x\r"), V{"x"});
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
