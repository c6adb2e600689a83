#include "TempHome.h"
#include "accountsdb/loader/ExistingRows.h"
#include "accountsdb/loader/Schema.h"

#include <gtest/gtest.h>

#include <string>

using namespace vantora;
using namespace vantora::loader;

namespace {
RowDigest digestOf(const std::string& a, double n)
{
    RowDigester d;
    d.start();
    d.addText(a);
    d.addNumber(n);
    return d.finish();
}
} // namespace

// Every row of a large table is found once per copy the table holds, and never more often.
TEST(ExistingRows, EachRowIsTakenAsOftenAsTheTableHoldsIt)
{
    test::TempHome home;
    auto d = db::Database::openOrCreate(home.path("DATA/rows.db"), "k");
    TableDef t;
    t.name = "R";
    t.columns = {textColumn("a"), doubleColumn("n")};
    d.exec(createTableSql(t));
    constexpr int kRows = 5000;
    {
        db::Transaction tx(d);
        auto ins = d.prepare("INSERT INTO R VALUES (?1, ?2)");
        for (int i = 0; i < kRows; ++i) {
            // Row i is there (i % 3) + 1 times.
            for (int copy = 0; copy <= i % 3; ++copy)
                ins.bind(1, "row " + std::to_string(i)).bind(2, i * 0.5).run();
        }
        tx.commit();
    }
    ExistingRows rows;
    rows.read(d, t, {&t.columns[0], &t.columns[1]});
    for (int i = 0; i < kRows; ++i) {
        const RowDigest key = digestOf("row " + std::to_string(i), i * 0.5);
        for (int copy = 0; copy <= i % 3; ++copy)
            ASSERT_TRUE(rows.take(key)) << i;
        ASSERT_FALSE(rows.take(key)) << i;
    }
    // Letter case, blanks and the number all count.
    EXPECT_FALSE(rows.take(digestOf("ROW 1", 0.5)));
    EXPECT_FALSE(rows.take(digestOf("row 1 ", 0.5)));
    EXPECT_FALSE(rows.take(digestOf("row 2", 0.5)));
}

TEST(ExistingRows, DigestHashIsXxh64)
{
    EXPECT_EQ(xxh64("", 0), 0xEF46DB3751D8E999ULL);
    EXPECT_EQ(xxh64("a", 0), 0xD24EC4F1A98C6E5BULL);
    EXPECT_EQ(xxh64("abc", 0), 0x44BC2CF5AD770999ULL);
    // Longer than 32 bytes: the low half as zstd writes it for a frame of this text.
    const std::string_view fox = "The quick brown fox jumps over the lazy dog, twice over: the quick brown fox.";
    EXPECT_EQ(xxh64(fox, 0) & 0xFFFFFFFFu, 0xFD090208u);
}
