#include "reports/ledger/LedgerLayout.h"

#include "reports/Formatters.h"

namespace vantora::reports::ledger {

namespace {

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString amount(Money m, int width)
{
    return FormatAmount(m.abs(), width, 1, 2);
}

// DD-MM-YYYY from the stored ISO text, without a round trip through a date.
QString dmyOfText(const QString& iso)
{
    if (iso.size() < 10)
        return iso;
    return iso.mid(8, 2) + QLatin1Char('-') + iso.mid(5, 2) + QLatin1Char('-') + iso.left(4);
}

} // namespace

QString dmy(QDate d)
{
    return d.toString(QStringLiteral("dd-MM-yyyy"));
}

QString marker(Money balance)
{
    return balance.isPositive() ? QStringLiteral("CR") : QStringLiteral("DR");
}

QString titleLine(const QString& segCode)
{
    static const struct {
        const char* code;
        const char* title;
    } titles[] = {
        {"FO", "VANTORA STOCKS PVT LTD. - FUTURE AND OPTIONS (NSE)"},
        {"CM", "VANTORA STOCKS PVT LTD. - CAPITAL MARKET - NSE"},
        {"BM", "VANTORA STOCKS PVT LTD. - CAPITAL MARKET - BSE"},
        {"BF", "VANTORA STOCKS PVT LTD. - FUTURE AND OPTIONS (BSE)"},
        {"FOC", "VANTORA COMMODITIES BROKERS PVT. LTD. - NCDEX"},
        {"MCX", "VANTORA COMMODITIES BROKERS PVT. LTD. - MCX"},
    };
    for (const auto& t : titles)
        if (segCode == QLatin1String(t.code))
            return blanks(16) + QLatin1String(t.title);
    return {};
}

QString periodLine(QDate from, QDate to, int pageNo)
{
    return blanks(13) + QStringLiteral("PERIOD FROM:") + blanks(2) + dmy(from) + QStringLiteral(" TO ") + dmy(to) +
           blanks(15) + QStringLiteral(" Page: ") + QString::number(pageNo);
}

QString columnHeads()
{
    return QStringLiteral("DATE") + blanks(9) + QStringLiteral("PARTICULARS") + blanks(14) +
           QStringLiteral("DR - AMOUNT") + blanks(8) + QStringLiteral("CR - AMOUNT") + blanks(4) +
           QStringLiteral("BALANCE");
}

QString accountLine(const QString& account, const QString& name)
{
    return blanks(21) + QStringLiteral("Ledger Account:") + blanks(3) + account + blanks(5) + name;
}

QString accountRule()
{
    return blanks(21) + QString(51, QLatin1Char('-'));
}

QString openingLine(QDate from, Money opening)
{
    QString line = dmy(from) + blanks(3) + QStringLiteral("OPENING BALANCE:") + blanks(32) + amount(opening, 15);
    if (!opening.isZero())
        line += QLatin1Char(' ') + marker(opening);
    return line;
}

QString broughtForwardLine(Money carriedDr, Money carriedCr)
{
    return blanks(8) + QStringLiteral("BROUGHT FORWARD") + blanks(11) + amount(carriedDr, 15) + QLatin1Char(' ') +
           amount(carriedCr, 15);
}

QString carriedOverLine(Money carriedDr, Money carriedCr)
{
    return blanks(3) + QStringLiteral("CARRIED OVER") + blanks(14) + amount(carriedDr, 20) + QLatin1Char(' ') +
           amount(carriedCr, 12);
}

QString transactionFirstLine(const LedgerLine& line)
{
    return dmyOfText(line.date) + QLatin1Char(' ') + PadText(line.counterName, 22, true) + QLatin1Char(' ') +
           PadText(line.counterEmpty ? QString() : line.counter, 8, false);
}

QString transactionSecondLine(const LedgerLine& line, Money runningBalance)
{
    QString text = blanks(11) + QStringLiteral("(NO. ") + PadText(NumberText(line.docno), 10, true) +
                   QStringLiteral(" )") + QLatin1Char(' ') + PadText(line.soudes, 4, true);
    if (line.side == Side::Debit)
        text += QLatin1Char(' ') + amount(line.value, 15) + blanks(12) + amount(runningBalance, 15);
    else
        text += blanks(17) + amount(line.value, 12) + QLatin1Char(' ') + amount(runningBalance, 13);
    return text + QLatin1Char(' ') + marker(runningBalance);
}

QString narrationLine(const QString& text)
{
    return blanks(13) + text;
}

QString footerRule()
{
    return blanks(37) + QString(42, QLatin1Char('-'));
}

QString footerOpeningLine(Money opening)
{
    const Money openingDr = opening.isPositive() ? Money() : opening;
    const Money openingCr = opening.isPositive() ? opening : Money();
    return marker(opening) + blanks(10) + QStringLiteral("OPENING BALANCE") + blanks(6) + amount(openingDr, 15) +
           QLatin1Char(' ') + amount(openingCr, 13);
}

QString footerTotalsLine(Money accountDr, Money accountCr)
{
    return blanks(33) + amount(accountDr, 15) + amount(accountCr, 14);
}

QString footerClosingLine(Money closing)
{
    // The closing balance stands on the side opposite to its sign, so each column adds up.
    const Money closingCr = closing.isPositive() ? closing : Money();
    const Money closingDr = closing.isPositive() ? Money() : closing;
    return marker(closing) + blanks(10) + QStringLiteral("CLOSING BALANCE") + blanks(6) + amount(closingCr, 15) +
           QLatin1Char(' ') + amount(closingDr, 13) + QLatin1Char(' ') + amount(closing, 13) + QLatin1Char(' ') +
           marker(closing);
}

QString grandTotalsLine(Money grandDr, Money grandCr)
{
    return blanks(33) + amount(grandDr, 15) + QLatin1Char(' ') + amount(grandCr, 13);
}

QString noticeFirstLine()
{
    return blanks(3) + QStringLiteral("Any discrepancy in the statement should be brought to the notice of");
}

QString noticeSecondLine()
{
    return blanks(3) + QStringLiteral("Vantora Stocks Pvt Ltd within 10 days from the date of the statement.");
}

QString endMark(const QString& account)
{
    return blanks(57) + QStringLiteral(" END OF REPORT -- ") + account;
}

} // namespace vantora::reports::ledger
