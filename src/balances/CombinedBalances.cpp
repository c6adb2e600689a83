/*
 * Reads from ACMFAS the accounts of the combined debit-balance statement and the branch range of
 * the rows in debit. combinedAccountsSql groups the rows by account, takes the lowest rowid
 * overall and in each of CM, BM and FO, and joins those rows back. combinedAccounts turns each
 * result row into a CombinedAccount with up to three segment balances.
 */
#include "balances/CombinedBalances.h"

#include "balances/PlainNumber.h"

namespace vantora::balances {

std::string combinedAccountsSql()
{
    // The grouping reads the index on (ACNO, SEGCODE) alone; each account then costs four
    // look-ups by rowid.
    return "SELECT g.ACNO, n.NAM, n.PHONE,"
           " g.rcm IS NOT NULL, cm.CLB, cm.ASON,"
           " g.rbm IS NOT NULL, bm.CLB, bm.ASON,"
           " g.rfo IS NOT NULL, fo.CLB, fo.ASON"
           " FROM (SELECT ACNO, MIN(rowid) AS r0,"
           " MIN(CASE WHEN SEGCODE = 'CM' THEN rowid END) AS rcm,"
           " MIN(CASE WHEN SEGCODE = 'BM' THEN rowid END) AS rbm,"
           " MIN(CASE WHEN SEGCODE = 'FO' THEN rowid END) AS rfo"
           " FROM ACMFAS GROUP BY ACNO) AS g"
           " JOIN ACMFAS AS n ON n.rowid = g.r0"
           " LEFT JOIN ACMFAS AS cm ON cm.rowid = g.rcm"
           " LEFT JOIN ACMFAS AS bm ON bm.rowid = g.rbm"
           " LEFT JOIN ACMFAS AS fo ON fo.rowid = g.rfo"
           " WHERE cm.CLB < 0 OR bm.CLB < 0 OR fo.CLB < 0"
           " ORDER BY g.ACNO";
}

std::vector<CombinedAccount> combinedAccounts(db::Database& db)
{
    db::Statement st = db.prepare(combinedAccountsSql());
    std::vector<CombinedAccount> accounts;
    while (st.step()) {
        CombinedAccount a;
        a.acno = st.getText(0);
        a.name = st.getText(1);
        a.phone = st.getText(2);
        for (int s = 0; s < 3; ++s) {
            // Each segment uses three columns starting at 3: the has-row flag, CLB and ASON. For s
            // = 1 (BM) these are columns 6, 7 and 8.
            const int col = 3 + 3 * s;
            // A zero flag means the account has no row in that segment, and its optional stays
            // empty. A row whose CLB is null is kept instead, with a balance of 0.0.
            if (st.getInt(col) == 0)
                continue;
            SegmentBalance b;
            b.clb = st.isNull(col + 1) ? 0.0 : st.getDouble(col + 1);
            b.asOn = st.getText(col + 2);
            a.segments[static_cast<std::size_t>(s)] = b;
        }
        accounts.push_back(std::move(a));
    }
    return accounts;
}

BranchRange debitBranchRange(db::Database& db)
{
    db::Statement st = db.prepare("SELECT MIN(BRAN_CODE), MAX(BRAN_CODE) FROM ACMFAS WHERE CLB < 0");
    BranchRange r;
    if (st.step()) {
        // MIN and MAX over no matching rows still give one row, holding nulls. Each end of the
        // range then stays empty.
        if (!st.isNull(0))
            r.from = plainNumber(st.getDouble(0));
        if (!st.isNull(1))
            r.to = plainNumber(st.getDouble(1));
    }
    return r;
}

} // namespace vantora::balances
