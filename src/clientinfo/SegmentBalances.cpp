/*
 * Reads one account's balance in one segment from ACMFAS and, where an as-on date is shown, its
 * latest TRANFAS entry. It also supplies the marks, colours and texts the client screen shows for
 * them. readSegmentBalance is the entry point and calls readLastTransaction only when the
 * converted as-on date is not empty. The display helpers share one sign rule: negative is a debit
 * (DR, red), positive a credit (CR, blue), and zero neither.
 */
#include "clientinfo/SegmentBalances.h"

#include "clientinfo/Colours.h"
#include "platform/DateText.h"
#include "reports/Formatters.h"

#include <cmath>

namespace vantora::clientinfo {

namespace {

std::optional<LastTransaction> readLastTransaction(db::Database& db, int32_t branchCode, const QString& acno,
                                                   const QString& segCode)
{
    // Ties on DATE1 and DOCNO go to the most recently inserted row.
    auto st = db.prepare("SELECT SOU, VAL, REFACNO, SOUDES FROM TRANFAS "
                         "WHERE BRAN_CODE = ?1 AND ACNO = ?2 AND SEGCODE = ?3 "
                         "ORDER BY DATE1 DESC, DOCNO DESC, rowid DESC LIMIT 1");
    st.bind(1, branchCode).bind(2, acno).bind(3, segCode);
    if (!st.step())
        return std::nullopt;
    LastTransaction t;
    // The SOU is compared upper-cased. Any letter other than D or C leaves debit empty.
    const QString sou = st.getText(0).toUpper();
    if (sou == QLatin1String("D"))
        t.debit = true;
    else if (sou == QLatin1String("C"))
        t.debit = false;
    t.amount = st.getOptDouble(1).value_or(0);
    const QString ref = st.getText(2);
    // Only a REFACNO of exactly "BILL" replaces SOUDES as the description.
    t.description = ref == QLatin1String("BILL") ? ref : st.getText(3);
    return t;
}

} // namespace

std::optional<SegmentBalance> readSegmentBalance(db::Database& db, int32_t branchCode, const QString& acno,
                                                 const QString& segCode)
{
    // If several rows match, the first stored one is used.
    auto st = db.prepare("SELECT PAYOUT, PHONE, CLB, ASON FROM ACMFAS "
                         "WHERE BRAN_CODE = ?1 AND ACNO = ?2 AND SEGCODE = ?3 ORDER BY rowid LIMIT 1");
    st.bind(1, branchCode).bind(2, acno).bind(3, segCode);
    if (!st.step())
        return std::nullopt;
    SegmentBalance b;
    b.payout = st.getText(0);
    b.phone = st.getText(1);
    b.closing = st.getOptDouble(2).value_or(0);
    // ASON is read only for a non-zero balance. A closing of 0 leaves asOn empty, so no last
    // transaction is looked up.
    if (b.closing != 0 && !st.isNull(3)) {
        b.asOnStored = st.getText(3);
        b.asOn = dayMonthYearOfIso(b.asOnStored, QLatin1Char('-'));
    }
    if (!b.asOn.isEmpty())
        b.last = readLastTransaction(db, branchCode, acno, segCode);
    return b;
}

QString balanceMark(double closing)
{
    // For example, -250.0 gives "DR" and 0 gives a single blank.
    return closing < 0 ? QStringLiteral("DR") : closing > 0 ? QStringLiteral("CR") : QStringLiteral(" ");
}

uint32_t balanceColour(double closing)
{
    return closing < 0 ? kRed : closing > 0 ? kBlue : kBlack;
}

QString balanceText(double closing)
{
    // The sign is dropped because balanceMark shows it.
    return reports::FormatAmount(std::fabs(closing), 15, 1, 2);
}

QString lastAmountText(const LastTransaction& last)
{
    // An empty debit compares unequal to true, so it gets " CR". The amount keeps its own sign in
    // front of the mark.
    return reports::FormatAmount(last.amount, 15, 1, 2) + (last.debit == true ? QStringLiteral(" DR") : QStringLiteral(" CR"));
}

uint32_t lastAmountColour(const LastTransaction& last)
{
    return last.debit == true ? kRed : kBlue;
}

} // namespace vantora::clientinfo
