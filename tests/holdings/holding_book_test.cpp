// What the client holding viewer reads of the holding database.
#include "HoldingsFixture.h"

#include "holdings/HoldingBook.h"
#include "holdings/HoldingTexts.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::test;
using holdings::ClientEntry;
using holdings::HoldingBook;
using holdings::ListOrder;

namespace {

// Name, id, ISIN, script, qty, status, balance, side, second name, PAN1, PAN2.
QByteArray holding(const QByteArray& name, const QByteArray& id, const QByteArray& script, const QByteArray& status,
                   const QByteArray& balance = "0.5", const QByteArray& side = "CR",
                   const QByteArray& second = "", const QByteArray& pan1 = "", const QByteArray& pan2 = "")
{
    // Fields 2 and 4 are fixed; field 13 is cleared. The defaults give every client a 0.5 CR
    // balance with no second name or PANs.
    return holdingLine({{0, name}, {1, id}, {2, "INE000A01011"}, {3, script}, {4, "100"}, {5, status},
                        {10, balance}, {11, side}, {12, second}, {14, pan1}, {15, pan2}, {13, ""}});
}

// A built holding database of a few clients, opened as the viewer opens it.
class HoldingBookTest : public testing::Test {
protected:
    // Five lines: Ravi twice; O'Brien with a one-blank second name and a first PAN; id 103 with no
    // name, balance or side; and a named client with no id and side XX.
    void SetUp() override
    {
        writeHoldingFiles(home_, {
                                     holding("Ravi", "101", "ZETA LTD", "Beneficiary", "0.5", "CR", "Meena", "", ""),
                                     holding("Ravi", "101", "ALPHA LTD", "beneficiary"),
                                     holding("O'Brien", "102", "BETA LTD", "Pledged", "-1234.567", "DR", " ",
                                             "ABCPK1234Z", ""),
                                     holding("", "103", "GAMMA LTD", "Beneficiary", "", ""),
                                     holding("NoId", "", "DELTA LTD", "Beneficiary", "7", "XX"),
                                 });
        const auto r = buildHolding(home_);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        ASSERT_TRUE(r.warnings.isEmpty()) << r.warnings.join('\n').toStdString();
        // The database is opened directly from DATA with the fixture's branch and key, without
        // Param.txt.
        book_.emplace(HoldingBook::open(home_.data(), kBranch, kKey));
    }

    TempHome home_;
    // Optional, so that a test can reset it and close the database before checking the file.
    std::optional<HoldingBook> book_;
};

// A missing id or name prints as <null>, so the list shows which side of a pair is absent.
QStringList texts(const std::vector<ClientEntry>& entries)
{
    QStringList out;
    for (const auto& e : entries)
        out << (e.id ? e.idText() : QStringLiteral("<null>")) + "|" + (e.name ? *e.name : QStringLiteral("<null>"));
    return out;
}

} // namespace

// Ravi's two rows give one pair. In id order the missing id sorts first; in name order the missing
// name sorts first.
TEST_F(HoldingBookTest, ListsTheDistinctPairsByIdOrByName)
{
    EXPECT_EQ(texts(book_->clients(ListOrder::ById)),
              (QStringList{"<null>|NoId", "101|Ravi", "102|O'Brien", "103|<null>"}));
    EXPECT_EQ(texts(book_->clients(ListOrder::ByName)),
              (QStringList{"103|<null>", "<null>|NoId", "102|O'Brien", "101|Ravi"}));
}

TEST_F(HoldingBookTest, ShowsAClientFromItsFirstRowInScriptOrder)
{
    const auto v = book_->client({101, QStringLiteral("Ravi")});
    ASSERT_TRUE(v);
    // The full balance text gives 0.5 two decimals and a leading zero.
    EXPECT_EQ(v->balance, "0.50");
    EXPECT_EQ(v->drCr, "CR");
    EXPECT_EQ(v->side, holdings::BalanceSide::Credit);
    EXPECT_EQ(v->date, "31/01/2024");
    EXPECT_EQ(v->time, "09:30:15");
    // The first row in script order (ALPHA) has no second name: nothing of ZETA's row shows.
    EXPECT_EQ(v->secondName, "");
    // Because the first row has no second name, the label stays hidden.
    EXPECT_FALSE(v->secondNameShown);
    // An empty first PAN is shown as NOT SUBMITTED.
    EXPECT_EQ(v->pan1, "NOT SUBMITTED");
    EXPECT_EQ(v->pan2, "");
    ASSERT_EQ(v->lines.size(), 2u);
    EXPECT_EQ(v->lines[0].script, "ALPHA LTD");
    EXPECT_FALSE(v->lines[0].beneficiary); // the comparison is exact
    EXPECT_EQ(v->lines[1].script, "ZETA LTD");
    EXPECT_TRUE(v->lines[1].beneficiary);
    EXPECT_EQ(v->lines[1].isin, "INE000A01011");
    EXPECT_EQ(v->lines[1].status, "Beneficiary");
    EXPECT_EQ(v->lines[1].qty, "100");
}

