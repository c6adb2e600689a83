/*
 * Writes each fixed-layout line of the ledger statement into a LineBytes buffer, one function per
 * kind of line; the caller chooses the order and the page breaks. Column positions come from
 * counted blanks and amount widths, so the amounts of related lines end at the same offsets, and
 * changing one width moves only that line.
 */
#include "reports/ledger/LedgerLayout.h"

#include "platform/DateText.h"

namespace vantora::reports::ledger {

namespace {

using namespace std::string_view_literals;

void amount(LineBytes& out, Money m, int width)
{
    out.amount(m.abs(), width);
}

// "CR" above zero, "DR" at zero and below.
void marker(LineBytes& out, Money balance)
{
    out.raw(balance.isPositive() ? "CR"sv : "DR"sv);
}

// DD-MM-YYYY; nothing for a date that is not valid.
void dmy(LineBytes& out, QDate d)
{
    out.text(dayMonthYear(d, QLatin1Char('-')));
}

// DD-MM-YYYY from the stored ISO text, without a round trip through a date.
void dmyOfText(LineBytes& out, std::string_view iso)
{
    // A stored date too short for ISO form is written as it is rather than cut apart.
    if (iso.size() < 10) {
        out.raw(iso);
        return;
    }
    // Characters 8-9, 5-6 and 0-3 of YYYY-MM-DD give the day, the month and the year.
    out.raw(iso.substr(8, 2)).raw("-"sv).raw(iso.substr(5, 2)).raw("-"sv).raw(iso.substr(0, 4));
}

} // namespace

bool titleLine(LineBytes& out, const QString& segCode)
{
    static const struct {
        const char* code;
        std::string_view title;
    } titles[] = {
        {"FO", "VANTORA STOCKS PVT LTD. - FUTURE AND OPTIONS (NSE)"},
        {"CM", "VANTORA STOCKS PVT LTD. - CAPITAL MARKET - NSE"},
        {"BM", "VANTORA STOCKS PVT LTD. - CAPITAL MARKET - BSE"},
        {"BF", "VANTORA STOCKS PVT LTD. - FUTURE AND OPTIONS (BSE)"},
        {"FOC", "VANTORA COMMODITIES BROKERS PVT. LTD. - NCDEX"},
        {"MCX", "VANTORA COMMODITIES BROKERS PVT. LTD. - MCX"},
    };
    for (const auto& t : titles) {
        if (segCode == QLatin1String(t.code)) {
            // Sixteen blanks indent the title; for an unknown code nothing is written.
            out.blanks(16).raw(t.title);
            return true;
        }
    }
    return false;
}

void periodLineWithoutPage(LineBytes& out, QDate from, QDate to)
{
    out.blanks(13).raw("PERIOD FROM:"sv).blanks(2);
    dmy(out, from);
    out.raw(" TO "sv);
    dmy(out, to);
    // The line ends with the label, so the writer can append each page's number.
    out.blanks(15).raw(" Page: "sv);
}

void columnHeads(LineBytes& out)
{
    out.raw("DATE"sv).blanks(9).raw("PARTICULARS"sv).blanks(14).raw("DR - AMOUNT"sv).blanks(8).raw("CR - AMOUNT"sv).blanks(4);
    out.raw("BALANCE"sv);
}

void accountLine(LineBytes& out, const QString& account, const QString& name)
{
    out.blanks(21).raw("Ledger Account:"sv).blanks(3).text(account).blanks(5).text(name);
}

void accountRule(LineBytes& out)
{
    out.blanks(21).repeat('-', 51);
}

void openingLine(LineBytes& out, QDate from, Money opening)
{
    dmy(out, from);
    out.blanks(3).raw("OPENING BALANCE:"sv).blanks(32);
    amount(out, opening, 15);
    // A zero opening gets no marker, because marker() would print DR for it.
    if (!opening.isZero()) {
        out.raw(" "sv);
        marker(out, opening);
    }
}

void broughtForwardLine(LineBytes& out, Money carriedDr, Money carriedCr)
{
    out.blanks(8).raw("BROUGHT FORWARD"sv).blanks(11);
    amount(out, carriedDr, 15);
    out.raw(" "sv);
    amount(out, carriedCr, 15);
}

void carriedOverLine(LineBytes& out, Money carriedDr, Money carriedCr)
{
    out.blanks(3).raw("CARRIED OVER"sv).blanks(14);
    // The DR amount ends at offset 49, as in broughtForwardLine: 3 + 12 + 14 + 20 here against 8 +
    // 15 + 11 + 15 there.
    amount(out, carriedDr, 20);
    out.raw(" "sv);
    amount(out, carriedCr, 12);
}

void transactionFirstLine(LineBytes& out, const LedgerLineBytes& line)
{
    dmyOfText(out, line.date);
    out.raw(" "sv).padded(line.counterName, 22, true).raw(" "sv);
    // An empty counter account gives 8 blanks in place of its stored text.
    out.padded(line.counterEmpty ? std::string_view() : line.counter, 8, false);
}

void transactionSecondLine(LineBytes& out, const LedgerLineBytes& line, Money runningBalance)
{
    out.blanks(11).raw("(NO. "sv);
    // fit is handed the offset where the voucher number begins, so it acts on that number's bytes
    // only, with width 10.
    const std::size_t number = out.size();
    out.number(line.docno).fit(number, 10, true).raw(" ) "sv).padded(line.soudes, 4, true);
    // Both branches end the balance at the same offset after the SOUDES field: 1 + 15 + 12 + 15
    // and 17 + 12 + 1 + 13 are each 43. Lines of neither side take the credit layout.
    if (line.side == Side::Debit) {
        out.raw(" "sv);
        amount(out, line.value, 15);
        out.blanks(12);
        amount(out, runningBalance, 15);
    } else {
        out.blanks(17);
        amount(out, line.value, 12);
        out.raw(" "sv);
        amount(out, runningBalance, 13);
    }
    out.raw(" "sv);
    marker(out, runningBalance);
}

void narrationLine(LineBytes& out, std::string_view text)
{
    out.blanks(13).raw(text);
}

void footerRule(LineBytes& out)
{
    out.blanks(37).repeat('-', 42);
}

void footerOpeningLine(LineBytes& out, Money opening)
{
    // Zero and negative openings count as debit and get DR; the amount helper drops the sign.
    const Money openingDr = opening.isPositive() ? Money() : opening;
    const Money openingCr = opening.isPositive() ? opening : Money();
    marker(out, opening);
    out.blanks(10).raw("OPENING BALANCE"sv).blanks(6);
    amount(out, openingDr, 15);
    out.raw(" "sv);
    amount(out, openingCr, 13);
}

void footerTotalsLine(LineBytes& out, Money accountDr, Money accountCr)
{
    out.blanks(33);
    amount(out, accountDr, 15);
    // There is no separator here, because 15 + 14 covers the same 29 bytes as 15, a blank and 13
    // in the other footer lines; all of them start their amounts at offset 33.
    amount(out, accountCr, 14);
}

void footerClosingLine(LineBytes& out, Money closing)
{
    // The closing balance stands on the side opposite to its sign, so each column adds up.
    const Money closingCr = closing.isPositive() ? closing : Money();
    const Money closingDr = closing.isPositive() ? Money() : closing;
    marker(out, closing);
    out.blanks(10).raw("CLOSING BALANCE"sv).blanks(6);
    amount(out, closingCr, 15);
    out.raw(" "sv);
    amount(out, closingDr, 13);
    out.raw(" "sv);
    // After the two side columns, the closing is shown again as a balance with its own marker.
    amount(out, closing, 13);
    out.raw(" "sv);
    marker(out, closing);
}

void grandTotalsLine(LineBytes& out, Money grandDr, Money grandCr)
{
    out.blanks(33);
    amount(out, grandDr, 15);
    out.raw(" "sv);
    amount(out, grandCr, 13);
}

void noticeFirstLine(LineBytes& out)
{
    out.blanks(3).raw("Any discrepancy in the statement should be brought to the notice of"sv);
}

void noticeSecondLine(LineBytes& out)
{
    out.blanks(3).raw("Vantora Stocks Pvt Ltd within 10 days from the date of the statement."sv);
}

void endMark(LineBytes& out, const QString& account)
{
    out.blanks(57).raw(" END OF REPORT -- "sv).text(account);
}

} // namespace vantora::reports::ledger
