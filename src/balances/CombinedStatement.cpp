#include "balances/CombinedStatement.h"

#include "balances/CombinedBalances.h"
#include "balances/DateText.h"
#include "balances/StatementPage.h"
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

void writeHeader(TextPage& page, const CombinedStatementRequest& r)
{
    page.line(QString());
    page.line(blanks(20) + QStringLiteral("VANTORA STOCKS PVT LTD. - NSE"));
    page.line(blanks(6) + QStringLiteral("DEBIT BALANCE STATEMENT AS ON DATE:  ") + r.asOn.toString(u"dd-MM-yyyy") +
              QStringLiteral("   BRANCH:") + r.branchFrom + QStringLiteral("    Page: ") + QString::number(page.pageNo));
    page.line(TextPage::rule());
    page.line(QStringLiteral("A/C NO.NAME") + blanks(20) + QStringLiteral(" NSE BALANCE") + blanks(6) +
              QStringLiteral(" BSE BALANCE") + blanks(8) + QStringLiteral("FO BALANCE"));
    page.line(TextPage::rule());
}

// The widths of the CM, BM and FO amount columns in the account lines.
constexpr std::array<int, 3> kAmountWidths{13, 13, 14};

void writeAccount(TextPage& page, const CombinedAccount& a)
{
    QString balances;
    for (std::size_t s = 0; s < 3; ++s) {
        const double clb = a.segments[s] ? a.segments[s]->clb : 0.0;
        balances += QLatin1Char(' ') + FormatAmount(std::fabs(clb), kAmountWidths[s], 1, 2) + QLatin1Char(' ') + DrCr(clb);
    }
    // Each date ends under its balance; a segment without a row or a date leaves blanks.
    const auto date = [&](std::size_t s) {
        return a.segments[s] && !a.segments[s]->asOn.isEmpty() ? dayMonthYear(a.segments[s]->asOn, QLatin1Char('-'))
                                                               : QString();
    };
    const QString fo = date(2);
    const QString dates = QStringLiteral("LAST TRANSACTION DATE : ") + blanks(7) + date(0).leftJustified(10) +
                          blanks(7) + date(1).leftJustified(10) + (fo.isEmpty() ? blanks(10) : blanks(8) + fo);
    page.line(PadText(a.acno.trimmed(), 6, false) + QLatin1Char(' ') + PadText(a.name, 20, true) + balances);
    page.line(QStringLiteral("PHONE :  ") + PadText(a.phone, 30, true) + QLatin1Char(' '));
    page.line(dates);
    page.line(TextPage::rule());
}

} // namespace

bool writeCombinedStatement(db::Database& db, const CombinedStatementRequest& r, QString* error)
{
    TextPage page(TextPage::Continue::Combined);
    page.header = [&] { writeHeader(page, r); };
    return writeStatement(page, r.path, [&] {
        std::array<Money, 3> totals{};
        for (const CombinedAccount& a : combinedAccounts(db)) {
            for (std::size_t s = 0; s < 3; ++s)
                if (a.segments[s])
                    totals[s] += Money::fromDouble(a.segments[s]->clb);
            writeAccount(page, a);
        }
        QString total = QStringLiteral("TOTAL : ") + blanks(18);
        constexpr std::array<int, 3> kTotalWidths{15, 13, 14};
        for (std::size_t s = 0; s < 3; ++s)
            total += (s ? QStringLiteral(" ") : QString()) + FormatAmount(totals[s].abs(), kTotalWidths[s], 1, 2) +
                     QLatin1Char(' ') + DrCr(totals[s]);
        page.line(total);
        page.formFeedLine();
    }, error);
}

} // namespace vantora::balances
