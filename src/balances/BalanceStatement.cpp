/*
 * Writes the single-segment debit or credit balance statement as a paged text file.
 * writeBalanceStatement sets a header callback on a TextPage, then hands writeStatement a body to
 * run between creating and committing the file. The body reuses the balance lists' query, taking
 * the Debit or the Credit list by the request's side, and writes one line and a rule per account.
 * The header writes a blank line, the company line when the segment has one, the heading with
 * date, branch and page number, and the column heads between rules.
 */
#include "balances/BalanceStatement.h"

#include "balances/BalanceListFill.h"
#include "balances/StatementPage.h"
#include "platform/DateText.h"
#include "reports/Formatters.h"
#include "reports/page/TextPage.h"

#include <cmath>

namespace vantora::balances {

using reports::FormatAmount;
using reports::PadText;
using reports::TextPage;

namespace {

// The company line's title for the segment; none for BF, FOC and MCX.
QString companyTitle(const QString& segCode)
{
    // Only FO, CM and BM have a title. Any other code gives an empty text, and writeHeader then
    // leaves the company line out.
    if (segCode == QLatin1String("FO"))
        return QStringLiteral("VANTORA STOCKS PVT. LTD. - FUTURES & OPTION");
    if (segCode == QLatin1String("CM"))
        return QStringLiteral("VANTORA STOCKS PVT LTD. - NSE");
    if (segCode == QLatin1String("BM"))
        return QStringLiteral("VANTORA STOCKS PVT LTD. - BSE");
    return {};
}

QString headingText(StatementSide side)
{
    return side == StatementSide::Debit ? QStringLiteral("DEBIT BALANCE STATEMENT AS ON DATE:")
                                        : QStringLiteral("CREDIT BALANCE STATEMENT AS ON DATE:");
}

void writeHeader(TextPage& page, const BalanceStatementRequest& r)
{
    page.line(QString());
    const QString company = companyTitle(r.segCode);
    if (!company.isEmpty())
        page.line(QString(20, QLatin1Char(' ')) + company);
    page.line(QStringLiteral("   ") + headingText(r.side) + QStringLiteral("  ") + dayMonthYear(r.asOn, QLatin1Char('-')) +
              QStringLiteral("   BRANCH:") + QString::number(r.branchCode) + QStringLiteral("      Page: ") +
              QString::number(page.pageNo));
    page.line(TextPage::rule());
    page.line(QStringLiteral("ACNO.    NAME") + QString(36, QLatin1Char(' ')) + QStringLiteral("BALANCE     PHONE"));
    page.line(TextPage::rule());
}

} // namespace

QString balanceStatementCaption(StatementSide side)
{
    return side == StatementSide::Debit ? QStringLiteral("DEBIT BALANCE STATEMENT")
                                        : QStringLiteral("CREDIT BALANCE STATEMENT");
}

bool writeBalanceStatement(db::Database& db, const BalanceStatementRequest& r, QString* error)
{
    TextPage page(TextPage::Continue::Statement);
    page.header = [&] { writeHeader(page, r); };
    return writeStatement(page, r.path, [&] {
        // The lists' query, with the statement's own side.
        db::Statement st = db.prepare(balanceListSql(r.side == StatementSide::Debit ? BalanceList::Debit : BalanceList::Credit));
        st.bind(1, static_cast<std::int64_t>(r.branchCode)).bind(2, r.segCode);
        while (st.step()) {
            // The account is trimmed and padded to 8 and the name to 32. The balance loses its
            // sign and is formatted 15 wide with 2 decimals, so -1234.5 prints as 1234.50 on a
            // debit statement.
            page.line(PadText(st.getText(0).trimmed(), 8, true) + QLatin1Char(' ') + PadText(st.getText(1), 32, true) +
                      QLatin1Char(' ') + FormatAmount(std::fabs(st.getDouble(2)), 15, 1, 2) + QLatin1Char(' ') +
                      PadText(st.getText(5), 20, true));
            page.line(TextPage::rule());
        }
    }, error);
}

} // namespace vantora::balances
