#include "QStringPrint.h"
#include "ViewsCase.h"
#include "platform/DateText.h"
#include "reports/voucher/Voucher.h"

#include <gtest/gtest.h>

using namespace vantora;
using namespace vantora::reports;

namespace {

constexpr int kCols = 7;

struct VoucherFixture : test::ViewsDb {};

} // namespace

// Three lines; the second has a first and a third narration around a blank one. Accounts are
// named; a counter account stored as a blank reads "0", which no account has.
TEST(Voucher, LinesNarrationsAndShades)
{
    VoucherFixture f;
    const VoucherTable v = readVoucher(f.db, 102, QStringLiteral("CM"));
    const QStringList expected = {
        "5/4/2025|102|C001   RAVI KUMAR|BANK01   HDFC BANK|RCPT|C|3000",
        "5/4/2025|102|BANK01   HDFC BANK|C001   RAVI KUMAR|RCPT|D|2000",
        "||CHQ 123456||||",
        "||HDFC ANDHERI||||",
        "5/4/2025|102|BANK01   HDFC BANK|0|RCPT|D|1000",
    };
    EXPECT_EQ(test::cellRows(v, kCols), expected);
    EXPECT_EQ(v.lineCount(), 3);
    const uint32_t shades[] = {kLightGrey, kWhite, kWhite, kWhite, kLightGrey};
    for (int r = 0; r < v.rowCount(); ++r)
        EXPECT_EQ(v.look(r, 0).back, shades[r]) << r;
}

// A voucher number used in two segments: each segment's view shows its own lines only.
TEST(Voucher, OnlyTheLinesOfItsSegment)
{
    VoucherFixture f;
    const VoucherTable cm = readVoucher(f.db, 101, QStringLiteral("CM"));
    EXPECT_EQ(cm.lineCount(), 2);
    EXPECT_EQ(test::cellRows(cm, kCols).value(0), QStringLiteral("2/4/2025|101|C001   RAVI KUMAR|BILL|BILL|D|2500.5"));
    EXPECT_FALSE(test::cellRows(cm, kCols).join('\n').contains(QStringLiteral("BSE JOURNAL")));
    const VoucherTable bm = readVoucher(f.db, 101, QStringLiteral("BM"));
    EXPECT_EQ(test::cellRows(bm, kCols),
              (QStringList{"2/4/2025|101|C001   RAVI KUMAR|BANK01   HDFC BANK|JV|D|77", "||BSE JOURNAL OF THE SAME NUMBER||||"}));
}

TEST(Voucher, UnknownNumbersAndAccounts)
{
    VoucherFixture f;
    EXPECT_EQ(readVoucher(f.db, 999, QStringLiteral("CM")).rowCount(), 0);
    EXPECT_EQ(readVoucher(f.db, 102, QStringLiteral("FO")).rowCount(), 0);
    // A counter account that no account row holds is shown bare.
    EXPECT_EQ(test::cellRows(readVoucher(f.db, 103, QStringLiteral("CM")), kCols).value(0),
              QStringLiteral("7/4/2025|103|C001   RAVI KUMAR|JV99|JV|d|500"));
    f.db.exec("INSERT INTO TRANFAS (SRNO, docno, date1, acno, sou, refacno, val, desc1, segcode) "
              "VALUES (1, 110, '2025-04-28', NULL, 'C', NULL, NULL, '  ', 'CM')");
    EXPECT_EQ(test::cellRows(readVoucher(f.db, 110, QStringLiteral("CM")), kCols),
              QStringList{"28/4/2025|110||||C|"});
}

TEST(Voucher, DatesWithoutLeadingZeros)
{
    EXPECT_EQ(unpaddedDayMonthYearOfIso(QStringLiteral("2007-04-05")), QStringLiteral("5/4/2007"));
    EXPECT_EQ(unpaddedDayMonthYearOfIso(QStringLiteral("2025-12-31 00:00:00")), QStringLiteral("31/12/2025"));
    EXPECT_EQ(unpaddedDayMonthYearOfIso(QStringLiteral("")), QString());
}
