/*
 * Writes the combined debit-balance statement: every account in debit in CM, BM or FO, with its
 * three balances, phone and dates, followed by the totals. headingOf picks the company line, the
 * column order and the captions for the chosen segment, and writeHeader, writeAccount and the
 * TOTAL line all follow that order. Balances are summed by segment index and only mapped to
 * columns when the TOTAL line is printed. A TextPage whose header callback repeats the heading
 * takes the lines, and writeStatement creates and commits the file.
 */
#include "balances/CombinedStatement.h"

#include "balances/CombinedBalances.h"
#include "balances/StatementPage.h"
#include "platform/DateText.h"
#include "reports/Formatters.h"
#include "reports/Money.h"
#include "reports/page/TextPage.h"

#include <array>
#include <cmath>

namespace vantora::balances {

using reports::DrCr;
using reports::FormatAmount;
using reports::Money;
using reports::PadText;
using reports::TextPage;

namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// What the chosen segment changes: the company line and the order of the three segments in
// the heading, the account lines and the TOTAL line. Segments are numbered as in
// CombinedAccount: 0 CM (NSE), 1 BM (BSE), 2 FO.
struct SegmentHeading {
    const char* company;
    // order[col] is the segment index shown in column col. For BSE, {1, 0, 2} shows BM first, then
    // CM, then FO.
    std::array<std::size_t, 3> order;
    std::array<const char*, 3> captions;
};

// The three headings are function-local statics, so the returned reference stays valid after the
// call. A value outside the switch falls through to the NSE heading.
const SegmentHeading& headingOf(CombinedSegment segment)
{
    static const SegmentHeading nse{"VANTORA STOCKS PVT LTD. - NSE", {0, 1, 2},
                                    {" NSE BALANCE", " BSE BALANCE", "FO BALANCE"}};
    static const SegmentHeading bse{"VANTORA STOCKS PVT LTD. - BSE", {1, 0, 2},
                                    {" BSE BALANCE", " NSE BALANCE", "FO BALANCE"}};
    static const SegmentHeading fo{"VANTORA STOCKS PVT. LTD. - FUTURE AND OPTIONS", {2, 0, 1},
                                   {" FO BALANCE", " NSE BALANCE", "BSE BALANCE"}};
    switch (segment) {
    case CombinedSegment::Bse:
        return bse;
    case CombinedSegment::Fo:
        return fo;
    case CombinedSegment::Nse:
        break;
    }
    return nse;
}

void writeHeader(TextPage& page, const CombinedStatementRequest& r, const SegmentHeading& h)
{
    page.line(QString());
    page.line(blanks(20) + QLatin1String(h.company));
    page.line(blanks(6) + QStringLiteral("DEBIT BALANCE STATEMENT AS ON DATE:  ") + dayMonthYear(r.asOn, QLatin1Char('-')) +
              QStringLiteral("   BRANCH:") + r.branchFrom + QStringLiteral("    Page: ") + QString::number(page.pageNo));
    page.line(TextPage::rule());
    page.line(QStringLiteral("A/C NO.NAME") + blanks(20) + QLatin1String(h.captions[0]) + blanks(6) +
              QLatin1String(h.captions[1]) + blanks(8) + QLatin1String(h.captions[2]));
    page.line(TextPage::rule());
}

// The widths of the three amount columns, left to right, in the account lines and the TOTAL line.
constexpr std::array<int, 3> kAmountWidths{13, 13, 14};
// The first total is two wider than its amount column. An account line reaches it after 6 + 1 + 20
// characters and a space, and the TOTAL line after 26 characters with no space, so both amounts
// end at column 41.
constexpr std::array<int, 3> kTotalWidths{15, 13, 14};

void writeAccount(TextPage& page, const CombinedAccount& a, const SegmentHeading& h)
{
    QString balances;
    for (std::size_t col = 0; col < 3; ++col) {
        const auto& seg = a.segments[h.order[col]];
        // A segment without a row prints as 0.00, with DrCr of zero.
        const double clb = seg ? seg->clb : 0.0;
        balances +=
            QLatin1Char(' ') + FormatAmount(std::fabs(clb), kAmountWidths[col], 1, 2) + QLatin1Char(' ') + DrCr(clb);
    }
    // Each date ends under its balance; a segment without a row or a date leaves blanks.
    const auto date = [&](std::size_t col) {
        const auto& seg = a.segments[h.order[col]];
        return seg && !seg->asOn.isEmpty() ? dayMonthYearOfIso(seg->asOn, QLatin1Char('-')) : QString();
    };
    const QString last = date(2);
    // The first two dates are left-justified in 10 columns after 7 blanks. The third is put after
    // 8 blanks and not padded, or replaced by 10 blanks when empty.
    const QString dates = QStringLiteral("LAST TRANSACTION DATE : ") + blanks(7) + date(0).leftJustified(10) +
                          blanks(7) + date(1).leftJustified(10) + (last.isEmpty() ? blanks(10) : blanks(8) + last);
    page.line(PadText(a.acno.trimmed(), 6, false) + QLatin1Char(' ') + PadText(a.name, 20, true) + balances);
    page.line(QStringLiteral("PHONE :  ") + PadText(a.phone, 30, true) + QLatin1Char(' '));
    page.line(dates);
    page.line(TextPage::rule());
}

} // namespace

bool writeCombinedStatement(db::Database& db, const CombinedStatementRequest& r, QString* error)
{
    const SegmentHeading& h = headingOf(r.segment);
    TextPage page(TextPage::Continue::Combined);
    page.header = [&] { writeHeader(page, r, h); };
    return writeStatement(page, r.path, [&] {
        // The totals are exact Money sums kept per segment index, not per column. A segment where
        // the account has no row adds nothing.
        std::array<Money, 3> totals{};
        // combinedAccounts throws db::Error when its query fails. The throw leaves this body
        // before the TOTAL line, and writeStatement turns it into false.
        for (const CombinedAccount& a : combinedAccounts(db)) {
            for (std::size_t s = 0; s < 3; ++s)
                if (a.segments[s])
                    totals[s] += Money::fromDouble(a.segments[s]->clb);
            writeAccount(page, a, h);
        }
        QString total = QStringLiteral("TOTAL : ") + blanks(18);
        for (std::size_t col = 0; col < 3; ++col) {
            const Money sum = totals[h.order[col]];
            // Only the first total has no leading space. The later ones get one to match the gap
            // after each DrCr in the account lines.
            total += (col ? QStringLiteral(" ") : QString()) + FormatAmount(sum.abs(), kTotalWidths[col], 1, 2) +
                     QLatin1Char(' ') + DrCr(sum);
        }
        page.line(total);
        page.formFeedLine();
    }, error);
}

} // namespace vantora::balances
