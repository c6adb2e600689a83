/*
 * Checks that defaultStatementPath gives each of the six segments a debit file C:\<seg>DBS.TXT and
 * a credit file C:\<seg>CBS.TXT, with no two alike.
 */
#include "balances/StatementPaths.h"

#include <gtest/gtest.h>

#include <set>

using namespace vantora::balances;

TEST(StatementPaths, EverySegmentHasItsOwnDebitAndCreditFile)
{
    const struct {
        const char* seg;
        const char* debit;
        const char* credit;
    } cases[] = {
        {"CM", "C:\\CMDBS.TXT", "C:\\CMCBS.TXT"},   {"BM", "C:\\BMDBS.TXT", "C:\\BMCBS.TXT"},
        {"FO", "C:\\FODBS.TXT", "C:\\FOCBS.TXT"},   {"BF", "C:\\BFDBS.TXT", "C:\\BFCBS.TXT"},
        {"FOC", "C:\\FOCDBS.TXT", "C:\\FOCCBS.TXT"}, {"MCX", "C:\\MCXDBS.TXT", "C:\\MCXCBS.TXT"},
    };
    std::set<QString> seen;
    for (const auto& c : cases) {
        const QString debit = defaultStatementPath(StatementSide::Debit, QLatin1String(c.seg));
        const QString credit = defaultStatementPath(StatementSide::Credit, QLatin1String(c.seg));
        EXPECT_EQ(debit, QLatin1String(c.debit));
        EXPECT_EQ(credit, QLatin1String(c.credit));
        seen.insert(debit);
        seen.insert(credit);
    }
    // Twelve distinct paths mean no pair of segment and side shares a file. For example, FO's
    // credit FOCBS.TXT and FOC's debit FOCDBS.TXT differ.
    EXPECT_EQ(seen.size(), 12u);
}