TEST_F(HoldingBookTest, FindsNamesWithAnApostropheAndPairsWithoutAValue)
{
    const auto obrien = book_->client({102, QStringLiteral("O'Brien")});
    ASSERT_TRUE(obrien);
    // -1234.567 rounds to two decimals, giving -1234.57.
    EXPECT_EQ(obrien->balance, "-1234.57");
    EXPECT_EQ(obrien->side, holdings::BalanceSide::Debit);
    // A second name of one blank shows "2nd Name" but leaves the second PAN empty.
    EXPECT_EQ(obrien->secondName, " ");
    EXPECT_TRUE(obrien->secondNameShown);
    EXPECT_EQ(obrien->pan1, "ABCPK1234Z");
    EXPECT_EQ(obrien->pan2, "");

    // A pair with no name is matched by passing nullopt for the name, and its missing balance and
    // side give empty texts and Neither.
    const auto noName = book_->client({103, std::nullopt});
    ASSERT_TRUE(noName);
    EXPECT_EQ(noName->balance, ""); // no value shows as nothing
    EXPECT_EQ(noName->drCr, "");
    EXPECT_EQ(noName->side, holdings::BalanceSide::Neither);

    const auto noId = book_->client({std::nullopt, QStringLiteral("NoId")});
    ASSERT_TRUE(noId);
    EXPECT_EQ(noId->side, holdings::BalanceSide::Neither);
    EXPECT_EQ(noId->lines.size(), 1u);

    // A lookup must match both halves of the pair: a second name or an unknown id finds nothing.
    EXPECT_FALSE(book_->client({101, QStringLiteral("Meena")}));
    EXPECT_FALSE(book_->client({999, QStringLiteral("Ravi")}));
}

TEST_F(HoldingBookTest, QuickRefreshAndTypedIds)
{
    const auto line = book_->balance({101, QStringLiteral("Ravi")});
    ASSERT_TRUE(line);
    // The quick refresh drops the leading zero: 0.5 becomes ".50".
    EXPECT_EQ(line->balance, ".50");
    EXPECT_EQ(line->drCr, "CR");
    EXPECT_EQ(line->date, "31/01/2024");
    EXPECT_EQ(line->time, "09:30:15");
    EXPECT_FALSE(book_->balance({101, QStringLiteral("Nobody")}));

    // Blanks around a typed id are trimmed before the lookup, which returns both the pair and its
    // balance line.
    const auto found = book_->findId(QStringLiteral(" 102 "));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->entry, (ClientEntry{102, QStringLiteral("O'Brien")}));
    EXPECT_EQ(found->line.balance, "-1234.57");
    // Rejected in turn: empty text, an inner blank, a trailing letter, a decimal, an unknown id, a
    // quoted SQL fragment and a number beyond the id's range.
    for (const char* typed : {"", "10 1", "101x", "1.0", "999", "x'; DROP TABLE HOLD012; --", "99999999999"})
        EXPECT_FALSE(book_->findId(QString::fromLatin1(typed))) << typed;
}

TEST_F(HoldingBookTest, ReadingLeavesTheFileAsItWas)
{
    const QByteArray before = fileBytes(holdingDb(home_));
    // Both list and client reads run before the database is closed by reset().
    book_->clients(ListOrder::ByName);
    book_->client({101, QStringLiteral("Ravi")});
    book_.reset();
    EXPECT_EQ(fileBytes(holdingDb(home_)), before);
    // Only the database remains, because the complete build in SetUp deleted the text file and the
    // archive.
    EXPECT_EQ(dataFiles(home_), QStringList{"HOLD012.mdb"});
}

TEST(HoldingBookOpen, NeverCreatesAndSaysWhatIsMissing)
{
    TempHome home;
    QString error;
    // With no Param.txt at all, the viewer cannot know the branch, and the error names that file.
    EXPECT_FALSE(HoldingBook::openForViewer(&error));
    EXPECT_TRUE(error.contains("Param.txt")) << error.toStdString();

    home.write("Param.txt", paramFileBytes("u", "p", "h", "012", "BR012", "B"));
    EXPECT_FALSE(HoldingBook::openForViewer(&error));
    EXPECT_TRUE(error.contains("HOLD012.mdb")) << error.toStdString();
    // A failed open creates nothing in DATA.
    EXPECT_TRUE(dataFiles(home).isEmpty());

    // A database under another spelling is found.
    writeHoldingFiles(home, {holdingLine()});
    ASSERT_TRUE(buildHolding(home).ok);
    // The file is renamed to a different letter case, and the viewer still finds it.
    QFile::rename(holdingDb(home), home.data() + "/Hold012.mdb");
    EXPECT_TRUE(HoldingBook::openForViewer(&error)) << error.toStdString();
}

TEST(HoldingTexts, BalancesDatesAndQuantities)
{
    struct Case {
        std::optional<double> amount;
        const char* full;
        const char* quick;
    };
    const Case cases[] = {
        {0.5, "0.50", ".50"},       {-0.5, "-0.50", "-.50"},          {1234, "1234.00", "1234.00"},
        {-1234.567, "-1234.57", "-1234.57"}, {-0.001, "0.00", ".00"}, {1234567.891, "1234567.89", "1234567.89"},
        {std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holdings::balanceText(c.amount), c.full);
        EXPECT_EQ(holdings::quickBalanceText(c.amount), c.quick);
    }
    // An ISO date becomes day/month/year; a missing date becomes empty text.
    EXPECT_EQ(holdings::dayText(QStringLiteral("2025-03-31")), "31/03/2025");
    EXPECT_EQ(holdings::dayText(std::nullopt), "");
    // Quantities keep only the decimals they have: 12.5 stays 12.5 and a whole million has none.
    EXPECT_EQ(holdings::quantityText(12.5), "12.5");
    EXPECT_EQ(holdings::quantityText(1000000), "1000000");
    EXPECT_EQ(holdings::quantityText(std::nullopt), "");
}
